// The page's own sentences, whatever the algorithm, as a table: where a
// step is, drawing's help, the handout's, the scores' and the curve's, and
// the status line once the program has ended.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import * as say from '../../web/model/sentences.js';

test('the sentences', () => {
  const W = [219, 164, 419, 314], UNIT = ['polygon', 'polygons'];
  const seed = {what: 'seed 3', date: '2025-01-04T10:00:00.000Z', right: 3, of: 9};
  const mine = {what: 'your polygon', date: '2025-01-05T23:59:59.000Z', right: 8, of: 9};
  const cases = [
    [say.pictureOf(3, 5), 'Picture 3 of 5'],
    [say.drawingHelp('', [], null, 99), 'Click or tap the corners (3 to 99), or move the cross-hair with the arrow keys (Shift: by ten) and press Enter; Done, a double-click or the first corner again closes the polygon; Undo corner or Backspace takes the last back, Esc cancels. Corners: 0.'],
    [say.drawingHelp(say.TOO_FEW, [[1, 2], [3, 4]], [5, 6], 99).replace(/Click.*cancels\. /, ''), 'A polygon needs at least 3 corners. Corners: 2 (1,2 3,4). Cross-hair at 5,6.'],
    [say.handoutWindow(W), 'Window from (219,164) to (419,314).'],
    [say.byCategory({by: {inside: {right: 1, of: 2}, corners: {right: 0, of: 1}}}, {corners: 'corner counts'}), 'inside 1 of 2, corner counts 0 of 1'],
    [say.runningScore({right: 0, of: 0}, 'This polygon'), 'This polygon: nothing answered yet.'],
    [say.runningScore({right: 2, of: 3}, 'These segments'), 'These segments: 2 of 3 right.'],
    [say.curveSummary({cycles: [], unfinished: 0}, UNIT), 'No polygon answered yet.'],
    [say.curveSummary({cycles: [], unfinished: 2}, UNIT), 'No polygon answered yet; 2 left with questions open, not counted.'],
    [say.curveSummary({cycles: [seed, mine], unfinished: 1}, UNIT),
     '2 polygons answered: seed 3, 2025-01-04: 3 of 9 right; your polygon, 2025-01-05: 8 of 9 right; 1 left with questions open, not counted.'],
    [say.curveCounted({cycles: [seed], unfinished: 0}, UNIT), '1 polygon answered.'],
    [say.barLabel(seed), 'seed 3 · 2025-01-04 · 3 of 9'],
    [say.cycleName(3, null, 'your polygon'), 'seed 3'],
    [say.cycleName(0, 'u', 'your polygon'), 'seed 0'],
    [say.cycleName(null, 'u', 'your polygon'), 'case u'],
    [say.cycleName(null, null, 'your polygon'), 'your polygon'],
    [say.notAsked('left', 'polygon'), 'Its questions ended before they were all answered, and its score is not counted: another polygon asks afresh.'],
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
