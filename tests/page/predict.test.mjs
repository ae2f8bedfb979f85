// Predicting: the right answer the page expects at every question against
// the native program's --explain lines, over many seeds and the hard
// polygons (the program in CLIPDEMO_PROGRAM, as page_parts_test.sh names
// it), by Sutherland–Hodgman's answers; the steps it asks at, the judging,
// the score and the learning curve's text.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import path from 'node:path';
import {read} from '../../web/model/protocol.js';
import {addPicture, newCycle, steps, take} from '../../web/model/steps.js';
import {answersOf, firstOpen, judge, newAnswers, predictSteps, questionOf, rightAnswer, score} from '../../web/model/questions.js';
import {KEPT, decode, encode, scored} from '../../web/model/curve.js';
import {sutherlandHodgman as sh} from '../../web/algorithms/sutherland-hodgman/algorithm.js';
import {SIDES} from '../../web/algorithms/sutherland-hodgman/narration.js';

const SHAPE = {algorithm: 'sutherland-hodgman', pictures: ['polygon', ...SIDES]};
const {asking} = sh, {ANSWERS} = asking;

const program = process.env.CLIPDEMO_PROGRAM;

// The native program's --explain lines for `cycles` cycles: Enter at every
// wait, Esc at the last one.
function explained(args, cycles) {
  const keys = '\r'.repeat(6 * cycles - 1) + '\x1b';
  const r = spawnSync(program, ['--display=headless', '--explain', ...args], {cwd: path.dirname(program), input: keys, encoding: 'utf8'});
  assert.equal(r.status, 0, r.stderr);
  return r.stdout.trimEnd().split('\n');
}

// The cycles of those lines as the page takes them, a picture after the
// polygon's and each pass's trace line, each with its lines as written: the
// polygon's line, before the cycle's first picture, is the new cycle's.
function cyclesOf(lines) {
  const out = [];
  let cycle = null;
  for (const text of lines) {
    const reading = read(text, SHAPE, sh);
    if (reading.kind === 'trace' && reading.name === SHAPE.pictures[0]) out.push({cycle: (cycle = newCycle(SHAPE)), raw: []});
    take(cycle, reading);
    out[out.length - 1].raw.push(text);
    if (reading.kind === 'trace') addPicture(cycle, {number: cycle.frames.length + 1});
  }
  return out;
}

// What a line says, read here apart from the page's reader: an edge's case
// by side and number, a side's count of corners.
function truth(raw) {
  const cases = {}, counts = {};
  for (const line of raw) {
    const edge = /^(\w+) edge (\d+): \S+ \S+: (\w+)( by rounding)?: /.exec(line);
    if (edge) cases[`${edge[1]} ${edge[2]}`] = {branch: edge[3], rounding: !!edge[4]};
    const side = /^(top|right|bottom|left):(.*)$/.exec(line);
    if (side) counts[side[1]] = Math.max(0, side[2].trim().split(' ').filter(Boolean).length - 1);
  }
  return {cases, counts};
}

const ZIGZAG = Array.from({length: 99}, (_, i) => `${220 + 2 * i},${i % 2 ? 200 : 100}`).join(' ');
const RUNS = [
  ['seeds 0 to 59', ['--seed=0'], 60],
  ['seeds 65500 to 65535 and 0 to 3', ['--seed=65500'], 40],
  ['seed 37235, a crossing by rounding', ['--seed=37235'], 1],
  ['seed 3 in a window of its own', ['--seed=3', '--window=100,50,300,400'], 5],
  ['edges along the top and left side lines', ['--polygon=219,164 300,164 300,250 219,250'], 1],
  ['edges along the bottom and right side lines', ['--polygon=100,314 419,314 419,400 100,400'], 1],
  ['an end within half a pixel of the right side line', ['--polygon=418.75,164 350,250 300,200'], 1],
  ['an end within half a pixel outside', ['--polygon=419.25,200 500,250 500,150'], 1],
  ['wholly outside', ['--polygon=100,100 150,100 120,140'], 1],
  ['around the window', ['--polygon=0,0 639,0 639,479 0,479'], 1],
  ['more corners than the lists hold', [`--polygon=${ZIGZAG}`], 1],
];

test('at every question the right answer is the program\'s decision', {skip: !program && 'no CLIPDEMO_PROGRAM'}, () => {
  const seen = {};
  for (const [what, args, cycles] of RUNS) {
    const found = cyclesOf(explained(args, cycles));
    assert.equal(found.length, cycles, `${what}: the cycles`);
    for (const [k, {cycle, raw}] of found.entries()) {
      const where = `${what}, cycle ${k + 1}`, {cases, counts} = truth(raw);
      let given = {};
      const asked = () => predictSteps(steps(cycle, true), cycle, given).filter(s => questionOf(s) !== null);
      // Every edge is asked, and every side that had edges to cut.
      const sidesCut = SIDES.filter(side => Object.keys(cases).some(q => q.startsWith(side + ' ')));
      assert.deepEqual(asked().map(questionOf).sort(), [...Object.keys(cases), ...sidesCut].sort(), `${where}: the questions`);
      // Answered one after another, as the page does: right by what the
      // line says, and only by that.
      for (let open; (open = firstOpen(predictSteps(steps(cycle, true), cycle, given), given)) >= 0;) {
        const step = predictSteps(steps(cycle, true), cycle, given)[open], q = questionOf(step);
        const want = step.edge ? cases[q].branch : counts[q];
        assert.equal(rightAnswer(step, cycle, asking), want, `${where}: ${q}`);
        if (step.edge) {
          for (const a of ANSWERS) assert.equal(judge(step, cycle, a.value, asking).correct, a.value === want, `${where}: ${q} answered ${a.value}`);
          assert.equal(judge(step, cycle, want, asking).categories.includes('by rounding'), cases[q].rounding, `${where}: ${q} by rounding`);
          seen[want + (cases[q].rounding ? ' by rounding' : '')] = true;
        } else {
          assert.equal(step.frame, SIDES.indexOf(q), `${where}: ${q} asked over the picture before it`);
          assert.ok(judge(step, cycle, want, asking).correct && !judge(step, cycle, want + 1, asking).correct, `${where}: ${q} counted`);
        }
        given = {...given, [q]: judge(step, cycle, want, asking)};
      }
      const s = score(Object.values(given), asking);
      assert.deepEqual([s.right, s.of], [asked().length, asked().length], `${where}: all right`);
      assert.ok(predictSteps(steps(cycle, true), cycle, given).every(st => st.edge || st.frame === 0 || !st.count || st.frame === SIDES.indexOf(st.count) + 1),
                `${where}: once counted, a side shows its own picture`);
    }
  }
  for (const branch of ['inside', 'outside', 'leaves', 'enters', 'leaves by rounding', 'enters by rounding']) assert.ok(seen[branch], `no edge ${branch} was asked`);
});

// A cycle of a triangle whose top side cuts one corner off; the right side
// keeps it all; the bottom side's edges are not written yet.
const LINES = [
  'polygon: 100,100 300,300 100,300 100,100',
  'top edge 1: 100,100 300,300: enters: 150,150',
  'top edge 2: 300,300 100,300: inside: 300,300',
  'top edge 3: 100,300 100,100: leaves by rounding: 100,300 100,150',
  'top: 150,150 300,300 100,300 100,150 150,150',
];

function triangle() {
  const cycle = newCycle(SHAPE);
  for (const line of LINES) {
    take(cycle, read(line, SHAPE, sh));
    if (read(line, SHAPE, sh).kind === 'trace') addPicture(cycle, {});
  }
  return cycle;
}

test('the steps asked at, their order, and the view held at the first open one', () => {
  const cycle = triangle(), all = steps(cycle, true);
  const name = s => `${questionOf(s) || 'picture'} over ${s.frame + 1}`;
  assert.deepEqual(predictSteps(all, cycle, {}).map(name), ['picture over 1', 'top 1 over 1', 'top 2 over 1', 'top 3 over 1', 'top over 1']);
  assert.equal(firstOpen(predictSteps(all, cycle, {}), {}), 1);
  const given = {'top 1': {}, 'top 2': {}, 'top 3': {}};
  assert.equal(firstOpen(predictSteps(all, cycle, given), given), 4, 'the count after the edges');
  given.top = {};
  assert.deepEqual(predictSteps(all, cycle, given).map(name).slice(-1), ['top over 2'], 'counted: the picture after the side');
  assert.equal(firstOpen(predictSteps(all, cycle, given), given), -1);
  const empty = newCycle(SHAPE);
  for (const line of ['polygon: 1,1 2,1 1,2 1,1', 'top:']) take(empty, read(line, SHAPE, sh));
  addPicture(empty, {});
  addPicture(empty, {});
  assert.equal(firstOpen(predictSteps(steps(empty, true), empty, {}), {}), -1, 'a side with no edges asks nothing');
});

test('answers judged and scored', () => {
  const cycle = triangle(), [, e1, e2, e3, side] = predictSteps(steps(cycle, true), cycle, {});
  const cases = [
    [e1, 'enters', {pass: 'top', categories: ['enters'], right: 'enters', correct: true}],
    [e2, 'leaves', {pass: 'top', categories: ['inside'], right: 'inside', correct: false}],
    [e3, 'enters', {pass: 'top', categories: ['leaves', 'by rounding'], right: 'leaves', correct: false}],
    [side, 4, {pass: 'top', categories: ['corners'], right: 4, correct: true}],
    [side, 3, {pass: 'top', categories: ['corners'], right: 4, correct: false}],
  ];
  for (const [step, given, want] of cases) {
    const {pass, categories, right, correct} = judge(step, cycle, given, asking);
    assert.deepEqual({pass, categories, right, correct}, want, `${questionOf(step)}: ${given}`);
  }
  for (const [step, given] of [[e1, 'crosses'], [e1, 2], [side, -1], [side, 2.5], [side, NaN], [side, 'four']]) {
    assert.equal(judge(step, cycle, given, asking), null, `${questionOf(step)}: ${given} is no answer`);
  }
  const s = score(cases.slice(0, 4).map(([step, given]) => judge(step, cycle, given, asking)), asking);
  assert.deepEqual(s, {right: 2, of: 4, by: {inside: {right: 0, of: 1}, leaves: {right: 0, of: 1}, enters: {right: 1, of: 1},
    'by rounding': {right: 0, of: 1}, corners: {right: 1, of: 1}}});
  const answers = newAnswers(cycle);
  assert.equal(answersOf(answers, cycle), answers.given);
  assert.deepEqual(answersOf(answers, newCycle()), {}, 'the answers of another cycle are none of this one\'s');
  assert.deepEqual(answersOf(null, cycle), {});
});

test('the learning curve as the browser keeps it', () => {
  assert.deepEqual(decode(encode([{right: 3, of: 5}, {right: 0, of: 0}])), [{right: 3, of: 5}, {right: 0, of: 0}]);
  for (const text of [null, '', 'not json', '{}', '{"polygons": 3}', '[1, 2]']) assert.deepEqual(decode(text), [], `${text}`);
  assert.deepEqual(decode('{"polygons": [[1, 2], [3, 2], [-1, 2], [1.5, 2], "x", [1, 2, 3], [2, 2]]}'), [{right: 1, of: 2}, {right: 2, of: 2}],
                   'what no score can be is left out');
  const long = Array.from({length: KEPT + 7}, (_, k) => [k, KEPT + 7]);
  assert.equal(decode(JSON.stringify({polygons: long}))[0].right, 7, 'the last ones kept');
  let curve = scored([], {right: 1, of: 1}, true);
  curve = scored(curve, {right: 1, of: 2}, false);
  curve = scored(curve, {right: 0, of: 1}, true);
  assert.deepEqual(curve, [{right: 1, of: 2}, {right: 0, of: 1}], 'a polygon\'s score follows its answers, the next one apart');
  assert.deepEqual(scored([], {right: 1, of: 1}, false), [{right: 1, of: 1}], 'after a reset, the polygon begins again');
  assert.equal(scored(long.map(([right, of]) => ({right, of})), {right: 1, of: 1}, true).length, KEPT);
});
