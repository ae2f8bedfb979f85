// The concave lesson on the page, from the program's lines after a cycle's
// last side: which bridges a step shows (with Explain on, at the edges that
// add their ends and at the last picture), whether it shades the true pieces
// (with True pieces on, at the first and the last picture), what the
// caption adds of them, and the challenge's verdict.
import {PICTURES} from '../model/steps.js';
import {bridgesOf} from '../model/lesson_lines.js';
import {CHALLENGE_PENDING, challengeSaid, edgeBridges, piecesSaid, resultBridges} from '../model/lesson_sentences.js';

const last = step => !step.edge && step.frame === PICTURES - 1;

// The bridges drawn at a step.
export function bridgesShown(step, {cycle, view, run}) {
  const lesson = cycle.lesson;
  if (!view.explain || !lesson || !lesson.bridges) return [];
  if (step.edge) return bridgesOf(step.edge, lesson.bridges, run.window);
  return last(step) ? lesson.bridges : [];
}

// The true pieces shaded at a step.
export function piecesShown(step, {cycle, view}) {
  const lesson = cycle.lesson;
  if (!view.pieces || !lesson || step.edge || !(step.frame === 0 || last(step))) return [];
  return lesson.pieces;
}

// What the caption says of the lesson at a step, after the mode's caption.
export function lessonCaption(step, state) {
  const {cycle, run, view} = state, lesson = cycle.lesson;
  if (!lesson) return '';
  let text = '';
  if (step.edge) text += edgeBridges(bridgesShown(step, state), run.window, lesson.count);
  else if (last(step) && view.explain) text += resultBridges(lesson, run.window);
  if (view.pieces && !step.edge && (step.frame === 0 || last(step))) text += piecesSaid(lesson);
  if (view.challenge && last(step)) text += ' ' + verdict(state);
  return text;
}

// The challenge's verdict on the polygon of the address, once the program
// has said its bridges; else what the page waits for.
export function verdict({cycle, run}) {
  return challengeSaid(cycle.lesson, run.window) || CHALLENGE_PENDING;
}
