// The step model: a cycle taken line by line and picture by picture, the
// steps it makes by pictures and edge by edge in the shape the program
// said, and the step shown as the cycle grows or the mode changes.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {read} from '../../web/model/protocol.js';
import {addPicture, complete, cycleAt, followed, newCycle, passOf, pictureCount, resultOf, sameStep, steps, take} from '../../web/model/steps.js';
import {sutherlandHodgman as sh} from '../../web/algorithms/sutherland-hodgman/algorithm.js';
import {SIDES} from '../../web/algorithms/sutherland-hodgman/narration.js';

const SHAPE = {algorithm: 'sutherland-hodgman', pictures: ['polygon', ...SIDES]};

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

function cycleOf(lines, pictureAfter, shape = SHAPE) {
  const cycle = newCycle(shape);
  lines.forEach((line, i) => {
    take(cycle, read(line, shape, sh));
    if (pictureAfter.includes(i)) addPicture(cycle, {number: cycle.frames.length + 1});
  });
  return cycle;
}

test('a cycle\'s pictures, and its steps by pictures and edge by edge', () => {
  const c = cycleOf(LINES, [0, 4, 6, 7, 8]);
  assert.equal(c.frames.length, pictureCount(c));
  assert.equal(c.shape, SHAPE);
  assert.ok(complete(c));
  assert.deepEqual([0, 1, 4, 5].map(i => passOf(c, i)), [null, 'top', 'left', null]);
  assert.deepEqual(c.frames.map(f => f.line), [0, 1, 2, 3, 4], 'each picture after its trace line');
  assert.deepEqual(steps(c, false).map(s => [s.frame, !!s.edge]), [[0, false], [1, false], [2, false], [3, false], [4, false]]);
  const byEdges = steps(c, true).map(s => (s.edge ? `${s.edge.pass} ${s.edge.j}` : `picture ${s.frame + 1}`));
  assert.deepEqual(byEdges, ['picture 1', 'top 1', 'top 2', 'top 3', 'picture 2', 'right 1', 'picture 3', 'picture 4', 'picture 5']);
  assert.ok(steps(c, true).filter(s => s.edge).every(s => s.frame === SHAPE.pictures.indexOf(s.edge.pass) - 1),
            'an edge step shows the picture before its pass');
});

test('a cycle of another shape is stepped as the program said it', () => {
  const shape = {algorithm: 'sutherland-hodgman', pictures: ['given', 'cut']};
  const done = cycleOf(['given: 1,1 5,1 1,5 1,1', 'cut edge 1: 1,1 5,1: inside: 1,1', 'cut edge 2: 5,1 1,5: leaves: 5,1 3,3',
                        'cut: 1,1 5,1 3,3 1,1'], [0, 3], shape);
  assert.ok(complete(done), 'two pictures make the cycle');
  assert.deepEqual(steps(done, true).map(s => (s.edge ? `${s.edge.pass} ${s.edge.j}` : `picture ${s.frame + 1}`)),
                   ['picture 1', 'cut 1', 'cut 2', 'picture 2']);
  assert.ok(!complete(newCycle()), 'a cycle whose shape is not said yet');
  assert.deepEqual(steps(newCycle(), true), []);
});

test('a pass\'s result, whole, through an edge and before it', () => {
  const c = cycleOf(LINES, [0, 4]);
  const texts = list => list.map(c => `${c.text} ${c.kind}`);
  assert.deepEqual(texts(resultOf(c, 'top')), ['150,150 new', '300,300 kept', '100,300 kept', '100,150 new']);
  assert.deepEqual(texts(resultOf(c, 'top', {through: 2})), ['150,150 new', '300,300 kept']);
  assert.deepEqual(texts(resultOf(c, 'top', {before: 2})), ['150,150 new']);
  assert.deepEqual(resultOf(c, 'left'), [], 'a pass without edges yet');
  const full = newCycle(SHAPE);
  take(full, read('top edge 1: 1,2 3,4: leaves: 1,2 (left out) 5,6', SHAPE, sh));
  assert.deepEqual(texts(resultOf(full, 'top')), ['5,6 new'], 'a corner left out for want of room is no part of it');
});

test('a cycle begins at its first picture, of the shape its wait says', () => {
  const c = cycleOf(LINES, [0, 4, 6, 7, 8]);
  const wait = (k, pictures = SHAPE.pictures) => ({wait: k, last: false, window: [219, 164, 419, 314], seed: 1, algorithm: 'sutherland-hodgman', pictures});
  assert.equal(cycleAt(c, wait(3)), c, 'a later picture is of the same cycle');
  const next = cycleAt(c, wait(0, ['given', 'cut']));
  assert.notEqual(next, c);
  assert.deepEqual([next.lines, next.frames, next.edges, next.facts, next.shape],
                   [[], [], {}, [], {algorithm: 'sutherland-hodgman', pictures: ['given', 'cut'], window: [219, 164, 419, 314]}]);
  take(next, read('clipdemo: a note', next.shape, sh));
  assert.deepEqual(next.lines, [], 'another line changes nothing');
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
