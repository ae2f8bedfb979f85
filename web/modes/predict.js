// The predicting mode, edge by edge with questions first: before an edge's
// decision the edge alone, and each of its questions asked in turn (for
// Sutherland–Hodgman what it adds); before a pass's picture that asks one
// the picture before it, and its question asked (for Sutherland–Hodgman the
// count of corners). Once an edge's last question is answered, the step is
// the edge-by-edge mode's, with the verdict and its reason; at a pass's last
// question its score. The steps end at the first question not answered.
// The right answers are the program's, by the rule chosen (the textbook's
// or the program's own); the questions, their words and answers are the
// algorithm's (its `asking`). A cycle whose questions ended, or that was
// shown before predicting was turned on, is stepped edge by edge, asking
// nothing.
import {algorithmOf} from '../algorithms/algorithms.js';
import {complete, steps as cycleSteps} from '../model/steps.js';
import {answersOf, firstOpen, predictSteps, questionOf, score} from '../model/questions.js';
import {label} from '../pen.js';
import {partsOf, whole} from '../model/sentences.js';
import {edges} from './edges.js';

// The answers given of the cycle shown.
const givenOf = state => answersOf(state.answers, state.cycle);

// What the page keeps of the cycle shown's answers, or null.
export const answersHere = state => (state.answers && state.answers.cycle === state.cycle ? state.answers : null);

// The rule the cycle shown is judged by: the one its first answer took, or
// the one chosen.
export const ruleOf = state => (answersHere(state) && answersHere(state).rule) || state.view.rule;

// Whether predicting asks in the cycle shown: on, and its questions neither
// ended nor left unasked.
export const asksHere = state => !!state.view.predict && !(answersHere(state) && answersHere(state).ended);

// A step's question not answered yet, or null.
export function openQuestion(step, state) {
  const q = step ? questionOf(step) : null;
  return q !== null && !(q in givenOf(state)) ? q : null;
}

// The judged answer of a step's question, or null.
export function answerAt(step, state) {
  const q = step ? questionOf(step) : null;
  return (q !== null && givenOf(state)[q]) || null;
}

// The steps as predicting shows them, of the algorithm known once the
// program has shown a picture.
function allSteps(all, state) {
  const algorithm = algorithmOf(state);
  return algorithm && asksHere(state) ? predictSteps(all, state.cycle, givenOf(state), algorithm.asking, ruleOf(state)) : all;
}

// All the cycle's steps so far, as predicting shows them, none left out.
const everyStep = state => allSteps(cycleSteps(state.cycle, true), state);

// Whether every question of the cycle shown is answered, the cycle complete.
export const finished = state =>
  asksHere(state) && complete(state.cycle) && Object.keys(givenOf(state)).length > 0 && firstOpen(everyStep(state), givenOf(state)) < 0;

// Whether the cycle shown has answers and questions still open: leaving it
// leaves its score unfinished.
export const begun = state => asksHere(state) && Object.keys(givenOf(state)).length > 0 && !finished(state);

// Whether predicting keeps Check my answer closed: it asks in the cycle
// shown, whose questions are not all answered.
export const keepsClosed = state => asksHere(state) && !finished(state);

// Whether a step's question is the last of its edge's: the one after which
// the edge's decision is shown. A step that asks nothing shows it.
function lastOfEdge(step, state) {
  if (!step.edge || !step.ask) return true;
  const asked = algorithmOf(state).asking.questionsOf(step.edge, state.cycle, ruleOf(state));
  return asked[asked.length - 1].name === step.ask.name;
}

// The questions asked so far that `keep` keeps, by name.
const askedNames = (state, keep) => everyStep(state).filter(s => s.ask && keep(s.ask)).map(s => s.ask.name);

// Whether a step's question is the last of its pass's, and of the cycle's
// once the cycle is complete.
function lastOfPass(step, state) {
  const asked = askedNames(state, q => q.pass === step.ask.pass);
  return asked[asked.length - 1] === step.ask.name;
}
function lastQuestion(step, state) {
  const asked = askedNames(state, () => true);
  return complete(state.cycle) && asked[asked.length - 1] === step.ask.name;
}

export const predict = {
  name: 'predict',
  byEdges: true,
  marks: true,
  steps(all, state) {
    const list = allSteps(all, state), open = firstOpen(list, givenOf(state));
    return open < 0 ? list : list.slice(0, open + 1);
  },
  held(state) {
    return asksHere(state) && firstOpen(everyStep(state), givenOf(state)) >= 0;
  },
  decided(step, state) {
    return !openQuestion(step, state) && lastOfEdge(step, state);
  },
  heard(step, state) {
    return openQuestion(step, state) ? algorithmOf(state).asking.heard(step) : '';
  },
  // The question; or the verdict first, what happens (the short line a
  // presented page shows large), then the edge's reason and the score.
  parts(step, state) {
    if (!step.ask) return edges.parts(step, state);
    const {asking} = algorithmOf(state);
    if (openQuestion(step, state)) return [asking.asked(step, state.run.window, state.cycle)];
    const said = partsOf(asking.verdict(step, answerAt(step, state), state.cycle));
    if (step.edge && lastOfEdge(step, state)) said.push(...edges.parts(step, state));
    if (lastOfPass(step, state)) {
      const given = Object.values(givenOf(state)), {pass} = step.ask;
      said.push(asking.passScore(pass, score(given.filter(j => j.pass === pass), asking), score(given, asking), lastQuestion(step, state)));
    }
    return said;
  },
  caption: (step, state) => whole(predict.parts(step, state)),
  overlay(p, step, state) {
    const algorithm = algorithmOf(state), {cycle, run} = state;
    if (!step.ask) return edges.overlay(p, step, state);
    if (openQuestion(step, state)) return algorithm.askedOverlay(p, step, cycle, run.window, givenOf(state));
    if (lastOfEdge(step, state)) edges.overlay(p, step, state);
    else algorithm.askedOverlay(p, step, cycle, run.window, givenOf(state));
    const j = answerAt(step, state);
    if (step.ask.at) label(p, j.correct ? '✓ right' : `✗ not ${j.given}`, ...step.ask.at, j.correct ? '#007a00' : '#c00000');
  },
};
