// Predicting: the right answer the page expects at every question against
// the native program's --explain=why lines, by this program's rule and by
// the textbook's, over many seeds and the hard polygons (the program in
// CLIPDEMO_PROGRAM, as page_parts_test.sh names it), by Sutherland–Hodgman's
// answers; the steps it asks at, the judging, the score and the learning
// curve as the browser keeps it, read back and written as CSV.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import path from 'node:path';
import {read} from '../../web/model/protocol.js';
import {addPicture, newCycle, steps, take} from '../../web/model/steps.js';
import {answersOf, firstOpen, judge, newAnswers, predictSteps, questionOf, rightAnswer, score} from '../../web/model/questions.js';
import {KEPT, csv, decode, encode, leftUnfinished, newCurve, recorded, totalsOf} from '../../web/model/curve.js';
import {sutherlandHodgman as sh} from '../../web/algorithms/sutherland-hodgman/algorithm.js';
import {ALGORITHMS} from '../../web/algorithms/algorithms.js';
import {cycleName} from '../../web/model/sentences.js';
import {SIDES} from '../../web/algorithms/sutherland-hodgman/narration.js';

const SHAPE = {algorithm: 'sutherland-hodgman', pictures: ['polygon', ...SIDES]};
const {asking} = sh, {ANSWERS} = asking;

const program = process.env.CLIPDEMO_PROGRAM;

// The native program's --explain=why lines for `cycles` cycles: Enter at
// every wait, Esc at the last one.
function explained(args, cycles) {
  const keys = '\r'.repeat(6 * cycles - 1) + '\x1b';
  const r = spawnSync(program, ['--display=headless', '--explain=why', ...args], {cwd: path.dirname(program), input: keys, encoding: 'utf8'});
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
// by side and number, by the program's rule and, of where its why line says
// its ends lie exactly, by the textbook's; a side's count of corners, by
// its trace line and by its why line, with and without repeats.
const TEXTBOOK = {'true true': 'inside', 'true false': 'leaves', 'false true': 'enters', 'false false': 'outside'};
function truth(raw) {
  const cases = {}, counts = {}, textbook = {};
  for (const line of raw) {
    const edge = /^(\w+) edge (\d+): \S+ \S+: (\w+)( by rounding)?: /.exec(line);
    if (edge) cases[`${edge[1]} ${edge[2]}`] = {branch: edge[3], rounding: !!edge[4]};
    const why = /^why (\w+) edge (\d+): .* S=[^,]+,[^,]+,(\w+) P=[^,]+,[^,]+,(\w+) /.exec(line);
    if (why) cases[`${why[1]} ${why[2]}`].textbook = TEXTBOOK[`${why[3] !== 'outside'} ${why[4] !== 'outside'}`];
    const sideWhy = /^why (\w+): textbook=(\d+) distinct=(\d+)$/.exec(line);
    if (sideWhy) textbook[sideWhy[1]] = [Number(sideWhy[2]), Number(sideWhy[3])];
    const side = /^(top|right|bottom|left):(.*)$/.exec(line);
    if (side) counts[side[1]] = Math.max(0, side[2].trim().split(' ').filter(Boolean).length - 1);
  }
  return {cases, counts, textbook};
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

test('at every question the right answer is the program\'s, by its own rule and by the textbook\'s', {skip: !program && 'no CLIPDEMO_PROGRAM'}, () => {
  const seen = {}, differ = {edges: 0, counts: 0};
  for (const [what, args, cycles] of RUNS) {
    const found = cyclesOf(explained(args, cycles));
    assert.equal(found.length, cycles, `${what}: the cycles`);
    for (const [k, {cycle, raw}] of found.entries()) {
      for (const rule of ['exact', 'textbook']) {
        const where = `${what}, cycle ${k + 1}, by the ${rule} rule`, {cases, counts, textbook} = truth(raw);
        let given = {};
        const now = () => predictSteps(steps(cycle, true), cycle, given, asking, rule);
        const asked = () => now().filter(s => questionOf(s) !== null);
        // Every edge is asked, and every side that had edges to cut.
        const sidesCut = SIDES.filter(side => Object.keys(cases).some(q => q.startsWith(side + ' ')));
        assert.deepEqual(asked().map(questionOf).sort(), [...Object.keys(cases), ...sidesCut].sort(), `${where}: the questions`);
        // Answered one after another, as the page does: right by what the
        // lines say, and only by that.
        for (let open; (open = firstOpen(now(), given)) >= 0;) {
          const step = now()[open], q = questionOf(step), c = cases[q];
          const own = step.edge ? c.branch : counts[q], want = rule === 'exact' ? own : step.edge ? c.textbook : textbook[q][0];
          const also = rule === 'textbook' && !step.edge ? textbook[q][1] : want;
          assert.equal(rightAnswer(step), want, `${where}: ${q}`);
          assert.equal(judge(step, want).own, want === own ? null : own, `${where}: ${q}: the program's own answer`);
          if (step.edge) {
            for (const a of ANSWERS) assert.equal(judge(step, a.value).correct, a.value === want, `${where}: ${q} answered ${a.value}`);
            assert.equal(judge(step, want).categories.includes('by rounding'), c.rounding, `${where}: ${q} by rounding`);
            if (rule === 'exact') seen[want + (c.rounding ? ' by rounding' : '')] = true;
            if (rule === 'textbook') differ.edges += want !== own;
          } else {
            assert.equal(step.frame, SIDES.indexOf(q), `${where}: ${q} asked over the picture before it`);
            for (const n of [want - 1, want, also, want + 1].filter(n => n >= 0)) {
              assert.equal(judge(step, n).correct, n === want || n === also, `${where}: ${q} counted ${n}`);
            }
            if (rule === 'textbook') differ.counts += want !== own;
          }
          given = {...given, [q]: judge(step, want)};
        }
        const s = score(Object.values(given), asking);
        assert.deepEqual([s.right, s.of], [asked().length, asked().length], `${where}: all right`);
        assert.ok(now().every(st => st.edge || st.frame === 0 || !st.ask || st.frame === SIDES.indexOf(st.ask.pass) + 1),
                  `${where}: once counted, a side shows its own picture`);
      }
    }
  }
  for (const branch of ['inside', 'outside', 'leaves', 'enters', 'leaves by rounding', 'enters by rounding']) assert.ok(seen[branch], `no edge ${branch} was asked`);
  assert.ok(differ.edges > 0 && differ.counts > 0, `the two rules never differ: ${JSON.stringify(differ)}`);
});

// Seed 37235 as docs/arithmetic.md tells it: in real numbers the bottom
// side's edges 4 and 5 lie inside, which this program's rounding takes as
// leaving; its bottom side leaves 11 corners, the textbook's 9.
test('seed 37235 by the textbook: the edges and the count that rounding decides otherwise', {skip: !program && 'no CLIPDEMO_PROGRAM'}, () => {
  const [{cycle}] = cyclesOf(explained(['--seed=37235'], 1));
  const byName = rule => Object.fromEntries(predictSteps(steps(cycle, true), cycle, {}, asking, rule).filter(s => s.ask).map(s => [s.ask.name, s.ask]));
  const textbook = byName('textbook'), exact = byName('exact');
  for (const q of ['bottom 4', 'bottom 5']) {
    assert.deepEqual([textbook[q].right, textbook[q].own, exact[q].right, exact[q].own], ['inside', 'leaves', 'leaves', null], q);
  }
  assert.deepEqual([textbook.bottom.right, textbook.bottom.own, exact.bottom.right], [9, 11, 11]);
  const differing = Object.keys(textbook).filter(q => textbook[q].own !== null);
  assert.deepEqual(differing.sort(), ['bottom', 'bottom 4', 'bottom 5', 'left'].sort(), 'where the two rules differ');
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
  assert.deepEqual(predictSteps(all, cycle, {}, asking).map(name), ['picture over 1', 'top 1 over 1', 'top 2 over 1', 'top 3 over 1', 'top over 1']);
  assert.equal(firstOpen(predictSteps(all, cycle, {}, asking), {}), 1);
  const given = {'top 1': {}, 'top 2': {}, 'top 3': {}};
  assert.equal(firstOpen(predictSteps(all, cycle, given, asking), given), 4, 'the count after the edges');
  given.top = {};
  assert.deepEqual(predictSteps(all, cycle, given, asking).map(name).slice(-1), ['top over 2'], 'counted: the picture after the side');
  assert.equal(firstOpen(predictSteps(all, cycle, given, asking), given), -1);
  const empty = newCycle(SHAPE);
  for (const line of ['polygon: 1,1 2,1 1,2 1,1', 'top:']) take(empty, read(line, SHAPE, sh));
  addPicture(empty, {});
  addPicture(empty, {});
  assert.equal(firstOpen(predictSteps(steps(empty, true), empty, {}, asking), {}), -1, 'a side with no edges asks nothing');
});

test('answers judged and scored', () => {
  const cycle = triangle(), [, e1, e2, e3, side] = predictSteps(steps(cycle, true), cycle, {}, asking);
  const cases = [
    [e1, 'enters', {pass: 'top', categories: ['enters'], right: 'enters', correct: true}],
    [e2, 'leaves', {pass: 'top', categories: ['inside'], right: 'inside', correct: false}],
    [e3, 'enters', {pass: 'top', categories: ['leaves', 'by rounding'], right: 'leaves', correct: false}],
    [side, 4, {pass: 'top', categories: ['corners'], right: 4, correct: true}],
    [side, 3, {pass: 'top', categories: ['corners'], right: 4, correct: false}],
  ];
  for (const [step, given, want] of cases) {
    const {pass, categories, right, correct} = judge(step, given);
    assert.deepEqual({pass, categories, right, correct}, want, `${questionOf(step)}: ${given}`);
  }
  for (const [step, given] of [[e1, 'crosses'], [e1, 2], [side, -1], [side, 2.5], [side, NaN], [side, 'four']]) {
    assert.equal(judge(step, given), null, `${questionOf(step)}: ${given} is no answer`);
  }
  const s = score(cases.slice(0, 4).map(([step, given]) => judge(step, given)), asking);
  assert.deepEqual(s, {right: 2, of: 4, by: {inside: {right: 0, of: 1}, leaves: {right: 0, of: 1}, enters: {right: 1, of: 1},
    'by rounding': {right: 0, of: 1}, corners: {right: 1, of: 1}}});
  const answers = newAnswers(cycle);
  assert.equal(answersOf(answers, cycle), answers.given);
  assert.deepEqual(answersOf(answers, newCycle()), {}, 'the answers of another cycle are none of this one\'s');
  assert.deepEqual(answersOf(null, cycle), {});
});

test('the learning curve as the browser keeps it', () => {
  const CATEGORIES = asking.CATEGORIES, at = '2025-01-04T10:20:30.000Z';
  const one = (what, right, of, by = {inside: {right, of}}) => ({what, key: `window: 1,2,3,4\npolygon: ${what}\n`, date: at, rule: 'textbook', right, of, by});
  let curve = recorded(newCurve(), one('seed 3', 3, 5), {right: 3, of: 5, by: {inside: {right: 1, of: 2}, corners: {right: 2, of: 3}}});
  curve = recorded(curve, one('seed 4', 1, 1), {right: 1, of: 1, by: {'by rounding': {right: 1, of: 1}}});
  assert.deepEqual(decode(encode(curve), CATEGORIES), curve, 'read back as written');
  // The same input again keeps its first score: a cycle answered twice is
  // counted once.
  assert.equal(recorded(curve, one('seed 3', 5, 5), {right: 5, of: 5, by: {}}), curve);
  assert.deepEqual(totalsOf(curve, CATEGORIES), {inside: {right: 1, of: 2}, 'by rounding': {right: 1, of: 1}, corners: {right: 2, of: 3}},
                   'by category over all, in the algorithm\'s order');
  assert.deepEqual(leftUnfinished(curve).unfinished, 1);
  for (const text of [null, '', 'not json', '{}', '{"cycles": 3}', '[1, 2]', '{"polygons": [[1, 2]]}']) {
    assert.deepEqual(decode(text, CATEGORIES), newCurve(), `${text}`);
  }
  // Whatever no score can be is left out, the rest kept.
  const good = one('seed 5', 1, 2);
  const bad = [
    {...good, right: 1e308, of: 1e308}, {...good, right: 3, of: 2}, {...good, right: -1}, {...good, right: 1.5}, {...good, of: 0, right: 0},
    {...good, right: Infinity}, {...good, by: {inside: {right: 1e308, of: 1e308}}}, {...good, by: {inside: {right: 1, of: 9}}},
    {...good, by: {sideways: {right: 1, of: 1}}}, {...good, by: []}, {...good, date: 'yesterday'}, {...good, date: '2025-13-45T99:99:99Z'},
    {...good, what: ''}, {...good, what: 'x'.repeat(201)}, {...good, key: 7}, {...good, rule: 'mine'}, 'x', null, [1, 2],
  ];
  const read = decode(JSON.stringify({cycles: [...bad, good, {...good, right: 2}], unfinished: 1e308}), CATEGORIES);
  assert.deepEqual(read, {cycles: [good], unfinished: 0}, 'only the good cycle, once; an unfinished count out of range is none');
  const long = Array.from({length: KEPT + 7}, (_, k) => one(`seed ${k}`, 1, 1));
  assert.equal(decode(JSON.stringify({cycles: long, unfinished: 2}), CATEGORIES).cycles[0].what, 'seed 7', 'the last ones kept');
  assert.equal(long.reduce((c, x) => recorded(c, x, x), newCurve()).cycles.length, KEPT);
  // As CSV: a line a cycle, each category's right and of, empty where not asked.
  const lines = csv(curve, 'sutherland-hodgman', CATEGORIES, asking.CATEGORY_NAMES).split('\r\n');
  assert.equal(lines[0], 'algorithm,cycle,date,rule,right,of,inside right,inside of,outside right,outside of,leaves right,leaves of,' +
    'enters right,enters of,by rounding right,by rounding of,corner counts right,corner counts of');
  assert.equal(lines[1], `sutherland-hodgman,seed 3,${at},textbook,3,5,1,2,,,,,,,,,2,3`);
  assert.equal(lines[2], `sutherland-hodgman,seed 4,${at},textbook,1,1,,,,,,,,,1,1,,`);
  assert.equal(lines[3], '', 'each line ends with a line end');
  assert.equal(csv(recorded(newCurve(), one('case "a, b"', 1, 1), {right: 1, of: 1, by: {}}), 'x', [], {}).split('\r\n')[1],
               `x,"case ""a, b""",${at},textbook,1,1`, 'a field with a comma or a quote quoted');
});

// Each algorithm's asking names what the score and the curve need, so that
// a cycle of any of them is recorded and read back: of a seed, of a case
// and of the viewer's own.
test('every algorithm\'s asking names its cycles for the curve', () => {
  const stores = new Set();
  for (const algorithm of Object.values(ALGORITHMS)) {
    const {asking} = algorithm, what = algorithm.name;
    for (const name of ['THESE', 'OWN', 'STORE']) assert.ok(typeof asking[name] === 'string' && asking[name], `${what}: ${name}`);
    assert.ok(Array.isArray(asking.UNIT) && asking.UNIT.length === 2, `${what}: UNIT`);
    assert.ok(asking.CATEGORIES.length && typeof asking.CATEGORY_NAMES === 'object', `${what}: CATEGORIES`);
    stores.add(asking.STORE);
    for (const [seed, named] of [[3, null], [null, 'u'], [null, null]]) {
      const cycle = {what: cycleName(seed, named, asking.OWN), key: 'window: 1,2,3,4', date: '2025-01-04T10:20:30.000Z',
                     rule: asking.RULES ? Object.keys(asking.RULES)[0] : null, right: 1, of: 1, by: {}};
      const curve = recorded(newCurve(), cycle, {right: 1, of: 1, by: {}});
      assert.deepEqual(decode(encode(curve), asking.CATEGORIES), curve, `${what}: ${cycle.what} read back`);
    }
  }
  assert.equal(stores.size, Object.keys(ALGORITHMS).length, 'each algorithm\'s curve kept apart');
});
