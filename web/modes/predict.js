// The predicting mode, edge by edge with a question first: before an edge's
// decision the edge from S to P alone, and what it adds asked; before a
// side's picture the picture before it, and its count of corners asked.
// Once answered, the step is the edge-by-edge mode's, with the verdict and
// its reason; at a side's end its score. The steps end at the first
// question not answered. The right answers are the program's decisions.
import {cornersOf} from '../model/protocol.js';
import {complete, openCorners, resultOf, steps as cycleSteps} from '../model/steps.js';
import {answersOf, firstOpen, predictSteps, questionOf, score} from '../model/questions.js';
import {HEARD_COUNT, countQuestion, countVerdict, edgeQuestion, edgeVerdict, heardAnswers, sideScore} from '../model/asking.js';
import {label, line, mark, numberColour, sideBand, sideLabel} from '../pen.js';
import {edgeOverlay, edges} from './edges.js';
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

// Whether a side's count is the cycle's last question.
function lastQuestion(step, state) {
  const asked = everyStep(state).filter(s => questionOf(s) !== null);
  return complete(state.cycle) && questionOf(asked[asked.length - 1]) === step.count;
}

// The edge asked about: S to P drawn and named, what it adds not yet.
function edgeAsked(p, e, state) {
  sideBand(p, e.side, state.run.window, []);
  resultOf(state.cycle, e.side, {before: e.j}).forEach(c => mark(p, c.point, c.kind, 3));
  line(p, e.s, e.p, '#00a0e0', 5, true);
  mark(p, e.s, 'given', 5);
  mark(p, e.p, 'given', 5);
  label(p, 'S', ...e.s, '#000');
  label(p, 'P', ...e.p, '#000');
  label(p, `edge ${e.j}: ?`, (e.s[0] + e.p[0]) / 2, (e.s[1] + e.p[1]) / 2, '#000', [e.s, e.p]);
  sideLabel(p, e.side, state.run.window);
}

// The side asked about: its line over the polygon before it, numbered.
function sideAsked(p, step, {cycle, run}) {
  const before = cycle.lines[cycle.frames[step.frame].line];
  sideBand(p, step.count, run.window, cornersOf(before || 'polygon:').map(c => c.point));
  openCorners(before).forEach((c, k) => {
    mark(p, c.point, 'given', 3);
    label(p, `${k + 1}`, ...c.point, numberColour('given'));
  });
  sideLabel(p, step.count, run.window);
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
    return step.edge ? heardAnswers() : HEARD_COUNT;
  },
  caption(step, state) {
    const open = openQuestion(step, state);
    if (step.edge) {
      if (open) return edgeQuestion(step.edge, state.run.window);
      return `${edgeVerdict(answerAt(step, state))} ${edges.caption(step, state)}`;
    }
    if (!step.count) return edges.caption(step, state);
    if (open) return countQuestion(step.count);
    const judged = answerAt(step, state), result = resultOf(state.cycle, step.count);
    const kept = result.filter(c => c.kind === 'kept').length;
    const all = (state.cycle.edges[step.count] || []).flatMap(e => e.corners);
    const given = Object.values(givenOf(state));
    return `${countVerdict(judged, kept, result.length - kept, all.length - result.length)} ` +
      sideScore(step.count, score(given.filter(j => j.side === step.count)), score(given), lastQuestion(step, state));
  },
  overlay(p, step, state) {
    const open = openQuestion(step, state);
    if (step.edge) {
      if (open) return edgeAsked(p, step.edge, state);
      edgeOverlay(p, step.edge, state);
      const j = answerAt(step, state);
      label(p, j.correct ? '✓ right' : `✗ not ${j.given}`, ...step.edge.s, j.correct ? '#007a00' : '#c00000');
      return;
    }
    if (step.count && open) return sideAsked(p, step, state);
    explain.overlay(p, step, state);
  },
};
