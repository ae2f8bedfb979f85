// Predicting: the questions the page asks of a cycle stepped edge by edge,
// the answer the program's own fields make right, the answers given and
// their score. Which questions a step asks is its algorithm's (`asking`,
// its asking.js): questionsOf(edge, cycle, rule), the questions of an edge,
// in order, and passQuestion(pass, cycle, rule), the one asked before a
// pass's picture, or null, each judged by the rule ('textbook' or 'exact',
// where the algorithm has RULES; its own decisions otherwise); and
// CATEGORIES, the order a score counts them in.
//
// A question is {name, pass, kind, right, accepted, own, categories, at,
// answers, bits}: its name among the cycle's, the pass it is of; its kind,
// 'choice' (one of answers [{value, label}]), 'number' (a whole number
// from 0) or 'bits' (`bits` digits 0 or 1, as text); the right answer by
// the rule, as the program said it, and, where more than it are right,
// those (accepted); where the rule is not the program's own and that
// answers otherwise, the program's own answer (own); the categories its
// answer counts in; and the point its verdict is marked at, or null. Pure.
import {passOf} from './steps.js';

// What the page keeps of the answers of one cycle: the cycle they belong
// to, by question what was answered, the rule they are judged by, and
// whether its questions ended before they were all answered ('left': ended
// by the viewer, its score unfinished) or are not asked ('seen': the cycle
// was shown before predicting was turned on); recorded, once all were
// answered, whether the learning curve took its score. A new object for
// each answer.
export const newAnswers = (cycle, rule = null) => ({cycle, given: {}, rule, ended: null, recorded: null});

// The answers given of this cycle: none once the cycle is another.
export const answersOf = (answers, cycle) => (answers && answers.cycle === cycle ? answers.given : {});

// A step's question's name among the cycle's, or null for a step that asks none.
export const questionOf = step => (step.ask ? step.ask.name : null);

// The steps of a cycle stepped edge by edge, as predicting shows them: an
// edge's step once for each of its questions (`ask`), and a pass's picture,
// where the pass asks a question, shown as the picture before it until that
// is answered; the questions judged by the rule.
export function predictSteps(all, cycle, given, asking, rule) {
  return all.flatMap(s => {
    if (s.edge) {
      const asked = asking.questionsOf(s.edge, cycle, rule);
      return asked.length ? asked.map(ask => ({...s, ask})) : [s];
    }
    const ask = s.frame > 0 ? asking.passQuestion(passOf(cycle, s.frame), cycle, rule) : null;
    return ask ? [{frame: ask.name in given ? s.frame : s.frame - 1, edge: null, ask}] : [s];
  });
}

// The index of the first question not answered in the steps, or -1.
export function firstOpen(steps, given) {
  return steps.findIndex(s => questionOf(s) !== null && !(questionOf(s) in given));
}

// The right answer of a step's question, as the program decided it.
export const rightAnswer = step => step.ask.right;

// Whether `given` is an answer of the question's kind.
function fits(q, given) {
  if (q.kind === 'choice') return q.answers.some(a => a.value === given);
  if (q.kind === 'bits') return typeof given === 'string' && given.length === q.bits && /^[01]*$/.test(given);
  return Number.isInteger(given) && given >= 0;
}

// The answer given to a step's question, judged: {pass, categories, given,
// right, accepted, own, correct}; null for an answer that is none of the
// question's.
export function judge(step, given) {
  const q = step.ask;
  if (!fits(q, given)) return null;
  const accepted = q.accepted || [q.right];
  return {pass: q.pass, categories: q.categories, given, right: q.right, accepted, own: q.own ?? null, correct: accepted.includes(given)};
}

// The score of judged answers: {right, of, by: {category: {right, of}}},
// the categories in the algorithm's order, those not asked left out.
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
  for (const name of asking.CATEGORIES) if (by[name]) ordered[name] = by[name];
  return {right: judged.filter(j => j.correct).length, of: judged.length, by: ordered};
}
