// The sentences of predicting: the questions, the answers to choose from,
// the verdict on an answer with its reason, the scores and the learning
// curve, from plain numbers and names. Pure.
import {ANSWERS} from './questions.js';
import {capital, plural, rounded, sideName} from './narration.js';

export const answerLabel = (a, k) => `${k + 1} ${a.kase} — ${a.adds}`;

// Before an edge's decision is shown.
export const edgeQuestion = (e, window) =>
  `${capital(sideName(e.side, window))}, edge ${e.j} from S (${rounded(e.s)}) to P (${rounded(e.p)}): what does this edge add?`;

// What a screen reader hears after an edge's question: its answers and how
// to give them (the buttons show them).
export const heardAnswers = () => `The answers: ${ANSWERS.map((a, k) => `${k + 1}, ${a.kase}: ${a.adds}`).join('; ')}. Press 1 to 4.`;

// Before a side's result is shown.
export const countQuestion = side => `How many corners will the polygon have after the ${side} side?`;
export const HEARD_COUNT = 'Type the number in the field below and press Enter.';

export const ROUNDED = 'This edge was decided by rounding: its ends lie on one side of the side line, but rounded to whole pixels one of them reaches it, so it counts as crossing.';

// A case as a sentence says it of the edge.
const IS = {inside: 'is inside', outside: 'is outside', leaves: 'leaves', enters: 'enters'};

// The verdict on an edge's answer, judged (predict.js).
export function edgeVerdict(j) {
  const is = `this edge ${IS[j.right]}${j.rounding ? ' by rounding' : ''}`;
  if (j.correct) return `Right: ${is}.`;
  return `Not right: you said ${j.given}, but ${is}.` + (j.rounding ? ` ${ROUNDED}` : '');
}

// The verdict on a side's count, with its reason: the corners its edges
// kept and the crossing points they added, `leftOut` of them left out.
export function countVerdict(j, kept, added, leftOut) {
  const has = `the polygon has ${plural(j.right, 'corner', 'corners')} after the ${j.side} side`;
  const verdict = j.correct ? `Right: ${has}.` : `Not right: you said ${j.given}; ${has}.`;
  return `${verdict} Its edges kept ${plural(kept, 'corner', 'corners')} of the polygon before it and added ` +
    `${plural(added, 'crossing point', 'crossing points')}` +
    (leftOut ? `, of which ${leftOut} did not fit and ${leftOut === 1 ? 'is' : 'are'} left out` : '') + ', as its trace line lists them.';
}

const CATEGORY_NAMES = {corners: 'corner counts'};

// "K of N right", and by category: "inside 2 of 2, leaves 0 of 1, …".
export const rightOf = s => `${s.right} of ${s.of} right`;
export const byCategory = s =>
  Object.entries(s.by).map(([name, c]) => `${CATEGORY_NAMES[name] || name} ${c.right} of ${c.of}`).join(', ');

// At a side's end, once its count is answered: its score and the cycle's so far.
export const sideScore = (side, ofSide, ofCycle, last) =>
  `${capital(side)} side: ${rightOf(ofSide)}. ${last ? 'This polygon' : 'This polygon so far'}: ${rightOf(ofCycle)}` +
  (ofCycle.of ? ` (${byCategory(ofCycle)})` : '') + '.' + (last ? ' Another polygon goes on to the next.' : '');

// The score shown beside the questions.
export const runningScore = s => (s.of ? `This polygon: ${rightOf(s)}.` : 'This polygon: nothing answered yet.');

// The learning curve, each polygon's right answers.
export const curveLine = (p, k) => `Polygon ${k + 1}: ${rightOf(p)}`;
export const curveSummary = curve =>
  curve.length ? `${plural(curve.length, 'polygon', 'polygons')} answered: ` + curve.map(curveLine).join('; ') + '.' : 'No polygon answered yet.';

export const HANDOUT_ANSWERS = 'Your answers';
