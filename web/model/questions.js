// Predicting: the questions the page asks of a cycle stepped edge by edge,
// the answer the program's own decision makes right, the answers given and
// their score. A question is each edge (what does it add?) and each pass
// that had edges to cut (how many corners after it?). What an edge's
// answers are, which is right and what it counts as are its algorithm's
// (`asking`, its asking.js: ANSWERS, rightAnswer, categoriesOf and
// CATEGORIES). Pure.
import {edgesOf, openCorners, passOf} from './steps.js';
import {CORNER_COUNTS} from './sentences.js';

// What the page keeps of the answers of one cycle: the cycle they belong to
// and, by question, what was answered. A new object for each answer.
export const newAnswers = cycle => ({cycle, given: {}});

// The answers given of this cycle: none once the cycle is another.
export const answersOf = (answers, cycle) => (answers && answers.cycle === cycle ? answers.given : {});

// A question's name among the cycle's: "PASS J" for edge J, "PASS" for a pass.
export const questionOf = step => (step.edge ? `${step.edge.pass} ${step.edge.j}` : step.count ? step.count : null);

// The steps of a cycle stepped edge by edge, as predicting shows them: each
// pass's picture, the answer to its count, shows the picture before the
// pass until its count is answered. `count` names the pass at such a step;
// a pass with no edges (nothing was left to cut) asks nothing.
export function predictSteps(all, cycle, given) {
  return all.map(s => {
    if (s.edge || s.frame === 0) return s;
    const pass = passOf(cycle, s.frame);
    if (!edgesOf(cycle, pass).length) return s;
    return {frame: pass in given ? s.frame : s.frame - 1, edge: null, count: pass};
  });
}

// The index of the first question not answered in the steps, or -1.
export function firstOpen(steps, given) {
  return steps.findIndex(s => questionOf(s) !== null && !(questionOf(s) in given));
}

// The right answer of a step's question, as the program decided it: an
// edge's from its --explain line; a pass's count of corners from its trace
// line (a corner left out for want of room is none of them).
export function rightAnswer(step, cycle, asking) {
  if (step.edge) return asking.rightAnswer(step.edge);
  const frame = cycle.frames[cycle.shape.pictures.indexOf(step.count)];
  return openCorners(frame ? cycle.lines[frame.line] : '').length;
}

// The answer given to a step's question, judged: {pass, categories, given,
// right, correct}; null for an answer that is none of the question's (no
// answer of an edge, a count that is no whole number from 0).
export function judge(step, cycle, given, asking) {
  const right = rightAnswer(step, cycle, asking);
  if (step.edge) {
    if (!asking.ANSWERS.some(a => a.value === given)) return null;
    return {pass: step.edge.pass, categories: asking.categoriesOf(step.edge), given, right, correct: given === right};
  }
  if (!Number.isInteger(given) || given < 0) return null;
  return {pass: step.count, categories: [CORNER_COUNTS], given, right, correct: given === right};
}

// The score of judged answers: {right, of, by: {category: {right, of}}},
// the categories in the algorithm's order and the corner counts last,
// those not asked left out.
export function score(judged, asking) {
  const by = {};
  for (const j of judged) {
    for (const name of j.categories) {
      const c = (by[name] = by[name] || {right: 0, of: 0});
      c.of++;
      c.right += j.correct ? 1 : 0;
    }
  }
  const ordered = {};
  for (const name of [...asking.CATEGORIES, CORNER_COUNTS]) if (by[name]) ordered[name] = by[name];
  return {right: judged.filter(j => j.correct).length, of: judged.length, by: ordered};
}
