// Check my answer's words: the input for a student's clipper, the
// module's verdicts read into their parts (the reports are the module's
// own, as clipdemo_check_answer wrote them for the polygon of docs/checking.md), and
// the sentences said of them.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {announcement, clipperInput, headline, readVerdict} from '../../web/model/verdict.js';

const POLYGON = 'polygon: 200,100 300,200 250,164 200,250 120,250 120,100 200,100';

// The closing edge left out: a side that differs and a named mistake.
const CLOSING = `differs
shown: the right side differs.
  window: 219,164,419,314
  polygon: 200,100 300,200 250,164 200,250 120,250 120,100 200,100
  yours:     right: 300,200 250,164 200,250 120,250 120,164 300,200
  reference: right: 300,200 250,164 200,250 120,250 120,164 264,164 300,200
  the first corner that differs: yours 300,200, the reference's 264,164
  the reference's edges around it:
    right edge 5: 120,250 120,164: inside: 120,164
    right edge 6: 120,164 264,164: inside: 264,164
  Your program leaves out the closing edge, from the last corner back to the first: a polygon's last corner joins its first.
`;

// A corner off by more than 0.01, no mistake named.
const OFF = `differs
shown: the left side differs.
  window: 219,164,419,314
  polygon: 200,100 300,200 250,164 200,250 120,250 120,100 200,100
  yours:     left: 264,164 300,200 250,164 219,217.4 219,164
  reference: left: 264,164 300,200 250,164 219,217.32 219,164 264,164
  the first corner that differs: yours 219,217.4, the reference's 219,217.32
  the reference's edges around it:
    left edge 2: 300,200 250,164: inside: 300,200
    left edge 3: 250,164 200,250: leaves: 250,164 219,217.32
    left edge 4: 200,250 120,250: outside: nothing
`;

// Lines that do not read: no side, what the program wrote escaped.
const UNREAD = `differs
shown: your program wrote no line for the side left (lines top:, right:, bottom:, left:).
  window: 219,164,419,314
  polygon: 200,100 300,200 250,164 200,250 120,250 120,100 200,100
  it wrote: "top: 264,164\\nright: 1,2\\nbottom: 3,4\\n"
`;

test('the input: the two lines --check writes, from what the program said', () => {
  assert.deepEqual(clipperInput([219, 164, 419, 314], POLYGON), {
    window: '219,164,419,314',
    corners: '200,100 300,200 250,164 200,250 120,250 120,100 200,100',
    text: `window: 219,164,419,314\n${POLYGON}\n`,
  });
  // Before the program has said the window, or before the cycle's polygon.
  assert.equal(clipperInput(null, POLYGON), null);
  assert.equal(clipperInput([219, 164, 419, 314], undefined), null);
  assert.equal(clipperInput([219, 164, 419, 314], 'top: 1,2 3,4 1,2'), null);
});

test('a report read into its parts, the input it repeats left out', () => {
  const cases = [
    ['the closing edge left out', CLOSING, {
      what: 'the right side differs', side: 'right',
      yours: 'right: 300,200 250,164 200,250 120,250 120,164 300,200',
      reference: 'right: 300,200 250,164 200,250 120,250 120,164 264,164 300,200',
      first: {yours: '300,200', reference: '264,164'},
      around: ['right edge 5: 120,250 120,164: inside: 120,164', 'right edge 6: 120,164 264,164: inside: 264,164'],
      sentence: "Your program leaves out the closing edge, from the last corner back to the first: a polygon's last corner joins its first.",
      wrote: null, rest: [],
    }],
    ['a corner off, no mistake named', OFF, {
      what: 'the left side differs', side: 'left',
      yours: 'left: 264,164 300,200 250,164 219,217.4 219,164',
      reference: 'left: 264,164 300,200 250,164 219,217.32 219,164 264,164',
      first: {yours: '219,217.4', reference: '219,217.32'},
      around: ['left edge 2: 300,200 250,164: inside: 300,200', 'left edge 3: 250,164 200,250: leaves: 250,164 219,217.32',
               'left edge 4: 200,250 120,250: outside: nothing'],
      sentence: null, wrote: null, rest: [],
    }],
    ['lines that do not read', UNREAD, {
      what: 'your program wrote no line for the side left (lines top:, right:, bottom:, left:)', side: null,
      yours: null, reference: null, first: null, around: [], sentence: null,
      wrote: '"top: 264,164\\nright: 1,2\\nbottom: 3,4\\n"', rest: [],
    }],
  ];
  for (const [name, text, parts] of cases) assert.deepEqual(readVerdict(text), {kind: 'differs', ...parts}, name);
});

test('the other verdicts, and a line the page does not know kept', () => {
  assert.deepEqual(readVerdict('agrees\n'), {kind: 'agrees'});
  assert.deepEqual(readVerdict('refused\nthe window "x" is not X1,Y1,X2,Y2\n'), {kind: 'refused', why: 'the window "x" is not X1,Y1,X2,Y2'});
  assert.deepEqual(readVerdict(null), {kind: 'gone'});
  // After the mistake's sentence: shown as it is, the sentence kept.
  const more = readVerdict(CLOSING + '  a line of a later report\n');
  assert.deepEqual(more.rest, ['a line of a later report']);
  assert.equal(more.sentence, readVerdict(CLOSING).sentence);
});

test('the headline and what the live region says, by verdict and rule', () => {
  const cases = [
    [readVerdict('agrees\n'), false, 'Your answer agrees with the reference, by the textbook rule (real numbers, within 0.01).',
     'Your answer agrees with the reference, by the textbook rule (real numbers, within 0.01).'],
    [readVerdict('agrees\n'), true, "Your answer agrees with the reference, by this program's own rule, to the bit.",
     "Your answer agrees with the reference, by this program's own rule, to the bit."],
    [readVerdict(CLOSING), false, 'The right side differs.',
     "Your answer differs: the right side differs. The first corner that differs: yours 300,200, the reference's 264,164. " +
     "Your program leaves out the closing edge, from the last corner back to the first: a polygon's last corner joins its first."],
    [readVerdict(UNREAD), false, 'Your program wrote no line for the side left (lines top:, right:, bottom:, left:).',
     'Your answer differs: your program wrote no line for the side left (lines top:, right:, bottom:, left:).'],
    [readVerdict(null), false, 'The program has ended: start it again to check an answer.',
     'The program has ended: start it again to check an answer.'],
  ];
  for (const [v, exact, head, said] of cases) {
    assert.equal(headline(v, exact), head);
    assert.equal(announcement(v, exact), said);
  }
});
