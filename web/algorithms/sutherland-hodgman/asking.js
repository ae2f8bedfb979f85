// Sutherland–Hodgman's questions for predicting: what each edge adds, and
// before each side's picture how many corners the polygon will have after
// it; the right answers and the categories an answer counts in, from the
// program's decisions and trace lines; and the sentences: the questions,
// the answers to choose from, the verdicts with their reasons, a side's
// score, the score's and the curve's words. Pure.
import {byCategory, capital, plural, rightOf, rounded} from '../../model/sentences.js';
import {edgesOf, openCorners} from '../../model/steps.js';
import {sideCounts, sideName} from './narration.js';

// The four answers, in the order of the keys 1 to 4: each the branch it
// names and what that adds.
export const ANSWERS = [
  {value: 'inside', adds: 'S'},
  {value: 'outside', adds: 'nothing'},
  {value: 'leaves', adds: 'S and the crossing point'},
  {value: 'enters', adds: 'the crossing point'},
];

const BY_ROUNDING = 'by rounding', CORNERS = 'corners';

// The categories a score counts an answer in, in order: the branches, the
// edges decided by rounding (also counted in their branch), and the
// corner counts; and how a score names those that are not words of their own.
export const CATEGORIES = ['inside', 'outside', 'leaves', 'enters', BY_ROUNDING, CORNERS];
export const CATEGORY_NAMES = {[CORNERS]: 'corner counts'};

// What a cycle's answers are of, as the score and the learning curve say it.
export const THESE = 'This polygon';
export const UNIT = ['polygon', 'polygons'];

// The browser keeps the learning curve under this name.
export const STORE = 'clipdemo.predict';

// The categories of edge e's answer.
export const categoriesOf = e => [e.branch, ...(e.rounding ? [BY_ROUNDING] : [])];

export const answerLabel = (a, k) => `${k + 1} ${a.value} — ${a.adds}`;

// An edge's one question, what it adds: its right answer the program's
// decision, its branch.
export const questionsOf = e => [{
  name: `${e.pass} ${e.j}`, pass: e.pass, kind: 'choice', right: e.branch, categories: categoriesOf(e), at: e.s,
  answers: ANSWERS.map((a, k) => ({value: a.value, label: answerLabel(a, k)})), group: 'What does this edge add?',
}];

// A side's question, its count of corners, from its trace line: asked of a
// side that had edges to cut.
export function passQuestion(side, cycle) {
  if (!edgesOf(cycle, side).length) return null;
  const frame = cycle.frames[cycle.shape.pictures.indexOf(side)];
  return {name: side, pass: side, kind: 'number', right: openCorners(frame ? cycle.lines[frame.line] : '').length,
          categories: [CORNERS], at: null};
}

// Before an edge's decision is shown.
export const edgeQuestion = (e, window) =>
  `${capital(sideName(e.pass, window))}, edge ${e.j} from S (${rounded(e.s)}) to P (${rounded(e.p)}): what does this edge add?`;

// What a screen reader hears after an edge's question: its answers and how
// to give them (the buttons show them).
export const heardAnswers = () => `The answers: ${ANSWERS.map((a, k) => `${k + 1}, ${a.value}: ${a.adds}`).join('; ')}. Press 1 to 4.`;

// Before a side's result is shown.
export const countQuestion = side => `How many corners will the polygon have after the ${side} side?`;

// What a screen reader hears after a count's question.
const HEARD_COUNT = 'Type the number in the field below and press Enter.';

// A step's question, and what a screen reader hears after it.
export const asked = (step, window) => (step.edge ? edgeQuestion(step.edge, window) : countQuestion(step.ask.pass));
export const heard = step => (step.edge ? heardAnswers() : HEARD_COUNT);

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

// The verdict on a step's answer, judged.
export const verdict = (step, j, cycle) => (step.edge ? edgeVerdict(j) : countVerdict(j, cycle));

// At a side's end, once its count is answered: its score and the cycle's so far.
export const passScore = (side, ofSide, ofCycle, last) =>
  `${capital(side)} side: ${rightOf(ofSide)}. ${last ? THESE : `${THESE} so far`}: ${rightOf(ofCycle)}` +
  (ofCycle.of ? ` (${byCategory(ofCycle, CATEGORY_NAMES)})` : '') + '.' + (last ? ' Another polygon goes on to the next.' : '');
