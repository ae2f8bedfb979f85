// Predicting: the questions the page asks of a cycle stepped edge by edge,
// the answer the program's own decision makes right, the answers given and
// their score. A question is each edge (what does it add?) and each side
// that had edges to cut (how many corners after it?). Pure.
import {SIDES, openCorners} from './steps.js';

// The four answers, in the order of the keys 1 to 4, each with what it adds.
export const ANSWERS = [
  {kase: 'inside', adds: 'S'},
  {kase: 'outside', adds: 'nothing'},
  {kase: 'leaves', adds: 'S and the crossing point'},
  {kase: 'enters', adds: 'the crossing point'},
];

// The categories a score counts apart: the cases, the edges decided by
// rounding (also counted in their case), and the corner counts.
export const CATEGORIES = ['inside', 'outside', 'leaves', 'enters', 'by rounding', 'corners'];

// What the page keeps of the answers of one cycle: the cycle they belong to
// and, by question, what was answered. A new object for each answer.
export const newAnswers = cycle => ({cycle, given: {}});

// The answers given of this cycle: none once the cycle is another.
export const answersOf = (answers, cycle) => (answers && answers.cycle === cycle ? answers.given : {});

// A question's name among the cycle's: "top 3" for an edge, "top" for a side.
export const questionOf = step => (step.edge ? `${step.edge.side} ${step.edge.j}` : step.count ? step.count : null);

// The steps of a cycle stepped edge by edge, as predicting shows them: each
// side's picture, the answer to its count, shows the picture before the
// side until its count is answered. `count` names the side at such a step;
// a side with no edges (nothing was left to cut) asks nothing.
export function predictSteps(all, cycle, given) {
  return all.map(s => {
    if (s.edge || s.frame === 0) return s;
    const side = SIDES[s.frame - 1];
    if (!(cycle.edges[side] || []).length) return s;
    return {frame: side in given ? s.frame : s.frame - 1, edge: null, count: side};
  });
}

// The index of the first question not answered in the steps, or -1.
export function firstOpen(steps, given) {
  return steps.findIndex(s => questionOf(s) !== null && !(questionOf(s) in given));
}

// The right answer of a step's question, as the program decided it: an
// edge's case from its --explain line; a side's count of corners from its
// trace line (a corner left out for want of room is none of them).
export function rightAnswer(step, cycle) {
  if (step.edge) return step.edge.kase;
  const frame = cycle.frames[SIDES.indexOf(step.count) + 1];
  return openCorners(frame ? cycle.lines[frame.line] : '').length;
}

// The answer given to a step's question, judged: {side, category, given,
// right, correct, rounding}; null for an answer that is none of the
// question's (a case of no edge, a count that is no whole number from 0).
export function judge(step, cycle, given) {
  const right = rightAnswer(step, cycle);
  if (step.edge) {
    if (!ANSWERS.some(a => a.kase === given)) return null;
    const e = step.edge;
    return {side: e.side, category: e.kase, given, right, correct: given === right, rounding: e.rounding};
  }
  if (!Number.isInteger(given) || given < 0) return null;
  return {side: step.count, category: 'corners', given, right, correct: given === right, rounding: false};
}

// The score of judged answers: {right, of, by: {category: {right, of}}},
// the categories in CATEGORIES' order, those not asked left out.
export function score(judged) {
  const by = {};
  const count = (name, correct) => {
    const c = (by[name] = by[name] || {right: 0, of: 0});
    c.of++;
    c.right += correct ? 1 : 0;
  };
  for (const j of judged) {
    count(j.category, j.correct);
    if (j.rounding) count('by rounding', j.correct);
  }
  const ordered = {};
  for (const name of CATEGORIES) if (by[name]) ordered[name] = by[name];
  return {right: judged.filter(j => j.correct).length, of: judged.length, by: ordered};
}
