// Cohen–Sutherland's questions for predicting: at each segment's first test
// the outcode of each of its ends, four bits typed or tapped, and at every
// test whether it accepts, rejects or clips the segment; the right answers
// the program's own outcodes and decisions; and the sentences: the
// questions, the verdicts with their reasons. Pure.
import {at} from '../line-clipping/narration.js';
import {numberOf} from '../line-clipping/reader.js';
import {CATEGORY_NAMES, OWN, THESE, UNIT, choiceVerdict, decisionQuestion, heardChoices, passScore} from '../line-clipping/asking.js';
import {BITS, codeSaid} from './narration.js';

export {CATEGORY_NAMES, OWN, THESE, UNIT, passScore};

export const STORE = 'clipdemo.predict.cohen-sutherland';
export const CATEGORIES = ['outcodes', 'accept', 'reject', 'clip'];

// The decisions as the answers name them, in the order of the keys 1 to 3.
const ANSWERS = [
  {value: 'accept', adds: 'both 0000: keep it'},
  {value: 'reject', adds: 'a bit in common: nothing of it'},
  {value: 'clip', adds: 'move an end outside to a side line'},
];
const ANSWER_OF = {accept: 'accept', reject: 'reject', move: 'clip'};

// Test e's questions: at the first test, each end's outcode; then its decision.
export function questionsOf(e) {
  const decision = decisionQuestion(e, ANSWERS, ANSWER_OF[e.decision], e.ends[0].point);
  if (e.j !== 1) return [decision];
  return [...e.ends.map((end, i) => ({
    name: `${e.pass} ${e.j} end ${i + 1}`, pass: e.pass, kind: 'bits', bits: BITS.length, bitNames: BITS, right: e.codes[i],
    categories: ['outcodes'], at: end.point, group: `The bits of end ${i + 1}'s outcode`, end: i,
  })), decision];
}

export const passQuestion = () => null;

// The window's sides, for a question on an outcode.
const windowSaid = window => (window ? ` The window: x from ${window[0]} to ${window[2]}, y from ${window[1]} to ${window[3]}.` : '');

// A step's question, as the caption asks it.
export function asked(step, window) {
  const e = step.edge, q = step.ask, segment = `Segment ${numberOf(e.pass)}`;
  if (q.kind === 'bits') {
    return `${segment}, end ${q.end + 1} ${at(e.ends[q.end])}: what is its outcode? Four bits, top, bottom, right, left: ` +
      `1 for each side it lies beyond.${windowSaid(window)}`;
  }
  return `${segment}, test ${e.j}: end 1 ${at(e.ends[0])} has outcode ${e.codes[0]}, end 2 ${at(e.ends[1])} ${e.codes[1]}: ` +
    'accept, reject or clip?';
}

export const heard = step => (step.ask.kind === 'bits'
  ? 'Type the four bits and press Enter, or press each bit\'s button and Answer.' : heardChoices(step.ask));

// What each answer is, said of the test it is right for.
const IS = {
  accept: 'both outcodes are 0000: the segment is accepted',
  reject: 'the outcodes share a bit: the segment is rejected',
  clip: 'an end lies outside and the outcodes share no bit: the segment is clipped, an end moved to a side line',
};

// The verdict on a step's answer, judged.
export function verdict(step, j) {
  if (step.ask.kind !== 'bits') return choiceVerdict(j, IS[j.right]);
  const is = `end ${step.ask.end + 1}'s outcode is ${j.right}: it lies ${codeSaid(j.right)}`;
  return j.correct ? `Right: ${is}.` : `Not right: you said ${j.given}; ${is}.`;
}
