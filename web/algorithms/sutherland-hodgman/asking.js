// Sutherland–Hodgman's questions for predicting: the four answers of an
// edge, the right one and the categories an edge's answer counts in, and
// the sentences: the questions, the answers to choose from, the verdicts
// with their reasons, a side's score. The count of corners after a side is
// the page's own question (model/questions.js); its words are here. Pure.
import {byCategory, capital, plural, rightOf, rounded} from '../../model/sentences.js';
import {sideCounts, sideName} from './narration.js';

// The four answers, in the order of the keys 1 to 4: each the branch it
// names and what that adds.
export const ANSWERS = [
  {value: 'inside', adds: 'S'},
  {value: 'outside', adds: 'nothing'},
  {value: 'leaves', adds: 'S and the crossing point'},
  {value: 'enters', adds: 'the crossing point'},
];

const BY_ROUNDING = 'by rounding';

// The categories a score counts an edge's answer in, in order: the
// branches, and the edges decided by rounding (also counted in their branch).
export const CATEGORIES = ['inside', 'outside', 'leaves', 'enters', BY_ROUNDING];

// The right answer to an edge's question, the program's decision: its branch.
export const rightAnswer = e => e.branch;

// The categories of edge e's answer.
export const categoriesOf = e => [e.branch, ...(e.rounding ? [BY_ROUNDING] : [])];

export const answerLabel = (a, k) => `${k + 1} ${a.value} — ${a.adds}`;

// Before an edge's decision is shown.
export const edgeQuestion = (e, window) =>
  `${capital(sideName(e.pass, window))}, edge ${e.j} from S (${rounded(e.s)}) to P (${rounded(e.p)}): what does this edge add?`;

// What a screen reader hears after an edge's question: its answers and how
// to give them (the buttons show them).
export const heardAnswers = () => `The answers: ${ANSWERS.map((a, k) => `${k + 1}, ${a.value}: ${a.adds}`).join('; ')}. Press 1 to 4.`;

// Before a side's result is shown.
export const countQuestion = side => `How many corners will the polygon have after the ${side} side?`;

export const ROUNDED = 'This edge was decided by rounding: its ends lie on one side of the side line, but rounded to whole pixels one of them reaches it, so it counts as crossing.';

// A branch as a sentence says it of the edge.
const IS = {inside: 'is inside', outside: 'is outside', leaves: 'leaves', enters: 'enters'};

// The verdict on an edge's answer, judged (model/questions.js).
export function edgeVerdict(j) {
  const rounding = j.categories.includes(BY_ROUNDING), is = `this edge ${IS[j.right]}${rounding ? ' by rounding' : ''}`;
  if (j.correct) return `Right: ${is}.`;
  return `Not right: you said ${j.given}, but ${is}.` + (rounding ? ` ${ROUNDED}` : '');
}

// The verdict on a side's count, with its reason: the corners its edges
// kept and the crossing points they added, `leftOut` of them left out.
export function countSaid(j, kept, added, leftOut) {
  const has = `the polygon has ${plural(j.right, 'corner', 'corners')} after the ${j.pass} side`;
  const verdict = j.correct ? `Right: ${has}.` : `Not right: you said ${j.given}; ${has}.`;
  return `${verdict} Its edges kept ${plural(kept, 'corner', 'corners')} of the polygon before it and added ` +
    `${plural(added, 'crossing point', 'crossing points')}` +
    (leftOut ? `, of which ${leftOut} did not fit and ${leftOut === 1 ? 'is' : 'are'} left out` : '') + ', as its trace line lists them.';
}

// The verdict on the count of the cycle's side j.pass, judged.
export function countVerdict(j, cycle) {
  const {kept, added, leftOut} = sideCounts(cycle, j.pass);
  return countSaid(j, kept, added, leftOut);
}

// At a side's end, once its count is answered: its score and the cycle's so far.
export const sideScore = (side, ofSide, ofCycle, last) =>
  `${capital(side)} side: ${rightOf(ofSide)}. ${last ? 'This polygon' : 'This polygon so far'}: ${rightOf(ofCycle)}` +
  (ofCycle.of ? ` (${byCategory(ofCycle)})` : '') + '.' + (last ? ' Another polygon goes on to the next.' : '');
