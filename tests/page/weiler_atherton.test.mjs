// Weiler–Atherton on the page: its reader fed the native program's
// --explain lines (the program in CLIPDEMO_PROGRAM, as page_parts_test.sh
// names it) over seeds, a window of its own and every named case, each
// line read as what it says, the walks chained as the program took them
// and each walk's outline the piece it closes; lines of other forms; the
// right answer at every question of predicting against the lines read apart
// here; its words, as a table; and beside Sutherland–Hodgman, what each
// returns.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import path from 'node:path';
import {read} from '../../web/model/protocol.js';
import {addPicture, edgesOf, newCycle, steps, take} from '../../web/model/steps.js';
import {takeLesson} from '../../web/model/lesson_lines.js';
import {firstOpen, judge, predictSteps, questionOf, score} from '../../web/model/questions.js';
import {weilerAtherton as wa} from '../../web/algorithms/weiler-atherton/algorithm.js';
import {sutherlandHodgman as sh} from '../../web/algorithms/sutherland-hodgman/algorithm.js';
import {SIDES} from '../../web/algorithms/sutherland-hodgman/narration.js';
import {crossingsOf, factOf, piecesOf, stretchesOf, walkPoints, walksOf} from '../../web/algorithms/weiler-atherton/reader.js';

const program = process.env.CLIPDEMO_PROGRAM;
const W = [219, 164, 419, 314];

// The native program's --explain lines of one cycle: Esc goes on at every
// wait but the last, which it ends.
function explained(algorithm, args) {
  const r = spawnSync(program, ['--display=headless', '--explain', `--algorithm=${algorithm}`, ...args],
                      {cwd: path.dirname(program), input: '\x1b'.repeat(120), encoding: 'utf8'});
  assert.equal(r.status, 0, r.stderr);
  return r.stdout.trimEnd().split('\n');
}

// The picture a line comes before, read apart from the page's reader.
function pictureOfLine(line) {
  if (line.startsWith('polygon: ')) return 'polygon';
  if (/^(orientation|crossings|crossing \d+|touching \d+|no crossing): /.test(line)) return 'crossings';
  const walk = /^(walk \d+)[ :]/.exec(line);
  return walk ? walk[1] : 'pieces';
}

// One cycle's lines as the page takes them, in a cycle of the shape its
// key waits say, a picture after the lines of each: {cycle, raw}.
function cycleOf(lines, window = W) {
  const names = [...new Set(lines.map(pictureOfLine))], shape = {algorithm: wa.name, pictures: names, window}, cycle = newCycle(shape);
  assert.deepEqual(names.slice(0, 2), ['polygon', 'crossings']);
  assert.equal(names[names.length - 1], 'pieces');
  lines.forEach((line, i) => {
    const reading = read(line, shape, wa);
    assert.notEqual(reading.kind, 'output', `not read: ${line}`);
    take(cycle, reading);
    if (i === lines.length - 1 || pictureOfLine(lines[i + 1]) !== pictureOfLine(line)) addPicture(cycle, {number: cycle.frames.length + 1});
  });
  assert.equal(cycle.frames.length, names.length, 'a picture each');
  return {cycle, raw: lines};
}

// The named cases, as --case=list names them.
const caseNames = () => spawnSync(program, ['--algorithm=weiler-atherton', '--case=list'], {encoding: 'utf8'}).stdout
  .trimEnd().split('\n').map(l => l.split(/\s+/)[0]);

// The runs, a cycle each: seeds, seeds in a window of their own, the named cases.
const runs = () => [
  ...Array.from({length: 40}, (_, k) => [`seed ${k}`, [`--seed=${k}`], W]),
  ...Array.from({length: 3}, (_, k) => [`seed ${k + 3} in a window of its own`, [`--seed=${k + 3}`, '--window=100,50,300,400'], [100, 50, 300, 400]]),
  ...caseNames().map(name => [`case ${name}`, [`--case=${name}`], W]),
];

// A ring of points' texts, from its topmost-leftmost, so that two that go
// round alike compare equal.
function ring(texts) {
  const open = texts[0] === texts[texts.length - 1] ? texts.slice(0, -1) : texts;
  const key = t => t.split(',').map(Number), start = open.reduce((b, t, i) => {
    const [x, y] = key(t), [bx, by] = key(open[b]);
    return y < by || (y === by && x < bx) ? i : b;
  }, 0);
  return [...open.slice(start), ...open.slice(0, start)];
}

test('every line of Weiler–Atherton is read, its walks chain as the program took them, and each walk\'s outline is its piece',
     {skip: !program && 'no CLIPDEMO_PROGRAM'}, () => {
  const seen = new Set();
  for (const [what, args, window] of runs()) {
    const {cycle, raw} = cycleOf(explained('weiler-atherton', args), window);
    const crossings = crossingsOf(cycle), count = factOf(cycle, 'crossings');
    assert.equal(crossings.length, count.count, `${what}: the crossings counted`);
    assert.deepEqual(crossings.map(c => c.k), crossings.map((c, i) => i + 1), `${what}: the crossings numbered`);
    assert.deepEqual(edgesOf(cycle, 'crossings').map(e => e.j), edgesOf(cycle, 'crossings').map((e, i) => i + 1), `${what}: the points numbered by place`);
    assert.equal(!!factOf(cycle, 'no crossing'), !crossings.length, `${what}: no crossing said where there is none`);
    const {count: pieces, pieces: list} = piecesOf(cycle);
    assert.equal(list.length, pieces, `${what}: the pieces`);
    for (const walk of walksOf(cycle)) {
      const stretches = stretchesOf(cycle, walk), where = `${what}, ${walk}`;
      stretches.forEach((s, i) => {
        seen.add(s.kind + (s.corners.length ? ' with corners' : ''));
        const next = stretches[(i + 1) % stretches.length], from = crossings.find(c => c.k === s.from), to = crossings.find(c => c.k === s.to);
        assert.equal(s.to, next.from, `${where}, step ${s.j}: the next starts where it ends`);
        assert.equal(s.kind, i % 2 ? 'window' : 'polygon', `${where}, step ${s.j}: the polygon, then the window`);
        assert.deepEqual([from.entering, to.entering], s.kind === 'polygon' ? [true, false] : [false, true], `${where}, step ${s.j}: from and to`);
        assert.deepEqual([s.points[0].text, s.points[s.points.length - 1].text], [from.at.text, to.at.text], `${where}, step ${s.j}: its ends`);
        if (s.kind === 'window') assert.deepEqual(s.corners.map(c => c.text), s.points.slice(1, -1).map(p => p.text), `${where}: its corners`);
      });
      const closed = edgesOf(cycle, walk).filter(e => e.kind === 'closed');
      assert.equal(closed.length, 1, `${where}: closed once`);
      const piece = list.find(p => p.k === closed[0].piece);
      assert.deepEqual(ring(walkPoints(cycle, walk).map(p => p.text)), ring(piece.corners.map(c => c.text)), `${where}: its outline is piece ${piece.k}`);
    }
    for (const e of edgesOf(cycle, 'crossings')) seen.add(e.kind === 'touching' ? 'touching' : e.entering ? 'entering' : 'leaving');
    if (factOf(cycle, 'no crossing')) seen.add(factOf(cycle, 'no crossing').what);
    if (factOf(cycle, 'orientation').reversed) seen.add('reversed');
    if (raw.some(l => / at the (top|bottom) (left|right) corner: /.test(l))) seen.add('at a corner');
  }
  for (const kind of ['entering', 'leaving', 'touching', 'polygon', 'window', 'window with corners', 'polygon inside window',
                      'window inside polygon', 'apart', 'reversed', 'at a corner']) {
    assert.ok(seen.has(kind), `no ${kind}`);
  }
});

test('its lines as fields, and lines of other forms', () => {
  const shape = {algorithm: wa.name, pictures: ['polygon', 'crossings', 'walk 1', 'pieces'], window: W};
  const cases = [
    ['crossing 2: 250,164 on the top side: leaving: corner 3', {kind: 'crossing', k: 2, at: '250,164', place: {text: 'on the top side', side: 'top'}, entering: false, on: {what: 'corner', number: 3}}],
    ['crossing 1: 219,164 at the top left corner: entering: edge 1', {kind: 'crossing', k: 1, at: '219,164', place: {text: 'at the top left corner', corner: 'top left'}, entering: true, on: {what: 'edge', number: 1}}],
    ['touching 1: 350,314 on the bottom side: corner 2', {kind: 'touching', k: 1, at: '350,314', place: {text: 'on the bottom side', side: 'bottom'}, on: {what: 'corner', number: 2}}],
  ];
  for (const [line, want] of cases) {
    const r = read(line, shape, wa);
    assert.equal(r.kind, 'edge', line);
    const {kind, k, at, place, entering, on, pass, j} = r.edge;
    assert.deepEqual({kind, k, at: at.text, place, entering, on}, {entering: undefined, ...want}, line);
    assert.deepEqual([pass, j], ['crossings', null], `${line}: numbered by its place`);
  }
  const along = read('walk 1 along the window: crossing 2 to crossing 1: 228.185181,164 419,164 419,314 219,172.752945: window corners: 419,164 419,314', shape, wa).edge;
  assert.deepEqual([along.pass, along.kind, along.from, along.to, along.points.length, along.corners.map(c => c.text)],
                   ['walk 1', 'window', 2, 1, 4, ['419,164', '419,314']]);
  assert.deepEqual(read('walk 1 along the window: crossing 2 to crossing 7: 290,314 250,314: window corners: none', shape, wa).edge.corners, []);
  assert.deepEqual(read('walk 1 along the polygon: crossing 1 to crossing 2: 290,164 290,314', shape, wa).edge.corners, []);
  assert.deepEqual(read('walk 1: closed: piece 2', shape, wa), {kind: 'edge', edge: {pass: 'walk 1', j: null, kind: 'closed', piece: 2, text: 'walk 1: closed: piece 2'}});
  assert.deepEqual(read('orientation: counterclockwise: reversed', shape, wa), {kind: 'fact', fact: {name: 'orientation', reversed: true}});
  assert.deepEqual(read('crossings: 0', shape, wa), {kind: 'fact', fact: {name: 'crossings', count: 0}});
  assert.deepEqual(read('no crossing: apart', shape, wa), {kind: 'fact', fact: {name: 'no crossing', what: 'apart'}});
  for (const line of ['polygon: 1,2 3,4 1,2', 'pieces: 2', 'piece 1: 1,2 3,4 5,6 1,2 (area 3)']) assert.equal(read(line, shape, wa).kind, 'trace', line);
  for (const line of ['crossing 1: 1,2 on the middle side: entering: edge 1', 'crossing 1: 1,2 on the top side: crossing: edge 1',
                      'crossing 1: 1,x on the top side: entering: edge 1', 'walk 2 along the polygon: crossing 1 to crossing 2: 1,2 3,4',
                      'walk 1 along the polygon: crossing 1 to crossing 2: 1,2', 'walk 1 along the window: crossing 1 to crossing 2: 1,2 3,4',
                      'walk 1 along the polygon: crossing 1 to crossing 2: 1,2 3,4: window corners: none', 'orientation: sideways',
                      'no crossing: far', 'crossings: many']) {
    assert.equal(read(line, shape, wa).kind, 'output', line);
  }
  // Before the walks, a cycle with no pieces' picture has no pieces' lines.
  assert.equal(read('pieces: 2', {...shape, pictures: ['polygon', 'crossings']}, wa).kind, 'lesson');
});

// What the lines say, read apart from the page's reader: each point's
// kind, each walk's points in order between its crossings and corners, and
// the count of pieces.
function truth(raw, window) {
  const kinds = [], walks = {};
  let pieces = null;
  const corner = text => {
    const [x, y] = text.split(',').map(Number);
    return `${y === window[1] ? 'top' : 'bottom'} ${x === window[0] ? 'left' : 'right'} corner`;
  };
  for (const line of raw) {
    let m;
    if ((m = /^crossing \d+: \S+ .*: (entering|leaving): /.exec(line))) kinds.push(m[1]);
    if (/^touching \d+: /.test(line)) kinds.push('touching');
    if ((m = /^(walk \d+) along the (polygon|window): crossing (\d+) to crossing (\d+): [^:]+(?:: window corners: (.*))?$/.exec(line))) {
      const next = m[2] === 'polygon' ? [`crossing ${m[4]}`] : [...(m[5] === 'none' ? [] : m[5].split(' ').map(corner)), `crossing ${m[4]}`];
      (walks[m[1]] = walks[m[1]] || []).push(...next);
    }
    if ((m = /^pieces: (\d+)$/.exec(line))) pieces = Number(m[1]);
  }
  return {kinds, walks, pieces};
}

test('at every question the right answer is the program\'s', {skip: !program && 'no CLIPDEMO_PROGRAM'}, () => {
  const asked = new Set();
  for (const [what, args, window] of runs()) {
    const {cycle, raw} = cycleOf(explained('weiler-atherton', args), window), {asking} = wa, want = truth(raw, window);
    let answers = {};
    const got = {kinds: [], walks: {}, pieces: null};
    for (let open; (open = firstOpen(predictSteps(steps(cycle, true), cycle, answers, asking), answers)) >= 0;) {
      const step = predictSteps(steps(cycle, true), cycle, answers, asking)[open], q = step.ask, where = `${what}: ${questionOf(step)}`;
      if (q.kind === 'number') got.pieces = q.right;
      else if (q.pass === 'crossings') got.kinds.push(q.right);
      else (got.walks[q.pass] = got.walks[q.pass] || []).push(q.right);
      assert.ok(judge(step, q.right).correct, `${where}: right`);
      if (q.kind === 'choice') {
        assert.ok(q.answers.some(a => a.value === q.right), `${where}: the right answer is one to choose`);
        const other = q.answers.find(a => a.value !== q.right);
        assert.ok(!judge(step, other.value).correct && judge(step, 'crossing 0') === null, `${where}: not right`);
      }
      asked.add(`${q.categories[0]}`);
      answers = {...answers, [questionOf(step)]: judge(step, q.right)};
    }
    assert.deepEqual(got, want, `${what}: the questions' right answers`);
    const s = score(Object.values(answers), asking);
    assert.equal(s.right, s.of, `${what}: all right`);
  }
  for (const category of wa.asking.CATEGORIES) assert.ok(asked.has(category), `no question of ${category}`);
});

// The U, as --explain writes it, and Sutherland–Hodgman's lesson of it.
const U = ['polygon: 250,120 290,120 290,340 350,340 350,120 390,120 390,380 250,380 250,120', 'orientation: clockwise', 'crossings: 8',
  'crossing 1: 290,164 on the top side: entering: edge 2', 'crossing 2: 290,314 on the bottom side: leaving: edge 2',
  'crossing 3: 350,314 on the bottom side: entering: edge 4', 'crossing 4: 350,164 on the top side: leaving: edge 4',
  'crossing 5: 390,164 on the top side: entering: edge 6', 'crossing 6: 390,314 on the bottom side: leaving: edge 6',
  'crossing 7: 250,314 on the bottom side: entering: edge 8', 'crossing 8: 250,164 on the top side: leaving: edge 8',
  'walk 1 along the polygon: crossing 1 to crossing 2: 290,164 290,314',
  'walk 1 along the window: crossing 2 to crossing 7: 290,314 250,314: window corners: none',
  'walk 1 along the polygon: crossing 7 to crossing 8: 250,314 250,164',
  'walk 1 along the window: crossing 8 to crossing 1: 250,164 290,164: window corners: none', 'walk 1: closed: piece 1',
  'walk 2 along the polygon: crossing 3 to crossing 4: 350,314 350,164',
  'walk 2 along the window: crossing 4 to crossing 5: 350,164 390,164: window corners: none',
  'walk 2 along the polygon: crossing 5 to crossing 6: 390,164 390,314',
  'walk 2 along the window: crossing 6 to crossing 3: 390,314 350,314: window corners: none', 'walk 2: closed: piece 2',
  'pieces: 2', 'piece 1: 250,164 290,164 290,314 250,314 250,164 (area 6000)', 'piece 2: 350,164 390,164 390,314 350,314 350,164 (area 6000)'];
// A walk that takes the window's corners, and one with no crossing.
const CORNERED = ['polygon: 118,82 203,188 288,107 373,19 458,106 543,195 628,151 543,305 458,426 373,350 288,339 203,411 118,82',
  'orientation: clockwise', 'crossings: 2', 'crossing 1: 219,172.752945 on the left side: entering: edge 2',
  'crossing 2: 228.185181,164 on the top side: leaving: edge 2',
  'walk 1 along the polygon: crossing 1 to crossing 2: 219,172.752945 228.185181,164',
  'walk 1 along the window: crossing 2 to crossing 1: 228.185181,164 419,164 419,314 219,314 219,172.752945: window corners: 419,164 419,314 219,314',
  'walk 1: closed: piece 1', 'pieces: 1', 'piece 1: 228.185181,164 419,164 419,314 219,314 219,172.752945 228.185181,164 (area 29959.8008)'];
const AROUND = ['polygon: 100,100 540,100 540,400 100,400 100,100', 'orientation: clockwise', 'crossings: 0', 'no crossing: window inside polygon',
  'pieces: 1', 'piece 1: 219,164 419,164 419,314 219,314 219,164 (area 30000)'];

test('its words', () => {
  const u = cycleOf(U).cycle, c = cycleOf(CORNERED).cycle, around = cycleOf(AROUND).cycle;
  const [first, , , , , , , last] = edgesOf(u, 'crossings'), [along, turn, , , close] = edgesOf(u, 'walk 1'), [, cornered] = edgesOf(c, 'walk 1');
  const ask = (cycle, e, k = 0) => predictSteps(steps(cycle, true), cycle, {}, wa.asking).filter(s => s.edge === e)[k];
  const cases = [
    [wa.pictureCaption(0, u, 'Window coordinates'), 'Picture 1 of 5: the polygon of 8 corners and the window. Window coordinates.'],
    [wa.pictureCaption(2, u, 'Walk 1 from crossing 1: 4 crossings, 0 window corners: piece 1'), 'Picture 3 of 5, walk 1: Walk 1 from crossing 1: 4 crossings, 0 window corners: piece 1.'],
    [wa.explainedCaption(1, u, W), ['Picture 2 of 5. 8 crossings: 4 entering (1, 3, 5 and 7), 4 leaving (2, 4, 6 and 8).',
      'The polygon runs clockwise on the screen, so it is walked from its first corner on, and the crossings are numbered along it.']],
    [wa.explainedCaption(2, u, W), ['Picture 3 of 5. Walk 1 closes piece 1.', 'It starts at crossing 1, the first entering crossing no walk has taken, and follows ' +
      'the polygon to crossing 2, the window clockwise to crossing 7, the polygon to crossing 8 and the window clockwise to crossing 1: back at crossing 1, its outline is piece 1.']],
    [wa.explainedCaption(2, c, W)[1].split(', and follows ')[1], 'the polygon to crossing 2 and the window clockwise to crossing 1, taking the top right corner (419,164), ' +
      'the bottom right corner (419,314) and the bottom left corner (219,314): back at crossing 1, its outline is piece 1.'],
    [wa.explainedCaption(4, u, W), ['Picture 5 of 5. 2 pieces: piece 1 of area 6000 and piece 2 of area 6000.',
      'Each is filled in its own colour, beside the polygon as given, dashed.']],
    [wa.explainedCaption(1, around, W), ['Picture 2 of 3. No crossing.', 'The polygon runs clockwise on the screen, so it is walked from its first corner on. ' +
      'No crossing: the window lies inside the polygon, so the window itself is the one piece.']],
    [wa.edgeCaption(first, u, W), ['Crossing 1, at (290,164) on the top side, on edge 2, between corners 2 and 3: it is entering.',
      'Along the polygon its outline passes from outside the window to inside here: a walk starts at an entering crossing.']],
    [wa.edgeCaption(last, u, W)[0], 'Crossing 8, at (250,164) on the top side, on edge 8, between corners 8 and 1: it is leaving.'],
    [wa.edgeCaption(along, u, W), ['Walk 1, step 1 of 5: along the polygon from crossing 1 (entering, at (290,164)) to crossing 2 (leaving, at (290,314)).',
      'The walk follows the polygon to the next crossing, where the polygon leaves the window.']],
    [wa.edgeCaption(turn, u, W), ['Walk 1, step 2 of 5: along the window, clockwise, from crossing 2 to crossing 7 (entering, at (250,314)).',
      'At crossing 2 the polygon leaves, so the walk turns along the window\'s outline to the next entering crossing; no corner of the window lies on the way.']],
    [wa.edgeCaption(cornered, c, W), ['Walk 1, step 2 of 3: along the window, clockwise, from crossing 2 to crossing 1 (entering, at (219,172.8)), taking the top right corner (419,164), ' +
      'the bottom right corner (419,314) and the bottom left corner (219,314).', 'At crossing 2 the polygon leaves, so the walk turns along the window\'s outline to the next ' +
      'entering crossing, the one where the walk started; the window\'s corners on the way are corners of the piece.']],
    [wa.edgeCaption(close, u, W), ['Walk 1, step 5 of 5: closed, piece 1.', 'Back at crossing 1, where it started, the walk closes: its outline is piece 1.']],
    [wa.edgeWhere(last, u), 'Crossings, point 8 of 8'],
    [wa.edgeTitle(turn), 'Walk 1, step 2: along the window from crossing 2 to crossing 7'],
    [JSON.stringify(wa.soFar(c, cornered, true).corners.map(p => [p.text, p.kind, p.added])), JSON.stringify([['219,172.752945', 'new', false],
      ['228.185181,164', 'new', false], ['419,164', 'window', true], ['419,314', 'window', true], ['219,314', 'window', true], ['219,172.752945', 'new', true]])],
    [JSON.stringify(wa.traceCorners(U[U.length - 1], u).map(p => `${p.text} ${p.kind || ''}`)), JSON.stringify(['350,164 new', '390,164 new', '390,314 new', '350,314 new', 'area 6000 '])],
    [JSON.stringify(wa.edgeTable(edgesOf(c, 'walk 1')).rows), JSON.stringify([['1', 'polygon', '1', '2', 'none'],
      ['2', 'window', '2', '1', '419,164  419,314  219,314'], ['3', 'closed', '', '', 'piece 1']])],
    [JSON.stringify(wa.edgeTable(edgesOf(u, 'crossings')).rows.slice(0, 2)), JSON.stringify([['1', '290,164', 'top', 'edge 2', 'entering'],
      ['2', '290,314', 'bottom', 'edge 2', 'leaving']])],
    [wa.handoutSaid(4, u), 'Piece 1, area 6000: 250,164  290,164  290,314  250,314. Piece 2, area 6000: 350,164  390,164  390,314  350,314.'],
    [wa.clipperInput(W, u).text, `window: 219,164,419,314\n${U[0]}\n`],
    [wa.verdictPicture('piece 2', u), 'walk 2'],
    [wa.verdictPicture('piece 1', around), 'pieces'],
    [wa.failureSaid({reason: 'unreadable', pass: 'piece 2', corner: '1,x'}), 'your program wrote a piece: line for piece 2 that does not read: "1,x" is not a corner X,Y'],
    [wa.asking.asked(ask(u, first), W, u), 'Point 1 where the polygon\'s outline meets the window\'s, at (290,164) on the top side, on edge 2, between corners 2 and 3: entering, leaving or touching?'],
    [wa.asking.asked(ask(c, cornered, 1), W, c), 'Walk 1, at the window\'s top right corner (419,164), going on along the window\'s outline, clockwise: which point comes next, a crossing or a corner of the window?'],
    [wa.asking.verdict(ask(c, cornered, 1), judge(ask(c, cornered, 1), 'crossing 1'), c), 'Not right: you said crossing 1 (entering, at (219,172.8)), but from a corner of the window the walk goes on ' +
      'clockwise along the window\'s outline, and the window\'s bottom right corner (419,314) comes next, a corner of the piece.'],
    [wa.asking.verdict(ask(u, first), judge(ask(u, first), 'touching'), u), 'Not right: you said touching, but the polygon passes from outside the window to inside here: this crossing is entering.'],
    [wa.asking.heard(ask(u, along)), 'The answers: 1, crossing 1 (entering); 2, crossing 2 (leaving); 3, crossing 3 (entering); 4, crossing 4 (leaving); ' +
      '5, crossing 5 (entering); 6, crossing 6 (leaving); 7, crossing 7 (entering); 8, crossing 8 (leaving); 9, top left corner; ' +
      'and by their buttons, top right corner; bottom right corner; bottom left corner. Press 1 to 9.'],
  ];
  for (const [got, want] of cases) assert.deepEqual(got, want);
  const count = predictSteps(steps(u, true), u, {}, wa.asking).find(s => s.ask && s.ask.kind === 'number');
  assert.equal(wa.asking.verdict(count, judge(count, 3), u), 'Not right: you said 3; the clip has 2 pieces. Each walk closed one: walk 1 piece 1, walk 2 piece 2, as the pieces line lists them.');
  const none = predictSteps(steps(around, true), around, {}, wa.asking).find(s => s.ask && s.ask.kind === 'number');
  assert.equal(wa.asking.verdict(none, judge(none, 1), around), 'Right: the clip has 1 piece. No crossing: the window lies inside the polygon, so the window itself is the one piece.');
  assert.equal(count.frame, 3, 'the count asked over the last walk\'s picture');
  assert.deepEqual([wa.decidingLines(first), wa.decidingLines(along), wa.decidingLines(turn), wa.decidingLines(close)], [[1], [4], [5, 6], [7]]);
  assert.equal(wa.mistakeSaid({name: 'a mistake of later'}), null);
});

test('beside Sutherland–Hodgman: what each returns', () => {
  const u = cycleOf(U).cycle, sides = {algorithm: sh.name, pictures: ['polygon', ...SIDES], window: W};
  const shCycle = (last, lesson) => {
    const cycle = newCycle(sides);
    cycle.lines.push(U[0], 'top: 1,2', 'right: 1,2', 'bottom: 1,2', last);
    for (const line of lesson) cycle.lesson = takeLesson(cycle.lesson, line);
    return cycle;
  };
  const cases = [
    [shCycle('left: 290,164 290,314 350,314 350,164 390,164 390,314 250,314 250,164 290,164', ['pieces: 2', 'bridges: 290,314 350,314']),
     u, 'Sutherland–Hodgman returns one polygon joined by a bridge along the bottom side; Weiler–Atherton returns two pieces of 6000 each.'],
    [shCycle('left: 219,164 419,164 419,314 219,314 219,164', ['pieces: 1', 'bridges: none']), cycleOf(AROUND).cycle,
     'Sutherland–Hodgman returns one polygon with no bridge; Weiler–Atherton returns one piece of area 30000.'],
    [shCycle('left: 1,2 3,4 5,6 1,2', ['pieces: 3', 'bridges: 290,314 320,314; 350,164 360,164']), u,
     'Sutherland–Hodgman returns one polygon joined by two bridges, along the bottom and top sides; Weiler–Atherton returns two pieces of 6000 each.'],
    [shCycle('left:', ['pieces: 0', 'bridges: none']), cycleOf(['polygon: 1,1 2,1 2,2 1,1', 'crossings: 0', 'no crossing: apart', 'pieces: 0']).cycle,
     'Sutherland–Hodgman returns no polygon; Weiler–Atherton returns no piece.'],
  ];
  for (const [s, w, want] of cases) {
    assert.equal(sh.beside([{algorithm: sh, cycle: s}, {algorithm: wa, cycle: w}]), want);
    assert.equal(wa.beside([{algorithm: wa, cycle: w}, {algorithm: sh, cycle: s}]), want.slice(0, -1).split('; ').reverse().join('; ') + '.', 'the other way round');
  }
});
