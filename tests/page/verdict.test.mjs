// Check my answer's words: the input for a student's clipper, the
// module's verdicts read from their fields (those clipdemo_check_answer
// gives for the polygon of docs/checking.md: the closing edge left out, a
// corner off, lines that do not read), and the sentences the page makes of
// them with Sutherland–Hodgman's words.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {announcement, clipperInput, firstSaid, headline, linesOf, mistakeSentence, quoted, readVerdict} from '../../web/model/verdict.js';
import {sutherlandHodgman as sh} from '../../web/algorithms/sutherland-hodgman/algorithm.js';
import {ALGORITHMS} from '../../web/algorithms/algorithms.js';
import {ON_THE_PAGE} from '../../web/algorithms/sutherland-hodgman/mistakes.js';

const POLYGON = 'polygon: 200,100 300,200 250,164 200,250 120,250 120,100 200,100';
const CASE = {name: 'shown', agrees: false, window: [219, 164, 419, 314],
              polygon: ['200,100', '300,200', '250,164', '200,250', '120,250', '120,100', '200,100']};
const none = {failure: null, wrote: null, side: null, yours: null, reference: null, first_difference: null, mistake: null, reference_edges: []};

// The closing edge left out: a side that differs and a named mistake.
const CLOSING = {...CASE, ...none, side: 'right',
  yours: ['300,200', '250,164', '200,250', '120,250', '120,164', '300,200'],
  reference: ['300,200', '250,164', '200,250', '120,250', '120,164', '264,164', '300,200'],
  first_difference: {index: 6, yours: '300,200', reference: '264,164'},
  mistake: {name: 'no-closing-edge'},
  reference_edges: ['right edge 5: 120,250 120,164: inside: 120,164', 'right edge 6: 120,164 264,164: inside: 264,164']};

// A corner off by more than 0.01, no mistake named.
const OFF = {...CASE, ...none, side: 'left',
  yours: ['264,164', '300,200', '250,164', '219,217.4', '219,164'],
  reference: ['264,164', '300,200', '250,164', '219,217.32', '219,164', '264,164'],
  first_difference: {index: 4, yours: '219,217.4', reference: '219,217.32'},
  reference_edges: ['left edge 2: 300,200 250,164: inside: 300,200', 'left edge 3: 250,164 200,250: leaves: 250,164 219,217.32',
                    'left edge 4: 200,250 120,250: outside: nothing']};

// Lines that do not read: no side, what the program wrote.
const UNREAD = {...CASE, ...none, failure: {reason: 'missing', side: null, sides: ['left'], corner: null, said: null},
  wrote: 'top: 264,164\nright: 1,2\nbottom: 3,4\n'};

const read = v => readVerdict(JSON.stringify(v), sh);
const SENTENCE = "Your program leaves out the closing edge, from the last corner back to the first: a polygon's last corner joins its first.";

test('the input: the two lines --check writes, from what the program said', () => {
  assert.deepEqual(clipperInput([219, 164, 419, 314], POLYGON), {
    window: '219,164,419,314',
    given: '200,100 300,200 250,164 200,250 120,250 120,100 200,100',
    text: `window: 219,164,419,314\n${POLYGON}\n`,
  });
  // Before the program has said the window, or before the cycle's polygon.
  assert.equal(clipperInput(null, POLYGON), null);
  assert.equal(clipperInput([219, 164, 419, 314], undefined), null);
  assert.equal(clipperInput([219, 164, 419, 314], 'polygon:'), null);
});

test('a verdict read from its fields', () => {
  const closing = read(CLOSING);
  assert.deepEqual({...closing, around: null, madeBy: null}, {
    kind: 'differs', pass: 'right', failure: null, wrote: null, yours: CLOSING.yours, reference: CLOSING.reference,
    first: {index: 6, yours: '300,200', reference: '264,164'}, mistake: {name: 'no-closing-edge', order: null, side: null},
    around: null, madeBy: null});
  // The edge that made the first corner that differs: the second of the
  // lines around it, or the only one.
  assert.equal(closing.madeBy, closing.around[1]);
  assert.equal(read({...CLOSING, reference_edges: [CLOSING.reference_edges[1]]}).madeBy.edge.j, 6);
  assert.equal(read({...CLOSING, reference_edges: []}).madeBy, null);
  assert.deepEqual(closing.around.map(l => [l.text, l.edge.pass, l.edge.j, l.edge.branch]),
                   [[CLOSING.reference_edges[0], 'right', 5, 'inside'], [CLOSING.reference_edges[1], 'right', 6, 'inside']],
                   'the reference\'s edges read by the algorithm\'s reader');
  assert.deepEqual(read(UNREAD).failure, {reason: 'missing', pass: null, passes: ['left'], corner: null, said: null});
  assert.deepEqual(read({...UNREAD, later: {a: 1}, first_difference: {index: null, yours: null, reference: '1,2', more: 3}}).first,
                   {index: null, yours: null, reference: '1,2'}, 'fields the page does not know');
  const bare = read({agrees: false, side: 'top'});
  assert.deepEqual([bare.pass, bare.yours, bare.first, bare.mistake, bare.around], ['top', null, null, null, []], 'fields missing');
  assert.deepEqual(read({...OFF, reference_edges: ['not an edge']}).around, [{text: 'not an edge', edge: null}]);
  assert.deepEqual(read({...CASE, agrees: true}), {kind: 'agrees'});
  assert.deepEqual(read({refused: 'window'}), {kind: 'refused', what: 'window', limit: null, read: null});
  assert.deepEqual(read({refused: 'answer', limit: 262144, read: 1048576}), {kind: 'refused', what: 'answer', limit: 262144, read: 1048576});
  assert.deepEqual(read({refused: 'answer', limit: 1e308, read: -1}), {kind: 'refused', what: 'answer', limit: null, read: null},
                   'sizes that are none');
  assert.deepEqual(readVerdict(null, sh), {kind: 'gone'});
  for (const text of ['agrees\n', '', '3', 'null']) assert.deepEqual(readVerdict(text, sh), {kind: 'unread'}, JSON.stringify(text));
});

test('the parts said of a verdict that differs', () => {
  const cases = [
    ['the closing edge left out', CLOSING, SENTENCE, "The first corner that differs: yours 300,200, the reference's 264,164.",
     ['yours:     right: 300,200 250,164 200,250 120,250 120,164 300,200',
      'reference: right: 300,200 250,164 200,250 120,250 120,164 264,164 300,200']],
    ['a corner off, no mistake named', OFF, null, "The first corner that differs: yours 219,217.4, the reference's 219,217.32.",
     ['yours:     left: 264,164 300,200 250,164 219,217.4 219,164', 'reference: left: 264,164 300,200 250,164 219,217.32 219,164 264,164']],
    ['lines that do not read', UNREAD, null, null, ['it wrote:  "top: 264,164\\nright: 1,2\\nbottom: 3,4\\n"']],
    ['a side with no corner of the student\'s', {...OFF, yours: [], first_difference: {index: 1, yours: null, reference: '264,164'}}, null,
     "The first corner that differs: yours no corner, the reference's 264,164.",
     ['yours:     left:', 'reference: left: 264,164 300,200 250,164 219,217.32 219,164 264,164']],
    ['the sides in another order', {...OFF, mistake: {name: 'side-order', order: ['right', 'top', 'bottom', 'left']}},
     'Your program takes the sides in another order, right, top, bottom, left: top, right, bottom, left is the order, each side clipping what the one before left.',
     "The first corner that differs: yours 219,217.4, the reference's 219,217.32.", null],
  ];
  for (const [what, fields, sentence, first, lines] of cases) {
    const v = read(fields);
    assert.equal(mistakeSentence(v, sh), sentence, what);
    assert.equal(firstSaid(v, sh), first, what);
    if (lines) assert.deepEqual(linesOf(v), lines, what);
  }
});

test('the headline and what the live region says, by verdict and rule', () => {
  const cases = [
    [read({agrees: true}), false, 'Your answer agrees with the reference, by the textbook rule (real numbers, within 0.01).',
     'Your answer agrees with the reference, by the textbook rule (real numbers, within 0.01).'],
    [read({agrees: true}), true, "Your answer agrees with the reference, by this program's own rule, to the bit.",
     "Your answer agrees with the reference, by this program's own rule, to the bit."],
    [read(CLOSING), false, 'The right side differs.',
     "Your answer differs: the right side differs. The first corner that differs: yours 300,200, the reference's 264,164. " + SENTENCE],
    [read(UNREAD), false, 'Your program wrote no line for the side left (lines top:, right:, bottom:, left:).',
     'Your answer differs: your program wrote no line for the side left (lines top:, right:, bottom:, left:).'],
    [read({refused: 'polygon'}), false, 'The page could not check this answer: the polygon does not read.',
     'The page could not check this answer: the polygon does not read.'],
    [read({refused: 'answer', limit: 262144, read: 1048576}), false,
     "Your answer is longer than the page judges, 256 KB, so that a check stays within a click: it is not checked. --check reads 1 MB of a program's output.",
     "Your answer is longer than the page judges, 256 KB, so that a check stays within a click: it is not checked. --check reads 1 MB of a program's output."],
    [read({refused: 'answer', limit: 1000}), false, 'Your answer is longer than the page judges, 1000 bytes, so that a check stays within a click: it is not checked.',
     'Your answer is longer than the page judges, 1000 bytes, so that a check stays within a click: it is not checked.'],
    [readVerdict(null, sh), false, 'The program has ended: start it again to check an answer.',
     'The program has ended: start it again to check an answer.'],
  ];
  for (const [v, exact, head, said] of cases) {
    assert.equal(headline(v, exact, sh), head);
    assert.equal(announcement(v, exact, sh), said);
  }
});

// --check's reports of the native program, as text and as JSON, for each
// faulty clipper of each algorithm (their files in CLIPDEMO_CHECKS, NAME.txt
// and NAME.json, as page_parts_test.sh writes them): the page says of the
// JSON's fields, in the words of the algorithm it names, what the text
// says. Bytes that are no UTF-8 come in the JSON as U+FFFD, which the text
// shows in hex: a case with one is left out.
const checks = process.env.CLIPDEMO_CHECKS;

test('the page says of the verdict\'s fields what --check says', {skip: !checks && 'no CLIPDEMO_CHECKS'}, () => {
  const runs = fs.readdirSync(checks).filter(f => f.endsWith('.json')).map(f => f.slice(0, -'.json'.length));
  assert.ok(runs.length >= 8, `runs: ${runs}`);
  const said = new Set();
  for (const run of runs) {
    const text = fs.readFileSync(path.join(checks, run + '.txt'), 'utf8').split('\n');
    const report = JSON.parse(fs.readFileSync(path.join(checks, run + '.json'), 'utf8')), algorithm = ALGORITHMS[report.algorithm];
    const cases = report.cases.filter(c => !c.agrees);
    assert.ok(cases.length, `${run}: no case differs`);
    const unreadable = c => JSON.stringify(c).includes('\ufffd');
    // The first case that differs, in full.
    const v = readVerdict(JSON.stringify(cases[0]), algorithm), first = cases[0];
    assert.equal(`${first.name}: ${headline(v, false, algorithm).replace(/^./, ch => ch.toLowerCase())}`, text[0], `${run}: the headline`);
    const shown = text.slice(1).filter(l => /^ {2}\S/.test(l)).map(l => l.trim());
    const around = text.slice(text.findIndex(l => /^ {2}the reference's .*:$/.test(l)) + 1).filter(l => l.startsWith('    ')).map(l => l.trim());
    if (v.kind === 'differs' && !v.failure) {
      assert.deepEqual(linesOf(v), shown.filter(l => /^(yours|reference):/.test(l)), `${run}: the lines`);
      assert.equal(firstSaid(v, algorithm), `T${shown.find(l => /^the first \S+ that differs/.test(l)).slice(1)}.`, `${run}: the first corner`);
      assert.deepEqual(v.around.map(l => l.text), around, `${run}: the reference's edges`);
      // The reference's steps of the pass that differs; of a pass that is
      // no picture (Weiler–Atherton's piece), of the one that shows it.
      const passes = new Set(v.around.map(l => l.edge && l.edge.pass));
      assert.ok(v.around.every(l => l.edge) && passes.size === 1 && (passes.has(v.pass) || !!algorithm.verdictPicture),
                `${run}: the reference's edges read as the side's`);
    }
    const sentence = mistakeSentence(v, algorithm);
    if (sentence) said.add(algorithm === sh ? v.mistake.name : `${algorithm.name} ${v.mistake.name}`);
    // --check's own words, but where it points to --explain.
    const onThePage = text => text && text.replace(ON_THE_PAGE[1], ON_THE_PAGE[0]);
    assert.equal(onThePage(sentence), shown.find(l => /^(Your|When|Every) /.test(l)) || null, `${run}: the mistake's sentence`);
    if (v.wrote && !unreadable(first)) assert.ok(shown.includes(`it wrote: ${quoted(v.wrote)}`), `${run}: what it wrote`);
    // Each further case the text lists (up to the lines of the whole check:
    // the mistake named, the line to hand in): what differs, as the page
    // says it.
    const after = text.slice(text.indexOf('further failing cases:') + 1);
    const further = after.slice(0, after.findIndex(l => !l.startsWith('  '))).filter(l => !/^ {2}and \d+ more$/.test(l));
    for (const line of text.includes('further failing cases:') ? further : []) {
      const c = cases.find(c => line.startsWith(`  ${c.name}: `));
      assert.ok(c, `${run}: no case for ${line}`);
      if (unreadable(c)) continue;
      const w = readVerdict(JSON.stringify(c), algorithm);
      assert.ok(line.startsWith(`  ${c.name}: ${announcement(w, false, algorithm).slice('Your answer differs: '.length).split('.')[0]}`), `${run}: ${line}`);
    }
  }
  for (const name of ['enter-order', 'no-closing-edge', 'from-original', 'other-coordinate', 'wrong-inside', 'side-order', 'textbook-rule',
                      'y-upward', 'strict-inside', 'side-reversed', 'integer-crossing', 'slope-inverted', 'touch-crosses',
                      'last-dropped', 'not-reset', 'other-direction', 'too-few-decimals',
                      'cohen-sutherland bits-swapped', 'cohen-sutherland strict-boundary', 'cohen-sutherland wrong-side', 'liang-barsky t-swapped',
                      'liang-barsky parallel-ignored', 'liang-barsky strict-boundary', 'liang-barsky textbook-rule',
                      'weiler-atherton window-backwards', 'weiler-atherton entering-swapped', 'weiler-atherton piece-not-closed',
                      'weiler-atherton window-corners-skipped', 'weiler-atherton textbook-rule']) {
    assert.ok(said.has(name), `no run names ${name}`);
  }
});
