// The predicting mode, edge by edge with a question first: before an edge's
// decision the edge from S to P alone, and what it adds asked; before a
// pass's picture the picture before it, and its count of corners asked.
// Once answered, the step is the edge-by-edge mode's, with the verdict and
// its reason; at a pass's end its score. The steps end at the first
// question not answered. The right answers are the program's decisions;
// the questions' words and answers are the algorithm's (its `asking`).
import {algorithmOf} from '../algorithms/algorithms.js';
import {complete, steps as cycleSteps} from '../model/steps.js';
import {answersOf, firstOpen, predictSteps, questionOf, score} from '../model/questions.js';
import {HEARD_COUNT} from '../model/sentences.js';
import {label} from '../pen.js';
import {edges} from './edges.js';
import {explain} from './explain.js';

// The answers given of the cycle shown.
const givenOf = state => answersOf(state.answers, state.cycle);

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

const allSteps = (all, state) => predictSteps(all, state.cycle, givenOf(state));

// All the cycle's steps so far, as predicting shows them, none left out.
const everyStep = state => allSteps(cycleSteps(state.cycle, true), state);

// Whether a pass's count is the cycle's last question.
function lastQuestion(step, state) {
  const asked = everyStep(state).filter(s => questionOf(s) !== null);
  return complete(state.cycle) && questionOf(asked[asked.length - 1]) === step.count;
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
    return firstOpen(everyStep(state), givenOf(state)) >= 0;
  },
  decided(step, state) {
    return !openQuestion(step, state);
  },
  heard(step, state) {
    if (!openQuestion(step, state)) return '';
    return step.edge ? algorithmOf(state).asking.heardAnswers() : HEARD_COUNT;
  },
  caption(step, state) {
    const open = openQuestion(step, state), {asking} = algorithmOf(state);
    if (step.edge) {
      if (open) return asking.edgeQuestion(step.edge, state.run.window);
      return `${asking.edgeVerdict(answerAt(step, state))} ${edges.caption(step, state)}`;
    }
    if (!step.count) return edges.caption(step, state);
    if (open) return asking.countQuestion(step.count);
    const given = Object.values(givenOf(state));
    return `${asking.countVerdict(answerAt(step, state), state.cycle)} ` +
      asking.sideScore(step.count, score(given.filter(j => j.pass === step.count), asking), score(given, asking), lastQuestion(step, state));
  },
  overlay(p, step, state) {
    const open = openQuestion(step, state), algorithm = algorithmOf(state), {cycle, run} = state;
    if (step.edge) {
      if (open) return algorithm.edgeAskedOverlay(p, step.edge, cycle, run.window);
      algorithm.edgeOverlay(p, step.edge, cycle, run.window);
      const j = answerAt(step, state);
      label(p, j.correct ? '✓ right' : `✗ not ${j.given}`, ...step.edge.s, j.correct ? '#007a00' : '#c00000');
      return;
    }
    if (step.count && open) return algorithm.countAskedOverlay(p, step.count, cycle.lines[cycle.frames[step.frame].line], run.window);
    explain.overlay(p, step, state);
  },
};
