// The page's sentences, as a table: what the caption, the status line and
// the handout say of given numbers.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import * as say from '../../web/model/narration.js';
import {read} from '../../web/model/protocol.js';
import {newCycle, take} from '../../web/model/steps.js';

const W = [219, 164, 419, 314];
const edge = (kase, corners, rounding = false) => ({side: 'right', j: 3, kase, rounding, s: [100.04, 2], p: [3.96, 4], corners});
const corner = (point, kind, leftOut = false) => ({text: point.join(','), point, kind, leftOut});

test('the sentences', () => {
  const cases = [
    [say.firstPicture(6, 'The message'), 'Picture 1 of 5: the polygon of 6 corners and the window. The message.'],
    [say.sidePicture(3, 'right', 'The message'), 'Picture 3 of 5, after the right side: The message.'],
    [say.sideExplained(2, 'top', W, 1, 2), 'Picture 2 of 5. Top side, y = 164: kept 1 corner, added 2 crossing points.'],
    [say.sideExplained(5, 'left', W, 0, 1), 'Picture 5 of 5. Left side, x = 219: kept 0 corners, added 1 crossing point.'],
    [say.sideExplained(5, 'left', null, 3, 0), 'Picture 5 of 5. Left side: kept 3 corners, added 0 crossing points.'],
    [say.sideExplained(4, 'bottom', W, 5, 2, 2, 1), 'Picture 4 of 5. Bottom side, y = 314: kept 5 corners, added 2 crossing points. 2 edges crossed the side line only by rounding: an end rounded to whole pixels reached it (Edge by edge shows how). 1 corner was left out: the list holds 100 entries, 99 corners and the closing repeat of the first.'],
    [say.edgeDecided(edge('outside', []), 7, W), 'Right side, x = 419, edge 3 of 7, from S (100,2) to P (4,4): outside; it adds nothing.'],
    [say.edgeDecided(edge('leaves', [corner([100.04, 2], 'kept'), corner([419, 2.25], 'new')]), 7, W),
      'Right side, x = 419, edge 3 of 7, from S (100,2) to P (4,4): leaves; it adds its start (100,2) and the crossing point (419,2.3).'],
    [say.edgeDecided(edge('enters', [corner([419, 3], 'new', true)], true), 1, W),
      'Right side, x = 419, edge 3 of 1, from S (100,2) to P (4,4): enters by rounding; it adds the crossing point (419,3), left out for want of room.'],
    [say.edgeTitle(edge('inside', []), W), 'Right side, x = 419: edge 3, from S (100,2) to P (4,4)'],
    [say.whereEdge({side: 'top', j: 6}, 13), 'Top side, edge 6 of 13'],
    [say.wherePicture(3), 'Picture 3 of 5'],
    [say.drawingHelp('', [], null, 99), 'Click or tap the corners (3 to 99), or move the cross-hair with the arrow keys (Shift: by ten) and press Enter; Done, a double-click or the first corner again closes the polygon; Undo corner or Backspace takes the last back, Esc cancels. Corners: 0.'],
    [say.drawingHelp(say.TOO_FEW, [[1, 2], [3, 4]], [5, 6], 99).replace(/Click.*cancels\. /, ''), 'A polygon needs at least 3 corners. Corners: 2 (1,2 3,4). Cross-hair at 5,6.'],
    [say.handoutHeading(0, undefined, W), 'Picture 1: the polygon and the window'],
    [say.handoutHeading(2, 'right', W), 'Picture 3: after the right side, x = 419'],
    [say.handoutCorners([[1.25, 2], [3, 4.04]]), '2 corners: 1.3,2  3,4'],
    [say.handoutCorners([]), 'Nothing is left.'],
    [say.handoutWindow(W), 'Window from (219,164) to (419,314).'],
  ];
  for (const [got, want] of cases) assert.equal(got, want);
});

test('the status line once the program has ended', () => {
  const cases = [
    [0, 5, ['The program has ended. ', {again: 'Start again'}], 'after pictures, whatever the status'],
    [1, 3, ['The program has ended. ', {again: 'Start again'}], 'after pictures, whatever the status'],
    [0, 0, [''], 'a clean end without a picture (?help)'],
    [1, 0, ['The program ended with status 1. ', {again: 'Start again'}], 'a failure without a picture'],
  ];
  for (const [status, pictures, want, why] of cases) assert.deepEqual(say.ended(status, pictures), want, why);
  const refused = say.ended(2, 0);
  assert.match(refused[0], /^The address was not taken/, 'status 2: the address refused');
  assert.deepEqual(refused.filter(p => p.href).map(p => p.href), ['?help', '?']);
});

test('each case has its words and its deciding lines of the rule', () => {
  for (const kase of ['inside', 'outside', 'leaves', 'enters']) {
    assert.ok(say.CASES[kase], kase);
    assert.ok(say.DECIDING[kase].every(k => k >= 0 && k < say.RULE.length), kase);
  }
});

// Edges as the native program decides them, from its --explain=why lines.
function decided(lines) {
  let cycle = newCycle();
  for (const line of lines) cycle = take(cycle, read(line));
  return cycle.edges;
}

test('why each edge was decided, from the program\'s own decisions', () => {
  const cases = [
    [['polygon: 212.023117,164 419,164 419,313.597229 376,313 212.023117,164',
      'bottom edge 5: 419,313.597229 376,313: leaves by rounding: 419,313.597229 447.999817,314',
      'why bottom edge 5: line=y,314 S=313.597229,314,inside P=313,313,inside crossed=beyond-S outside=28.9998169 same=0,0'],
    ['S.y = 313.6 rounds to 314, on the side line, so the crossing case applies, although both exact ends lie on one side of it.',
      'S is strictly on the window\'s side, so S is kept, then the crossing point.',
      'P is not added now: P comes with the next edge, as its S.',
      'The crossing point lies on the edge\'s line extended beyond S, 29 px outside the window.'],
    'seed 37235: crossed by rounding, the crossing point beyond the edge and outside the window'],
    [['top edge 1: 219,164 419,164: enters: 219,164',
      'why top edge 1: line=y,164 S=164,164,on P=164,164,on crossed=edge outside=0 same=0'],
    ['S and P both lie on the side line y = 164: the edge runs along the side and touches it, it does not enter. The rule takes it as crossing, and the crossing point it adds is S itself.',
      'P is not added now: P comes with the next edge, as its S.'],
    'an edge along the side touches it'],
    [['top edge 2: 419,164 419,314: enters: 419,164',
      'why top edge 2: line=y,164 S=164,164,on P=314,314,inside crossed=edge outside=0 same=0'],
    ['S.y = 164, on the side line, so the crossing case applies.',
      'S touches the side line: on it is not strictly inside, so S is not kept itself; only the crossing point is added, at S.',
      'P is not added now: P comes with the next edge, as its S.'],
    'an end on the side line touches it'],
    [['top edge 4: 219,314 219,164: leaves: 219,314 219,164',
      'why top edge 4: line=y,164 S=314,314,inside P=164,164,on crossed=edge outside=0 same=0,1'],
    ['P.y = 164, on the side line, so the crossing case applies.',
      'S is strictly on the window\'s side, so S is kept, then the crossing point.',
      'P is not added now: P comes with the next edge, as its S.',
      'The crossing point (219,164) repeats corner 1 of the side\'s result: a duplicate corner.'],
    'a duplicate corner'],
    [['right edge 4: 514.666687,164 520,170: outside: nothing',
      'why right edge 4: line=x,419 S=514.666687,515,outside P=520,520,outside crossed=none outside=0 same='],
    ['S.x = 514.7 rounds to 515 and P.x = 520: rounded, both lie on one side of the side line x = 419, so the edge does not cross it.',
      'Both ends lie beyond the side line, so nothing is kept.'],
    'outside'],
    [['left edge 3: 300,200 300,200: inside: 300,200',
      'why left edge 3: line=x,219 S=300,300,inside P=300,300,inside crossed=none outside=0 same=2'],
    ['S and P are the same point: the edge has no length, and the rule takes it as any other edge.',
      'S.x = 300 and P.x = 300: rounded, both lie on one side of the side line x = 219, so the edge does not cross it.',
      'Both ends are on the window\'s side, so S is kept.',
      'P is not added now: P comes with the next edge, as its S.',
      'S (300,200) repeats corner 2 of the side\'s result: a duplicate corner.'],
    'a zero-length edge, its S a duplicate'],
    [['top edge 99: 300,200 100,100: leaves: 300,200 (left out) 120,164 (left out)',
      'why top edge 99: line=y,164 S=200,200,inside P=100,100,outside crossed=edge outside=99 same=0,0'],
    ['S.y = 200 and P.y = 100: the side line y = 164 lies between them, so the crossing case applies.',
      'S is strictly on the window\'s side, so S is kept, then the crossing point.',
      'The crossing point lies 99 px outside the window, along the side line; a later side cuts it away.',
      'S (300,200) is left out: the list holds 100 entries, 99 corners and the closing repeat of the first.',
      'The crossing point (120,164) is left out: the list holds 100 entries, 99 corners and the closing repeat of the first.'],
    'corners beyond the list\'s room'],
  ];
  for (const [lines, want, why] of cases) {
    const edges = Object.values(decided(lines)).flat();
    assert.deepEqual(say.reasons(edges[edges.length - 1]), want, why);
  }
  const along = Object.values(decided(cases[1][0])).flat()[0];
  assert.equal(say.caseName(along), 'touches (enters)', 'an edge along the side is named as touching');
});

const explained = process.env.CLIPDEMO_EXPLAINED;

test('every edge of the native program has its reasons', {skip: !explained && 'no CLIPDEMO_EXPLAINED'}, () => {
  const edges = Object.values(decided(fs.readFileSync(explained, 'utf8').trimEnd().split('\n'))).flat();
  assert.ok(edges.length > 20);
  for (const e of edges) {
    const said = say.reasons(e);
    assert.ok(e.why && said.length >= 2, `${e.side} edge ${e.j}: ${said}`);
    assert.equal(said.some(r => /comes with the next edge/.test(r)), e.why.p.at !== 'outside', `${e.side} edge ${e.j}: P's word`);
  }
});
