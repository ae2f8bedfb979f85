// Sutherland–Hodgman on the page: its words, as a table of what the
// caption, the panel, the status line and the handout say of given
// numbers; why each edge was decided, from the native program's why lines
// (their file in CLIPDEMO_EXPLAINED); predicting's sentences; Check my
// answer's words of the verdict's fields; and the sides of the window.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import * as say from '../../web/algorithms/sutherland-hodgman/narration.js';
import * as ask from '../../web/algorithms/sutherland-hodgman/asking.js';
import * as mistakes from '../../web/algorithms/sutherland-hodgman/mistakes.js';
import {sutherlandHodgman as sh} from '../../web/algorithms/sutherland-hodgman/algorithm.js';
import {read} from '../../web/model/protocol.js';
import {newCycle, take} from '../../web/model/steps.js';

const W = [219, 164, 419, 314];
const SHAPE = {algorithm: 'sutherland-hodgman', pictures: ['polygon', ...say.SIDES]};
const edge = (branch, corners, rounding = false) => ({pass: 'right', j: 3, branch, rounding, s: [100.04, 2], p: [3.96, 4], corners});
const corner = (point, kind, leftOut = false) => ({text: point.join(','), point, kind, leftOut});

test('the sentences', () => {
  const cases = [
    [say.pictureCaption(1, 5, null, 6, 'The message'), 'Picture 1 of 5: the polygon of 6 corners and the window. The message.'],
    [say.pictureCaption(3, 5, 'right', 0, 'The message'), 'Picture 3 of 5, after the right side: The message.'],
    [say.sideExplained(2, 5, 'top', W, 1, 2).join(' '), 'Picture 2 of 5. Top side, y = 164: kept 1 corner, added 2 crossing points.'],
    [say.sideExplained(5, 5, 'left', W, 0, 1).join(' '), 'Picture 5 of 5. Left side, x = 219: kept 0 corners, added 1 crossing point.'],
    [say.sideExplained(5, 5, 'left', null, 3, 0).join(' '), 'Picture 5 of 5. Left side: kept 3 corners, added 0 crossing points.'],
    [JSON.stringify(say.sideExplained(4, 5, 'bottom', W, 5, 2, 2, 1)), '["Picture 4 of 5. Bottom side, y = 314: kept 5 corners, added 2 crossing points.","2 edges crossed the side line only by rounding: an end rounded to whole pixels reached it (Edge by edge shows how).","1 corner was left out: the list holds 100 entries, 99 corners and the closing repeat of the first."]'],
    [say.edgeDecided(edge('outside', []), 7, W), 'Right side, x = 419, edge 3 of 7, from S (100,2) to P (4,4): outside; it adds nothing.'],
    [say.edgeDecided(edge('leaves', [corner([100.04, 2], 'kept'), corner([419, 2.25], 'new')]), 7, W),
      'Right side, x = 419, edge 3 of 7, from S (100,2) to P (4,4): leaves; it adds its start (100,2) and the crossing point (419,2.3).'],
    [say.edgeDecided(edge('enters', [corner([419, 3], 'new', true)], true), 1, W),
      'Right side, x = 419, edge 3 of 1, from S (100.04,2) to P (3.96,4): enters by rounding; it adds the crossing point (419,3), left out for want of room.'],
    [say.edgeTitle(edge('inside', []), W), 'Right side, x = 419: edge 3, from S (100,2) to P (4,4)'],
    [say.whereEdge({pass: 'top', j: 6}, 13), 'Top side, edge 6 of 13'],
    [say.handoutHeading(0, 'polygon', W), 'Picture 1: the polygon and the window'],
    [say.handoutCorners([[1.25, 2], [3, 4.04]]), '2 corners: 1.3,2  3,4'],
    [say.handoutCorners([]), 'Nothing is left.'],
    [say.handoutHeading(2, 'right', W), 'Picture 3: after the right side, x = 419'],
    [JSON.stringify(say.edgeTable([edge('leaves', [corner([100.04, 2], 'kept'), corner([419, 2.25], 'new', true)], true)])),
     JSON.stringify({head: ['Edge', 'S', 'P', 'Case', 'Added'], rows: [['3', '100,2', '4,4', 'leaves by rounding', 'S 100,2, ◆ 419,2.3 (left out)']]})],
  ];
  for (const [got, want] of cases) assert.equal(got, want);
});

test('each branch has its words and its deciding lines of the rule', () => {
  for (const branch of ['inside', 'outside', 'leaves', 'enters']) {
    assert.ok(say.BRANCH_WORDS[branch], branch);
    assert.ok(say.decidingLines({branch}).length && say.decidingLines({branch}).every(k => k >= 0 && k < say.RULE.length), branch);
  }
  assert.deepEqual(say.decidingLines({branch: 'enters', rounding: true}), [3, 1], 'a crossing by rounding is decided by the line that rounds');
  assert.deepEqual(sh.branchWords(edge('leaves', [], true)), [say.BRANCH_WORDS.leaves, say.ROUNDING]);
});

// Edges as the native program decides them, from its --explain=why lines.
function decided(lines) {
  const cycle = newCycle(SHAPE);
  for (const line of lines) take(cycle, read(line, SHAPE, sh));
  return cycle.edges;
}

test('why each edge was decided, from the program\'s own decisions', () => {
  const cases = [
    [['polygon: 212.023117,164 419,164 419,313.597229 376,313 212.023117,164',
      'bottom edge 5: 419,313.597229 376,313: leaves by rounding: 419,313.597229 447.999817,314',
      'why bottom edge 5: line=y,314 S=313.597229,314,inside P=313,313,inside crossed=beyond-S outside=28.9998169 same=0,0'],
    ['S.y = 313.597229 rounds to 314, on the side line, so the crossing case applies, although both exact ends lie on one side of it.',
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
  assert.equal(say.branchName(along), 'touches (enters)', 'an edge along the side is named as touching');
  const [partly] = Object.values(decided(['top edge 1: 219,164 419,164: enters: 219,164', 'why top edge 1: line=y,164 S=164,164,on'])).flat();
  assert.deepEqual(say.reasons(partly), [], 'a why line short of what the reasons need says none');
  const [unsaid] = Object.values(decided(['left edge 3: 300,200 300,200: inside: 300,200',
    'why left edge 3: line=x,219 S=300,300,inside P=300,300,inside crossed=none'])).flat();
  assert.equal(say.reasons(unsaid).length, 4, 'without outside= and same=, none outside and no duplicate');
});

const explained = process.env.CLIPDEMO_EXPLAINED;

test('every edge of the native program has its reasons', {skip: !explained && 'no CLIPDEMO_EXPLAINED'}, () => {
  const edges = Object.values(decided(fs.readFileSync(explained, 'utf8').trimEnd().split('\n'))).flat();
  assert.ok(edges.length > 20);
  for (const e of edges) {
    const said = say.reasons(e);
    assert.ok(e.why && said.length >= 2, `${e.pass} edge ${e.j}: ${said}`);
    assert.equal(said.some(r => /comes with the next edge/.test(r)), e.why.p.at !== 'outside', `${e.pass} edge ${e.j}: P's word`);
  }
});

test('a side\'s line in the window, and the side a segment runs along', () => {
  assert.deepEqual(say.SIDES.map(s => say.sideLine(W, s)), [['y', 164], ['x', 419], ['y', 314], ['x', 219]]);
  assert.equal(say.sideLine(null, 'top'), null, 'before the program said the window');
  const cases = [
    [[[250, 164], [300, 164]], 'top'], [[[419, 170], [419, 200]], 'right'], [[[250, 314], [300, 314]], 'bottom'],
    [[[219, 170], [219, 200]], 'left'], [[[250, 200], [300, 200]], null], [[[219, 164], [250, 164]], 'top'],
  ];
  for (const [segment, side] of cases) assert.equal(say.sideAlong(segment, W), side, JSON.stringify(segment));
  assert.equal(say.sideAlong([[1, 2], [3, 2]], null), null, 'before the window is known');
});

test('predicting\'s sentences', () => {
  const e = {pass: 'right', j: 3, s: [100.04, 2], p: [3.96, 4]};
  const j = (right, given, rounding = false, own = null, accepted = [right]) => ({pass: 'top', right, given, own, accepted,
    correct: accepted.includes(given), categories: [right, ...(rounding ? ['by rounding'] : [])]});
  const OWN = 'This program\'s own rule, which rounds the ends to whole pixels and takes an end on the side line as crossing it,';
  const cases = [
    [ask.edgeQuestion(e, W), 'Right side, x = 419, edge 3 from S (100,2) to P (4,4): what does this edge add?'],
    [ask.heardAnswers(), 'The answers: 1, inside: S; 2, outside: nothing; 3, leaves: S and the crossing point; 4, enters: the crossing point. Press 1 to 4.'],
    [ask.ANSWERS.map(ask.answerLabel).join(' | '), '1 inside — S | 2 outside — nothing | 3 leaves — S and the crossing point | 4 enters — the crossing point'],
    [ask.heardAnswers(ask.TEXTBOOK_ANSWERS), 'The answers: 1, inside: P; 2, outside: nothing; 3, leaves: the crossing point; 4, enters: the crossing point, then P. Press 1 to 4.'],
    [ask.questionsOf({...e, branch: 'enters', rounding: false}, null, 'textbook')[0].answers.map(a => a.label).join(' | '),
     '1 inside — P | 2 outside — nothing | 3 leaves — the crossing point | 4 enters — the crossing point, then P'],
    [ask.countQuestion('top'), 'How many corners will the polygon have after the top side?'],
    [ask.edgeVerdict(j('leaves', 'leaves')).join(' '), 'Right: this edge leaves.'],
    [ask.edgeVerdict(j('inside', 'outside')).join(' '), 'Not right: you said outside, but this edge is inside.'],
    [ask.edgeVerdict(j('enters', 'outside', true)).join(' '), `Not right: you said outside, but this edge enters by rounding. ${ask.ROUNDED}`],
    [ask.edgeVerdict(j('enters', 'enters', true)).join(' '), 'Right: this edge enters by rounding.'],
    [ask.countSaid(j(1, 1), 1, 0, 0), 'Right: the polygon has 1 corner after the top side. Its edges kept 1 corner of the polygon before it and added 0 crossing points, as its trace line lists them.'],
    [ask.countSaid(j(99, 100), 50, 49, 2), 'Not right: you said 100; the polygon has 99 corners after the top side. Its edges kept 50 corners of the polygon before it and added 49 crossing points, of which 2 did not fit and are left out, as its trace line lists them.'],
    // By the textbook's rule, where this program's own answers otherwise.
    [ask.edgeVerdict(j('inside', 'inside', true, 'leaves')).join(' '), `Right: in real numbers this edge is inside. ${OWN} decides that it leaves by rounding, as follows.`],
    [ask.edgeVerdict(j('inside', 'enters', false, 'enters')).join(' '), `Not right: you said enters, but in real numbers this edge is inside. ${OWN} decides that it enters, as follows.`],
    [ask.edgeVerdict(j('enters', 'outside'), 'textbook', true).join(' '),
     `Not right: you said outside, but this edge enters. By the textbook's rule it adds the crossing point, then P. ${ask.SAME_POLYGON}`],
    [ask.edgeVerdict(j('leaves', 'leaves'), 'textbook').join(' '), 'Right: this edge leaves. By the textbook\'s rule it adds the crossing point.'],
    [ask.edgeVerdict(j('inside', 'inside', true, 'leaves'), 'textbook', true).join(' '),
     `Right: in real numbers this edge is inside. By the textbook's rule it adds P. ${ask.SAME_POLYGON} ${OWN} decides that it leaves by rounding, as follows.`],
    [ask.edgeVerdict(j('outside', 'outside'), 'textbook').join(' '), 'Right: this edge is outside.'],
    [ask.countSaid(j(9, 9, false, 11), 6, 5, 0), 'Right: in real numbers, the textbook\'s algorithm followed from the polygon as given, the polygon has 9 corners after the top side. ' +
      `${OWN} leaves 11 corners: its edges kept 6 corners of the polygon before it and added 5 crossing points, as its trace line lists them.`],
    [ask.countSaid(j(5, 4, false, null, [5, 4]), 3, 2, 0), 'Right: the polygon has 5 corners after the top side (4 without those that repeat the corner before it; either is right). ' +
      'Its edges kept 3 corners of the polygon before it and added 2 crossing points, as its trace line lists them.'],
    [ask.passScore('top', {right: 1, of: 2}, {right: 1, of: 2, by: {inside: {right: 1, of: 1}, corners: {right: 0, of: 1}}}, false),
      'Top side: 1 of 2 right. This polygon so far: 1 of 2 right (inside 1 of 1, corner counts 0 of 1).'],
    [ask.passScore('left', {right: 0, of: 1}, {right: 5, of: 9, by: {outside: {right: 5, of: 9}}}, true),
      'Left side: 0 of 1 right. This polygon: 5 of 9 right (outside 5 of 9). Another polygon goes on to the next.'],
  ];
  for (const [got, want] of cases) assert.equal(got, want);
  assert.deepEqual(ask.categoriesOf({branch: 'leaves', rounding: true}), ['leaves', 'by rounding']);
  assert.ok(ask.ANSWERS.every(a => ask.CATEGORIES.includes(a.value)), 'each answer is counted in a category of its own');
  assert.deepEqual(ask.TEXTBOOK_ANSWERS.map(a => a.value), ask.ANSWERS.map(a => a.value), 'the same answers by either rule, in one order');
});

test('Check my answer\'s words, from the verdict\'s fields', () => {
  const cases = [
    [mistakes.differsSaid('right'), 'the right side differs'],
    [mistakes.failureSaid({reason: 'nothing'}), 'your program wrote nothing'],
    [mistakes.failureSaid({reason: 'twice', pass: 'top'}), 'your program wrote two top lines'],
    [mistakes.failureSaid({reason: 'unreadable', pass: 'left', corner: '1;2'}), 'your program wrote a left line that does not read: "1;2" is not a corner X,Y'],
    [mistakes.failureSaid({reason: 'missing', passes: ['bottom', 'left']}),
     'your program wrote no line for the side bottom, left (lines top:, right:, bottom:, left:)'],
    [mistakes.failureSaid({reason: 'run', said: 'took longer than 5 seconds'}), 'your program took longer than 5 seconds'],
    [mistakes.failureSaid({reason: 'a reason of later'}), 'your program wrote lines that do not read'],
    [mistakes.mistakeSaid({name: 'side-order', order: ['left', 'top', 'right', 'bottom']}),
     'Your program takes the sides in another order, left, top, right, bottom: top, right, bottom, left is the order, each side clipping what the one before left.'],
    [mistakes.mistakeSaid({name: 'no-closing-edge'}),
     'Your program leaves out the closing edge, from the last corner back to the first: a polygon\'s last corner joins its first.'],
    [mistakes.jumpLabel('right'), 'Show the right side\'s picture'],
  ];
  for (const [got, want] of cases) assert.equal(got, want);
  for (const name of ['enter-order', 'from-original', 'other-coordinate', 'wrong-inside', 'textbook-rule']) {
    assert.match(mistakes.mistakeSaid({name}), /[Yy]our (program|answer) .*\.\)?$/, name);
  }
  assert.equal(mistakes.mistakeSaid({name: 'a mistake of later'}), null);
});
