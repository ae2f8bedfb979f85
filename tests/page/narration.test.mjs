// The page's sentences, as a table: what the caption, the status line and
// the handout say of given numbers.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import * as say from '../../web/model/narration.js';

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
    [say.edgeDecided(edge('outside', []), 7, W), 'Right side, x = 419, edge 3 of 7, from S (100,2) to P (4,4): outside; it adds nothing.'],
    [say.edgeDecided(edge('leaves', [corner([100.04, 2], 'kept'), corner([419, 2.25], 'new')]), 7, W),
      'Right side, x = 419, edge 3 of 7, from S (100,2) to P (4,4): leaves; it adds its start (100,2) and the crossing point (419,2.3).'],
    [say.edgeDecided(edge('enters', [corner([419, 3], 'new', true)], true), 1, W),
      'Right side, x = 419, edge 3 of 1, from S (100,2) to P (4,4): enters by rounding; it adds the crossing point (419,3), left out for want of room.'],
    [say.edgeTitle(edge('inside', []), W), 'Right side, x = 419: edge 3, from S (100,2) to P (4,4)'],
    [say.lookingBack(1, 3, 3), 'Looking back: step 2 of the 3 so far in this cycle. The program still waits at picture 3.'],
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
