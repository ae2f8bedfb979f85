// Sutherland–Hodgman's questions for predicting: what each edge adds, and
// before each side's picture how many corners the polygon will have after
// it; the right answers and the categories an answer counts in, by the
// textbook's rule in real numbers or by this program's own, both from the
// program's lines (its decisions and their why lines, its trace lines);
// and the sentences: the questions, the answers to choose from, the
// verdicts with their reasons, a side's score, the score's and the curve's
// words. Pure.
import {byCategory, capital, plural, rightOf, rounded} from '../../model/sentences.js';
import {edgesOf, openCorners, passWhyOf} from '../../model/steps.js';
import {sideCounts, sideName} from './narration.js';

// The four answers, in the order of the keys 1 to 4: each the branch it
// names and what that adds, by this program's rule, which adds an edge's
// start S with it, and by the textbook's, which adds its end P: the same
// polygon, in --check's words (SAME_POLYGON).
export const ANSWERS = [
  {value: 'inside', adds: 'S'},
  {value: 'outside', adds: 'nothing'},
  {value: 'leaves', adds: 'S and the crossing point'},
  {value: 'enters', adds: 'the crossing point'},
];
export const TEXTBOOK_ANSWERS = [
  {value: 'inside', adds: 'P'},
  {value: 'outside', adds: 'nothing'},
  {value: 'leaves', adds: 'the crossing point'},
  {value: 'enters', adds: 'the crossing point, then P'},
];
export const SAME_POLYGON = 'This program\'s own rule adds each corner inside with the edge that starts there, not the one that ' +
  'ends there: the same polygon.';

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

// The rules a prediction is judged by, as Check my answer's: the textbook's
// algorithm in real numbers (an end on the side line inside), or this
// program's own, which rounds the ends to whole pixels; each with its words.
export const RULES = {
  textbook: 'textbook: real numbers',
  exact: 'exact: this program\'s own, rounded',
};

// What an own polygon is called on the curve.
export const OWN = 'your polygon';

// The categories of edge e's answer, right the branch it is judged by.
export const categoriesOf = (e, right = e.branch) => [right, ...(e.rounding ? [BY_ROUNDING] : [])];

export const answerLabel = (a, k) => `${k + 1} ${a.value} — ${a.adds}`;

// An edge's branch by the rule: the program's decision, or the textbook's
// case its why line gives.
const branchBy = (e, rule) => (rule === 'textbook' && e.why && e.why.textbook) || e.branch;

// An edge's one question, what it adds: its right answer the branch by the
// rule, and the program's own where that differs.
export function questionsOf(e, cycle, rule) {
  const right = branchBy(e, rule);
  return [{
    name: `${e.pass} ${e.j}`, pass: e.pass, kind: 'choice', right, own: right === e.branch ? null : e.branch,
    categories: categoriesOf(e, right), at: e.s,
    rule: rule === 'textbook' ? 'textbook' : 'exact',
    answers: (rule === 'textbook' ? TEXTBOOK_ANSWERS : ANSWERS).map((a, k) => ({value: a.value, label: answerLabel(a, k), adds: a.adds})),
    group: 'What does this edge add?',
  }];
}

// A side's question, its count of corners, asked of a side that had edges
// to cut: by this program's rule its trace line's, by the textbook's the
// count its why line gives, of the textbook's algorithm followed from the
// polygon as given, with or without the corners that repeat the one before.
export function passQuestion(side, cycle, rule) {
  if (!edgesOf(cycle, side).length) return null;
  const frame = cycle.frames[cycle.shape.pictures.indexOf(side)];
  const own = openCorners(frame ? cycle.lines[frame.line] : '').length, textbook = passWhyOf(cycle, side);
  const question = {name: side, pass: side, kind: 'number', right: own, categories: [CORNERS], at: null};
  if (rule !== 'textbook' || !textbook || textbook.textbook === undefined) return question;
  const right = textbook.textbook, accepted = [...new Set([right, textbook.distinct ?? right])];
  return {...question, right, accepted, own: own === right ? null : own};
}

// Before an edge's decision is shown.
export const edgeQuestion = (e, window) =>
  `${capital(sideName(e.pass, window))}, edge ${e.j} from S (${rounded(e.s)}) to P (${rounded(e.p)}): what does this edge add?`;

// What a screen reader hears after an edge's question: its answers and how
// to give them (the buttons show them).
export const heardAnswers = (answers = ANSWERS) =>
  `The answers: ${answers.map((a, k) => `${k + 1}, ${a.value}: ${a.adds}`).join('; ')}. Press 1 to 4.`;

// Before a side's result is shown.
export const countQuestion = side => `How many corners will the polygon have after the ${side} side?`;

// What a screen reader hears after a count's question.
const HEARD_COUNT = 'Type the number in the answer field and press Enter.';

// A step's question, and what a screen reader hears after it.
export const asked = (step, window) => (step.edge ? edgeQuestion(step.edge, window) : countQuestion(step.ask.pass));
export const heard = step => (step.edge ? heardAnswers(step.ask.answers) : HEARD_COUNT);

export const ROUNDED = 'This edge was decided by rounding: its ends lie on one side of the side line, but rounded to whole pixels one of them reaches it, so it counts as crossing.';

// A branch as a sentence says it of the edge.
const IS = {inside: 'is inside', outside: 'is outside', leaves: 'leaves', enters: 'enters'};

// Where this program's own rule answers otherwise than the textbook's, the
// words that follow the verdict; the edge's decision then says why.
const OWN_RULE = 'This program\'s own rule, which rounds the ends to whole pixels and takes an end on the side line as crossing it,';

// The verdict on an edge's answer, judged (model/questions.js), by the
// rule of its question, as parts: first whether it was right. By the
// textbook's rule (j.own its program's own answer where that differs),
// what the textbook adds, which this program's words that follow say
// otherwise, and `once` (at the cycle's first edge that adds anything)
// that both give the same polygon; by this program's, its rounding on a
// wrong answer.
export function edgeVerdict(j, rule = 'exact', once = false) {
  const rounding = j.categories.includes(BY_ROUNDING);
  const adds = TEXTBOOK_ANSWERS.find(a => a.value === j.right).adds;
  const textbook = rule === 'textbook' && j.right !== 'outside' ? `By the textbook's rule it adds ${adds}.${once ? ` ${SAME_POLYGON}` : ''}` : '';
  if (j.own) {
    const is = `in real numbers this edge ${IS[j.right]}`;
    return [j.correct ? `Right: ${is}.` : `Not right: you said ${j.given}, but ${is}.`, textbook,
      `${OWN_RULE} decides that it ${IS[j.own]}${rounding ? ' by rounding' : ''}, as follows.`].filter(Boolean);
  }
  const is = `this edge ${IS[j.right]}${rounding ? ' by rounding' : ''}`;
  if (j.correct) return [`Right: ${is}.`, textbook].filter(Boolean);
  return [`Not right: you said ${j.given}, but ${is}.`, rounding ? ROUNDED : '', textbook].filter(Boolean);
}

// The cycle's first edge that adds anything by the textbook's rule.
const firstAdding = cycle => Object.values(cycle.edges).flat().find(e => branchBy(e, 'textbook') !== 'outside');

// The verdict on a side's count, with its reason: the corners its edges
// kept and the crossing points they added, `leftOut` of them left out. By
// the textbook's rule the count in real numbers, the one without repeated
// corners too, and this program's own where that differs.
export function countSaid(j, kept, added, leftOut) {
  const corners = n => plural(n, 'corner', 'corners'), other = j.accepted.find(n => n !== j.right);
  const has = `${j.own !== null ? 'in real numbers, the textbook\'s algorithm followed from the polygon as given, ' : ''}` +
    `the polygon has ${corners(j.right)} after the ${j.pass} side` +
    (other !== undefined ? ` (${other} without those that repeat the corner before it; either is right)` : '');
  const verdict = j.correct ? `Right: ${has}.` : `Not right: you said ${j.given}; ${has}.`;
  const own = j.own !== null ? ` ${OWN_RULE} leaves ${corners(j.own)}: its` : ' Its';
  return `${verdict}${own} edges kept ${corners(kept)} of the polygon before it and added ` +
    `${plural(added, 'crossing point', 'crossing points')}` +
    (leftOut ? `, of which ${leftOut} did not fit and ${leftOut === 1 ? 'is' : 'are'} left out` : '') + ', as its trace line lists them.';
}

// The verdict on the count of the cycle's side j.pass, judged.
export function countVerdict(j, cycle) {
  const {kept, added, leftOut} = sideCounts(cycle, j.pass);
  return countSaid(j, kept, added, leftOut);
}

// The verdict on a step's answer, judged: an edge's as parts.
export const verdict = (step, j, cycle) =>
  (step.edge ? edgeVerdict(j, step.ask.rule, step.edge === firstAdding(cycle)) : countVerdict(j, cycle));

// At a side's end, once its count is answered: its score and the cycle's so far.
export const passScore = (side, ofSide, ofCycle, last) =>
  `${capital(side)} side: ${rightOf(ofSide)}. ${last ? THESE : `${THESE} so far`}: ${rightOf(ofCycle)}` +
  (ofCycle.of ? ` (${byCategory(ofCycle, CATEGORY_NAMES)})` : '') + '.' + (last ? ' Another polygon goes on to the next.' : '');
