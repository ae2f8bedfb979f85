// Liang–Barsky's questions for predicting: at each segment's first side,
// before any is shown, which of its sides' t is t_enter, where the kept
// part begins (or 0, A itself); at its result whether it accepts the
// segment whole, rejects it or clips it; the right answers the program's
// own t_enter and result, and its clipped line; and the sentences: the
// questions, the verdicts with their reasons. Pure.
import {edgesOf} from '../../model/steps.js';
import {short} from '../line-clipping/narration.js';
import {numberOf, segmentOf} from '../line-clipping/reader.js';
import {CATEGORY_NAMES, OWN, THESE, UNIT, choiceVerdict, decisionQuestion, heardChoices, passScore} from '../line-clipping/asking.js';
import {abSaid} from './narration.js';

export {CATEGORY_NAMES, OWN, THESE, UNIT, passScore};

export const STORE = 'clipdemo.predict.liang-barsky';
export const CATEGORIES = ['t_enter', 'accept', 'reject', 'clip'];

const START = 'start';

// The sides of e's segment that have a t, and its result, once its lines are in.
const sidesWithT = (cycle, e) => edgesOf(cycle, e.pass).filter(s => s.t);
const resultOf = (cycle, e) => edgesOf(cycle, e.pass).find(s => !s.side);

// Which answer t_enter is: the last side whose line raised it, or 0 at
// the start where none did.
function enteredAt(cycle, e) {
  let at = START, was = '0';
  for (const s of edgesOf(cycle, e.pass)) {
    if (s.side && s.tEnter.text !== was) at = s.side;
    was = s.tEnter.text;
  }
  return at;
}

// The question which t is t_enter, of the segment of its first step e:
// its answers 0 and each side's t; right the side that set it, and every
// answer whose t is the same number as written.
function enterQuestion(cycle, e) {
  const sides = sidesWithT(cycle, e), result = resultOf(cycle, e), s = segmentOf(cycle, numberOf(e.pass));
  if (!sides.length || !result) return null;
  const answers = [{value: START, adds: 't = 0, A itself', t: '0'}, ...sides.map(side => ({value: side.side, adds: `t = ${short(side.t.text)}`, t: side.t.text}))];
  return {
    name: `${e.pass} t_enter`, pass: e.pass, kind: 'choice', right: enteredAt(cycle, e), categories: ['t_enter'],
    accepted: answers.filter(a => a.t === result.tEnter.text).map(a => a.value), at: s.ends ? s.ends[0].point : null,
    answers: answers.map((a, k) => ({value: a.value, label: `${k + 1} ${a.value} — ${a.adds}`})), group: 'Which t is t_enter?',
  };
}

const ANSWERS = [
  {value: 'accept', adds: 'kept whole'},
  {value: 'reject', adds: 'nothing of it kept'},
  {value: 'clip', adds: 'kept in part'},
];

// The result's answer: rejected, or kept whole (its ends as given) or in part.
function resultAnswer(cycle, e) {
  if (e.kind === 'reject') return 'reject';
  const s = segmentOf(cycle, numberOf(e.pass)), ends = s.clipped && s.clipped.ends;
  return ends && s.ends && ends.every((end, i) => end.text === s.ends[i].text) ? 'accept' : 'clip';
}

// Step e's questions: at its segment's first side which t is t_enter, at
// its result whether it accepts, rejects or clips.
export function questionsOf(e, cycle) {
  const s = segmentOf(cycle, numberOf(e.pass)), at = s.ends ? s.ends[0].point : null;
  if (!e.side) return [decisionQuestion(e, ANSWERS, resultAnswer(cycle, e), at)];
  const q = e.j === 1 ? enterQuestion(cycle, e) : null;
  return q ? [q] : [];
}

export const passQuestion = () => null;

// A side's p and t, as the question lists them.
const sideSaid = s => `${s.side} p = ${s.p.text}, t = ${short(s.t.text)}`;

// A step's question, as the caption asks it.
export function asked(step, window, cycle) {
  const e = step.edge, segment = `Segment ${numberOf(e.pass)} ${abSaid(cycle, e)}`;
  if (step.ask.kind === 'choice' && e.side) {
    return `${segment}: ${sidesWithT(cycle, e).map(sideSaid).join('; ')}. Which t is t_enter, where the kept part begins?`;
  }
  return `${segment}: t_enter = ${short(e.tEnter.text)}, t_leave = ${short(e.tLeave.text)}: accept it whole, reject it or clip it?`;
}

export const heard = step => heardChoices(step.ask);

// What each result is, said of the segment it is right for.
const IS = {
  accept: 't_enter is 0 and t_leave 1: the segment is kept whole',
  reject: 'nothing of the segment is kept',
  clip: 't_enter ≤ t_leave, and the part between them is kept, not all of it',
};

// The verdict on a step's answer, judged.
export function verdict(step, j, cycle) {
  const e = step.edge;
  if (!e.side) return choiceVerdict(j, IS[j.right]);
  const t = short(resultOf(cycle, e).tEnter.text);
  const is = j.right === START ? `t_enter is ${t}: no side where the segment enters raised it, so the kept part begins at A`
    : `t_enter is ${t}, the ${j.right} side's: the largest t where the segment enters`;
  return j.correct ? `Right: ${is}.` : `Not right: you said ${j.given}; ${is}.`;
}
