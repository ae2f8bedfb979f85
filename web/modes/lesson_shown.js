// The concave lesson on the page, from the program's lines after a cycle's
// last pass: which bridges a step shows (with Explain on, at the edges that
// add their ends and at the last picture), whether it shades the true pieces
// (with True pieces on, at the first and the last picture), what the
// caption adds of them, and the challenge's verdict.
import {algorithmOf} from '../algorithms/algorithms.js';
import {pictureCount} from '../model/steps.js';
import {bridgesOf} from '../model/lesson_lines.js';
import {CHALLENGE_PENDING, challengeSaid, edgeBridges, piecesSaid, resultBridges} from '../model/lesson_sentences.js';

// Whether a step is the cycle's last picture.
const last = (step, cycle) => !step.edge && step.frame === pictureCount(cycle) - 1;

// The bridges drawn at a step.
export function bridgesShown(step, state) {
  const {cycle, view, run} = state, lesson = cycle.lesson;
  if (!view.explain || !lesson || !lesson.bridges) return [];
  if (step.edge) return bridgesOf(step.edge, lesson.bridges, run.window, algorithmOf(state).sideAlong);
  return last(step, cycle) ? lesson.bridges : [];
}

// The true pieces shaded at a step.
export function piecesShown(step, {cycle, view}) {
  const lesson = cycle.lesson;
  if (!view.pieces || !lesson || step.edge || !(step.frame === 0 || last(step, cycle))) return [];
  return lesson.pieces;
}

// What the caption says of the lesson at a step, after the mode's caption.
export function lessonCaption(step, state) {
  const {cycle, run, view} = state, lesson = cycle.lesson, algorithm = algorithmOf(state);
  if (!lesson) return '';
  let text = '';
  if (step.edge) text += edgeBridges(bridgesShown(step, state), run.window, lesson.count, algorithm);
  else if (last(step, cycle) && view.explain) text += resultBridges(lesson, run.window, algorithm);
  if (view.pieces && !step.edge && (step.frame === 0 || last(step, cycle))) text += piecesSaid(lesson);
  if (view.challenge && last(step, cycle)) text += ' ' + verdict(state);
  return text;
}

// The challenge's verdict on the polygon of the address, once the program
// has said its bridges; else what the page waits for.
export function verdict(state) {
  return (state.cycle.shape && challengeSaid(state.cycle.lesson, state.run.window, algorithmOf(state))) || CHALLENGE_PENDING;
}
