// The line clippers on the page: their readers fed the native program's
// --explain lines of both (the program in CLIPDEMO_PROGRAM, as
// page_parts_test.sh names it) over seeds, windows and the named cases,
// each line read as what it says and the steps chained as the program took
// them; lines of their fields in another order, unknown and missing;
// predicting's right answer at every question against the lines read apart
// here; their words, as a table; and side by side, what each computed.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import path from 'node:path';
import {read} from '../../web/model/protocol.js';
import {addPicture, edgesOf, newCycle, steps, take} from '../../web/model/steps.js';
import {firstOpen, judge, predictSteps, questionOf, score} from '../../web/model/questions.js';
import {cohenSutherland as cs} from '../../web/algorithms/cohen-sutherland/algorithm.js';
import {liangBarsky as lb} from '../../web/algorithms/liang-barsky/algorithm.js';
import {segmentsOf} from '../../web/algorithms/line-clipping/reader.js';

const program = process.env.CLIPDEMO_PROGRAM;
const W = [219, 164, 419, 314];

// The native program's --explain lines of one cycle of a line clipper: Esc
// goes on at every wait but the last, which it ends.
function explained(algorithm, args) {
  const r = spawnSync(program, ['--display=headless', '--explain', `--algorithm=${algorithm.name}`, ...args],
                      {cwd: path.dirname(program), input: '\x1b'.repeat(120), encoding: 'utf8'});
  assert.equal(r.status, 0, r.stderr);
  return r.stdout.trimEnd().split('\n');
}

// The shape of a cycle whose segments number n, as its key waits say it.
const shapeOf = (algorithm, n) => ({algorithm: algorithm.name, pictures: ['segments', ...Array.from({length: n}, (_, k) => `segment ${k + 1}`)]});

// The cycles of those lines as the page takes them: a cycle's given
// segments, then its first picture; each clipped line, then its picture.
function cyclesOf(algorithm, lines) {
  const out = [];
  for (let i = 0; i < lines.length;) {
    let n = 0;
    while (/^segment \d+: /.test(lines[i + n] || '')) ++n;
    const shape = shapeOf(algorithm, n), cycle = newCycle(shape), raw = [];
    for (; i < lines.length && (raw.length < n || !/^segment \d+: /.test(lines[i])); ++i) {
      const reading = read(lines[i], shape, algorithm);
      assert.notEqual(reading.kind, 'output', `not read: ${lines[i]}`);
      take(cycle, reading);
      raw.push(lines[i]);
      if (raw.length === n || reading.kind === 'trace' && reading.name.startsWith('clipped ')) addPicture(cycle, {number: cycle.frames.length + 1});
    }
    out.push({cycle, raw});
  }
  return out;
}

// The runs, a cycle each: seeds, seeds in a window of their own, the named cases.
const RUNS = [
  ...Array.from({length: 40}, (_, k) => [`seed ${k}`, [`--seed=${k}`]]),
  ...Array.from({length: 3}, (_, k) => [`seed ${k + 3} in a window of its own`, [`--seed=${k + 3}`, '--window=100,50,300,400']]),
  ...['kinds', 'corner', 'along', 'parallel', 'both-ends', 'no-length'].map(name => [`case ${name}`, [`--case=${name}`]]),
];

test('every line of both line clippers is read, and their steps chain as the program took them', {skip: !program && 'no CLIPDEMO_PROGRAM'}, () => {
  const seen = new Set();
  for (const [what, args] of RUNS) {
    for (const [algorithm, chained] of [[cs, chainedTests], [lb, chainedSides]]) {
      const found = cyclesOf(algorithm, explained(algorithm, args));
      assert.equal(found.length, 1, `${algorithm.name}, ${what}: one cycle`);
      for (const {cycle} of found) {
        assert.equal(cycle.frames.length, cycle.shape.pictures.length, `${algorithm.name}, ${what}: a picture each`);
        for (const s of segmentsOf(cycle).values()) chained(s, edgesOf(cycle, `segment ${s.k}`), `${algorithm.name}, ${what}, segment ${s.k}`, seen);
      }
    }
  }
  for (const kind of ['accept', 'reject', 'move', 'entering', 'leaving', 'parallel inside', 'parallel outside', 'result accept', 'result reject']) {
    assert.ok(seen.has(kind), `no step ${kind}`);
  }
});

// Cohen–Sutherland's tests of a segment: numbered from 1, the first of its
// ends as given, each the ends the one before left, the end moved where its
// line says; the last accepts the clipped line's ends or rejects.
function chainedTests(s, tests, where, seen) {
  assert.deepEqual(tests.map(e => e.j), tests.map((e, i) => i + 1), `${where}: the tests numbered`);
  let ends = s.ends.map(e => e.text);
  for (const e of tests) {
    seen.add(e.decision);
    assert.deepEqual(e.ends.map(end => end.text), ends, `${where}, test ${e.j}: its ends`);
    assert.ok(e.codes.every(c => /^[01]{4}$/.test(c)), `${where}, test ${e.j}: its outcodes`);
    if (e.decision === 'move') ends = ends.map((end, i) => (i === e.moved.end ? e.moved.to.text : end));
  }
  const last = tests[tests.length - 1];
  assert.notEqual(last.decision, 'move', `${where}: decided`);
  assert.equal(last.decision === 'accept', s.clipped.kept, `${where}: as clipped`);
  if (s.clipped.kept) assert.deepEqual(s.clipped.ends.map(e => e.text), ends, `${where}: the clipped ends`);
}

// Liang–Barsky's steps of a segment: its sides in the rule's order, numbered
// by their place, each but parallel with its t, and its result last, whose
// t_enter and t_leave the last side left.
function chainedSides(s, stepsOf, where, seen) {
  const sides = stepsOf.filter(e => e.side), result = stepsOf[stepsOf.length - 1];
  assert.deepEqual(stepsOf.map(e => e.j), stepsOf.map((e, i) => i + 1), `${where}: numbered by place`);
  assert.deepEqual(sides.map(e => e.side), ['left', 'right', 'top', 'bottom'].slice(0, sides.length), `${where}: the sides in order`);
  assert.ok(!result.side && sides.length === stepsOf.length - 1, `${where}: the result last`);
  for (const e of sides) {
    seen.add(e.kind);
    assert.equal(!!e.t, !e.kind.startsWith('parallel'), `${where}, ${e.side}: t where not parallel`);
  }
  seen.add(`result ${result.kind}`);
  assert.deepEqual([result.tEnter.text, result.tLeave.text], [sides[sides.length - 1].tEnter.text, sides[sides.length - 1].tLeave.text], `${where}: the result's`);
  assert.equal(result.kind === 'accept', s.clipped.kept, `${where}: as clipped`);
}

test('decision lines read as fields: in another order, unknown ones passed over, missing ones none', () => {
  const shape = shapeOf(cs, 10);
  const csCases = [
    ['segment 9 test 1: 353,145 550,392: outcodes: 1000 0110: move end 1 to top: 368.153839,164: outcode: 0000',
     {pass: 'segment 9', j: 1, codes: ['1000', '0110'], decision: 'move', moved: {end: 0, side: 'top', to: '368.153839,164', code: '0000'}}],
    ['segment 10 test 4: 1,2 3,4: outcodes: 0000 0000: accept', {pass: 'segment 10', j: 4, codes: ['0000', '0000'], decision: 'accept', moved: null}],
    ['segment 2 test 2: 1,2 3,4: outcodes: 0100 0100: depth: 3: reject', {pass: 'segment 2', j: 2, codes: ['0100', '0100'], decision: 'reject', moved: null}],
  ];
  for (const [line, want] of csCases) {
    const r = read(line, shape, cs);
    assert.equal(r.kind, 'edge', line);
    const {pass, j, codes, decision, moved} = r.edge;
    assert.deepEqual({pass, j, codes, decision, moved: moved && {...moved, to: moved.to.text}}, want, line);
  }
  for (const line of ['segment 9 test 1: 353,145 550,392: outcodes: 1000: accept', 'segment 9 test 1: 353,145: outcodes: 1000 0110: accept',
                      'segment 9 test 1: 353,145 550,392: outcodes: 1000 0110', 'segment 11 test 1: 1,2 3,4: outcodes: 0000 0000: accept',
                      'segment 9 test x: 1,2 3,4: outcodes: 0000 0000: accept']) {
    assert.equal(read(line, shape, cs).kind, 'output', line);
  }
  const lbCases = [
    ['segment 9 boundary left: p=-197 q=134 t=-0.680203021: entering: t_enter=0 t_leave=1',
     {side: 'left', p: '-197', q: '134', t: '-0.680203021', kind: 'entering', tEnter: '0', tLeave: '1'}],
    ['segment 9 boundary top: t=0.5 q=2 later=x p=4: leaving: t_leave=0.5 t_enter=0.25',
     {side: 'top', p: '4', q: '2', t: '0.5', kind: 'leaving', tEnter: '0.25', tLeave: '0.5'}],
    ['segment 1 boundary left: p=0 q=-119: parallel outside: t_enter=0 t_leave=1',
     {side: 'left', p: '0', q: '-119', t: null, kind: 'parallel outside', tEnter: '0', tLeave: '1'}],
    ['segment 2 result: t_enter=0.336 t_leave=0.175: reject', {side: null, p: null, q: null, t: null, kind: 'reject', tEnter: '0.336', tLeave: '0.175'}],
  ];
  for (const [line, want] of lbCases) {
    const r = read(line, shape, lb), text = v => (v ? v.text : null);
    assert.equal(r.kind, 'edge', line);
    const {side, p, q, t, kind, tEnter, tLeave, j} = r.edge;
    assert.deepEqual({side, p: text(p), q: text(q), t: text(t), kind, tEnter: text(tEnter), tLeave: text(tLeave)}, want, line);
    assert.equal(j, null, 'numbered by its place');
  }
  for (const line of ['segment 9 boundary middle: p=1 q=2 t=2: leaving: t_enter=0 t_leave=1', 'segment 9 boundary left: p=1 q=2 t=2: t_enter=0 t_leave=1',
                      'segment 9 boundary left: p=1 q=2 t=2: leaving: t_enter=0', 'segment 9 result: t_enter=0 t_leave=1: leaving',
                      'segment 9 boundary left: p=1 q=2 t=2: accept: t_enter=0 t_leave=1', 'segment 9 result: t_enter=x t_leave=1: accept']) {
    assert.equal(read(line, shape, lb).kind, 'output', line);
  }
  // Trace lines of the segments the cycle has, and no others.
  assert.deepEqual(read('segment 10: 1,2 3,4', shape, cs), {kind: 'trace', name: 'segment 10', text: 'segment 10: 1,2 3,4'});
  assert.equal(read('clipped 3: none', shape, lb).kind, 'trace');
  for (const line of ['segment 11: 1,2 3,4', 'clipped 0: none', 'segments: 1,2 3,4', 'kept 3: none']) assert.equal(read(line, shape, cs).kind, 'output', line);
});

// What a line says, read apart from the page's readers: each Cohen–Sutherland
// test's outcodes and decision, each Liang–Barsky segment's sides' t and its
// t_enter and result, and each segment's ends as given and clipped.
function truth(raw) {
  const tests = {}, sides = {}, results = {}, given = {}, clipped = {};
  for (const line of raw) {
    let m;
    if ((m = /^segment (\d+) test (\d+): \S+ \S+: outcodes: (\d+) (\d+): (accept|reject|move)/.exec(line))) tests[`${m[1]} ${m[2]}`] = {codes: [m[3], m[4]], decision: m[5]};
    if ((m = /^segment (\d+) boundary (\w+): .*?t=(\S+): (entering|leaving)/.exec(line))) (sides[m[1]] = sides[m[1]] || []).push({side: m[2], t: m[3]});
    if ((m = /^segment (\d+) result: t_enter=(\S+) t_leave=\S+: (\w+)$/.exec(line))) results[m[1]] = {tEnter: m[2], kind: m[3]};
    if ((m = /^segment (\d+): (.*)$/.exec(line))) given[m[1]] = m[2];
    if ((m = /^clipped (\d+): (.*)$/.exec(line))) clipped[m[1]] = m[2];
  }
  return {tests, sides, results, given, clipped};
}

test('at every question of both line clippers the right answer is the program\'s', {skip: !program && 'no CLIPDEMO_PROGRAM'}, () => {
  const asked = new Set();
  for (const [what, args] of RUNS) {
    for (const algorithm of [cs, lb]) {
      for (const {cycle, raw} of cyclesOf(algorithm, explained(algorithm, args))) {
        const {tests, sides, results, given, clipped} = truth(raw), {asking} = algorithm;
        let answers = {};
        for (let open; (open = firstOpen(predictSteps(steps(cycle, true), cycle, answers, asking), answers)) >= 0;) {
          const step = predictSteps(steps(cycle, true), cycle, answers, asking)[open], q = step.ask, k = q.pass.split(' ')[1];
          const where = `${algorithm.name}, ${what}: ${questionOf(step)}`;
          let right;
          if (q.kind === 'bits') right = tests[`${k} ${step.edge.j}`].codes[q.end];
          else if (q.categories[0] === 't_enter') {
            // Right: any answer whose t is t_enter as written; 0 at the start.
            const ts = {start: '0', ...Object.fromEntries(sides[k].map(s => [s.side, s.t]))};
            for (const a of q.answers) assert.equal(judge(step, a.value).correct, ts[a.value] === results[k].tEnter, `${where}: ${a.value}`);
            right = q.right;
            assert.equal(ts[right], results[k].tEnter, `${where}: the answer marked right`);
          } else {
            const decision = algorithm === cs ? tests[`${k} ${step.edge.j}`].decision : results[k].kind;
            right = decision === 'move' ? 'clip' : decision === 'reject' ? 'reject' : algorithm === cs || clipped[k] === given[k] ? 'accept' : 'clip';
          }
          assert.equal(q.right, right, where);
          assert.ok(judge(step, right).correct, `${where}: right`);
          if (q.kind === 'bits') assert.ok(!judge(step, right.replace(/./, d => String(1 - d))).correct && judge(step, '12') === null, `${where}: not right`);
          asked.add(`${algorithm.name} ${q.kind} ${q.right}`);
          answers = {...answers, [questionOf(step)]: judge(step, right)};
        }
        const s = score(Object.values(answers), asking);
        assert.equal(s.right, s.of, `${algorithm.name}, ${what}: all right`);
        // Each Cohen–Sutherland segment asks each end's outcode and each
        // test's decision; each Liang–Barsky one its result, and t_enter
        // where a side has a t.
        const want = algorithm === cs ? Object.keys(tests).length + 2 * Object.keys(given).length
          : Object.keys(results).length + Object.keys(sides).length;
        assert.equal(s.of, want, `${algorithm.name}, ${what}: the questions`);
      }
    }
  }
  for (const q of ['cohen-sutherland bits 0000', 'cohen-sutherland choice accept', 'cohen-sutherland choice reject', 'cohen-sutherland choice clip',
                   'liang-barsky choice start', 'liang-barsky choice accept', 'liang-barsky choice reject', 'liang-barsky choice clip']) {
    assert.ok(asked.has(q), `no question ${q}`);
  }
});

// One segment of each, as --explain writes it.
function cycleOfLines(algorithm, lines) {
  const n = lines.filter(l => /^segment \d+: /.test(l)).length, shape = shapeOf(algorithm, n), cycle = newCycle(shape);
  for (const line of lines) take(cycle, read(line, shape, algorithm));
  for (let k = 0; k <= n; ++k) addPicture(cycle, {number: k + 1});
  return cycle;
}
const CS_LINES = ['segment 1: 353,145 550,392', 'segment 2: 221,16 483,32',
  'segment 1 test 1: 353,145 550,392: outcodes: 1000 0110: move end 1 to top: 368.153839,164: outcode: 0000',
  'segment 1 test 2: 368.153839,164 550,392: outcodes: 0000 0110: move end 2 to bottom: 487.789459,314: outcode: 0010',
  'segment 1 test 3: 368.153839,164 487.789459,314: outcodes: 0000 0010: move end 2 to right: 419,227.751282: outcode: 0000',
  'segment 1 test 4: 368.153839,164 419,227.751282: outcodes: 0000 0000: accept', 'clipped 1: 368.153839,164 419,227.751282',
  'segment 2 test 1: 221,16 483,32: outcodes: 1000 1010: reject', 'clipped 2: none'];
const LB_LINES = ['segment 1: 353,145 550,392', 'segment 2: 221,16 483,32',
  'segment 1 boundary left: p=-197 q=134 t=-0.680203021: entering: t_enter=0 t_leave=1',
  'segment 1 boundary right: p=197 q=66 t=0.33502537: leaving: t_enter=0 t_leave=0.33502537',
  'segment 1 boundary top: p=-247 q=-19 t=0.0769230798: entering: t_enter=0.0769230798 t_leave=0.33502537',
  'segment 1 boundary bottom: p=247 q=169 t=0.684210539: leaving: t_enter=0.0769230798 t_leave=0.33502537',
  'segment 1 result: t_enter=0.0769230798 t_leave=0.33502537: accept', 'clipped 1: 368.153839,164 419,227.751282',
  'segment 2 boundary left: p=-262 q=2 t=-0.00763358781: entering: t_enter=0 t_leave=1',
  'segment 2 boundary right: p=262 q=198 t=0.755725205: leaving: t_enter=0 t_leave=0.755725205',
  'segment 2 boundary top: p=-16 q=-148 t=9.25: entering: t_enter=9.25 t_leave=0.755725205',
  'segment 2 result: t_enter=9.25 t_leave=0.755725205: reject', 'clipped 2: none'];

test('their words', () => {
  const c = cycleOfLines(cs, CS_LINES), l = cycleOfLines(lb, LB_LINES), [t1, , , t4] = edgesOf(c, 'segment 1'), [r1] = edgesOf(c, 'segment 2');
  const [left, right, , , result] = edgesOf(l, 'segment 1'), reject = edgesOf(l, 'segment 2')[3];
  const cases = [
    [cs.pictureCaption(0, c, 'Window coordinates'), 'Picture 1 of 3: 2 segments and the window. Window coordinates.'],
    [cs.pictureCaption(2, c, 'Segment 2 of 2: rejected'), 'Picture 3 of 3, after segment 2: Segment 2 of 2: rejected.'],
    [cs.explainedCaption(1, c, W), 'Picture 2 of 3. Segment 1 from (353,145) to (550,392): outcodes 1000 and 0110, 4 tests, 3 moves; kept from (368.2,164) to (419,227.8).'],
    [lb.explainedCaption(2, l, W), 'Picture 3 of 3. Segment 2 from (221,16) to (483,32): t_enter 9.25, t_leave 0.756, after 3 sides; rejected: nothing of it is kept.'],
    [cs.edgeCaption(t1, c, W), 'Segment 1, test 1 of 4: end 1 (353,145), 1000, beyond the top side; end 2 (550,392), 0110, beyond the bottom and right sides. ' +
      'Not both 0000 and no bit in common, so the segment is cut: both ends lie outside, and end 1 goes first; its bit is the top side\'s, so it moves along ' +
      'the segment to the top side line, y = 164, at (368.2,164), where its outcode is 0000: in the window.'],
    [cs.edgeCaption(t4, c, W).split('. ').pop(), 'Both outcodes are 0000: the segment lies in the window and is accepted from (368.2,164) to (419,227.8).'],
    [cs.edgeCaption(r1, c, W).split('. ').pop(), 'Both outcodes have the top bit: both ends lie beyond the top side, so no part of the segment reaches the window, and it is rejected.'],
    [cs.edgeWhere(t4, c), 'Segment 1, test 4 of 4'],
    [lb.edgeCaption(left, l, W), 'Segment 1, step 1 of 5, the left side, x = 219: p = -197, q = 134, t = q/p = -0.68. p < 0: the segment enters across this side, so t_enter stays 0; t_leave is 1.'],
    [lb.edgeCaption(right, l, null), 'Segment 1, step 2 of 5, the right side: p = 197, q = 66, t = q/p = 0.335. p > 0: the segment leaves across this side, so it lowers t_leave from 1 to 0.335; t_enter is 0.'],
    [lb.edgeCaption(result, l, W), 'Segment 1, step 5 of 5, the result: t_enter = 0.0769, t_leave = 0.335: t_enter ≤ t_leave, so the part of the segment from t = 0.0769 to t = 0.335 is kept, from (368.2,164) to (419,227.8).'],
    [lb.edgeCaption(reject, l, W).split(': ').slice(-2).join(': '), 't_enter = 9.25, t_leave = 0.756: t_enter > t_leave, the segment would leave the window before it enters, so nothing of it is kept.'],
    [JSON.stringify(cs.soFar(c, t1, true)), JSON.stringify({name: 'segment 1 (so far, through test 1)', corners: [
      {text: '368.153839,164', point: [368.153839, 164], kind: 'new'}, {text: '550,392', point: [550, 392], kind: 'given'}]})],
    [JSON.stringify(lb.resultSoFar(l, right).map(v => [v.text, v.added])), JSON.stringify([['t_enter=0', false], ['t_leave=0.33502537', true]])],
    [JSON.stringify(cs.traceCorners('clipped 1: 368.153839,164 550,392', c).map(e => e.kind)), '["new","kept"]'],
    [JSON.stringify(cs.edgeTable([t1]).rows), JSON.stringify([['1', '353,145', '550,392', '1000 0110', 'move end 1 to top: 368.2,164, 0000']])],
    [cs.handoutSaid(1, c), 'Kept from (368.2,164) to (419,227.8).'],
    [cs.clipperInput(W, c).text, 'window: 219,164,419,314\nsegment: 353,145 550,392\nsegment: 221,16 483,32\n'],
    [cs.clipperInput(W, c).given, '353,145 550,392; 221,16 483,32'],
    [cs.mistakeSaid({name: 'wrong-side'}), 'Your program moves an end to the opposite side: an end beyond the top side moves to the top side line, one beyond the left side to the left side line.'],
    [lb.failureSaid({reason: 'missing', passes: ['segment 2']}), 'your program wrote no clipped: line for segment 2 (a line clipped: X1,Y1 X2,Y2 or clipped: none for each)'],
    [lb.jumpLabel('segment 3'), 'Show segment 3\'s picture'],
  ];
  for (const [got, want] of cases) assert.equal(got, want);
  assert.deepEqual(cs.decidingLines(t1), [4, 5]);
  assert.deepEqual(lb.decidingLines(reject, l), [6], 'rejected by t_enter past t_leave');
  assert.equal(lb.mistakeSaid({name: 'a mistake of later'}), null);
});

test('side by side: how many intersections each computed, and where their ends differ', () => {
  const c = cycleOfLines(cs, CS_LINES), l = cycleOfLines(lb, LB_LINES);
  assert.equal(cs.beside([{algorithm: cs, cycle: c}, {algorithm: lb, cycle: l}]),
    'Cohen–Sutherland computed 3 intersections, one for each move of an end to a side line; Liang–Barsky computed 2 intersections, ' +
    'one for each end it kept other than the ends given. They differ on segment 1 (3 and 2). Both kept the same ends of every segment, to the bit.');
  const other = cycleOfLines(lb, LB_LINES.map(line => line.replace('clipped 1: 368.153839,164 419,227.751282', 'clipped 1: 368.153839,164 418.999985,227.751282')));
  assert.match(cs.beside([{algorithm: cs, cycle: c}, {algorithm: lb, cycle: other}]),
    / Where they kept other ends: segment 1, 368.153839,164 419,227.751282 by Cohen–Sutherland, 368.153839,164 418.999985,227.751282 by Liang–Barsky\.$/);
});
