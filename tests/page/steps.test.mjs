// The step model: a cycle taken line by line and picture by picture, the
// steps it makes by pictures and edge by edge, and the step shown as the
// cycle grows or the mode changes.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {read} from '../../web/model/protocol.js';
import {PICTURES, addPicture, complete, followed, newCycle, resultOf, sameStep, sideLine, steps, take} from '../../web/model/steps.js';

// A cycle of a triangle whose top side cuts one corner off, as --explain
// writes it, with its pictures after the lines they follow.
const LINES = [
  'polygon: 100,100 300,300 100,300 100,100',
  'top edge 1: 100,100 300,300: enters: 150,150',
  'top edge 2: 300,300 100,300: inside: 300,300',
  'top edge 3: 100,300 100,100: leaves: 100,300 100,150',
  'top: 150,150 300,300 100,300 100,150 150,150',
  'right edge 1: 150,150 300,300: inside: 150,150',
  'right: 150,150',
  'bottom: 150,150',
  'left: 150,150',
];

function cycleOf(lines, pictureAfter) {
  let cycle = newCycle();
  lines.forEach((line, i) => {
    cycle = take(cycle, read(line));
    if (pictureAfter.includes(i)) addPicture(cycle, {number: cycle.frames.length + 1});
  });
  return cycle;
}

test('a cycle\'s pictures, and its steps by pictures and edge by edge', () => {
  const c = cycleOf(LINES, [0, 4, 6, 7, 8]);
  assert.equal(c.frames.length, PICTURES);
  assert.ok(complete(c));
  assert.deepEqual(c.frames.map(f => f.line), [0, 1, 2, 3, 4], 'each picture after its trace line');
  assert.deepEqual(steps(c, false).map(s => [s.frame, !!s.edge]), [[0, false], [1, false], [2, false], [3, false], [4, false]]);
  const byEdges = steps(c, true).map(s => (s.edge ? `${s.edge.side} ${s.edge.j}` : `picture ${s.frame + 1}`));
  assert.deepEqual(byEdges, ['picture 1', 'top 1', 'top 2', 'top 3', 'picture 2', 'right 1', 'picture 3', 'picture 4', 'picture 5']);
  assert.ok(steps(c, true).filter(s => s.edge).every(s => s.frame === ['top', 'right'].indexOf(s.edge.side)),
            'an edge step shows the picture before its side');
});

test('a side\'s result, whole, through an edge and before it', () => {
  const c = cycleOf(LINES, [0, 4]);
  const texts = list => list.map(c => `${c.text} ${c.kind}`);
  assert.deepEqual(texts(resultOf(c, 'top')), ['150,150 new', '300,300 kept', '100,300 kept', '100,150 new']);
  assert.deepEqual(texts(resultOf(c, 'top', {through: 2})), ['150,150 new', '300,300 kept']);
  assert.deepEqual(texts(resultOf(c, 'top', {before: 2})), ['150,150 new']);
  assert.deepEqual(resultOf(c, 'left'), [], 'a side without edges yet');
  const full = take(newCycle(), read('top edge 1: 1,2 3,4: leaves: 1,2 (left out) 5,6'));
  assert.deepEqual(texts(resultOf(full, 'top')), ['5,6 new'], 'a corner left out for want of room is no part of it');
});

test('the polygon line of the next cycle begins it afresh', () => {
  const c = cycleOf(LINES, [0, 4, 6, 7, 8]);
  const next = take(c, read('polygon: 1,1 2,2 1,2 1,1'));
  assert.notEqual(next, c);
  assert.deepEqual([next.lines.length, next.frames.length, Object.keys(next.edges).length], [1, 0, 0]);
  assert.equal(take(next, read('clipdemo: a note')), next, 'another line changes nothing');
});

test('the step shown when a picture comes', () => {
  const cases = [
    [{at: 0, following: true, intoNext: false}, 0, 2, {at: 1, following: true}, 'following: the new last'],
    [{at: 0, following: false, intoNext: false}, 1, 2, {at: 0, following: false}, 'looking back stays'],
    [{at: 1, following: false, intoNext: false}, 1, 2, {at: 1, following: true}, 'at the last step follows again'],
    [{at: 4, following: true, intoNext: true}, 4, 9, {at: 5, following: true}, 'into the next steps: their first'],
    [{at: 4, following: true, intoNext: true}, 4, 5, {at: 4, following: true}, 'no new step: the last'],
  ];
  for (const [view, last, count, want, why] of cases) {
    const got = followed(view, last, count);
    assert.deepEqual([got.at, got.following, got.intoNext], [want.at, want.following, false], why);
  }
});

test('the step shown when the mode changes', () => {
  const c = cycleOf(LINES, [0, 4, 6]);
  const pictures = steps(c, false), edges = steps(c, true);
  assert.equal(sameStep(pictures, edges, 2), edges.length - 1, 'the last stays the last');
  assert.equal(sameStep(pictures, edges, 1), 4, 'picture 2 stays picture 2');
  assert.equal(sameStep(edges, pictures, 2), 0, 'an edge goes to the picture it shows');
  assert.equal(sameStep(edges, pictures, 0), 0);
});

test('a side\'s line in the window', () => {
  const w = [219, 164, 419, 314];
  assert.deepEqual(['top', 'right', 'bottom', 'left'].map(s => sideLine(w, s)), [['y', 164], ['x', 419], ['y', 314], ['x', 219]]);
  assert.equal(sideLine(null, 'top'), null, 'before the program said the window');
});
