// Check my answer: the question of the cycle shown for a student's own
// clipper, copied to the clipboard; the four lines the student pasted judged
// by the program's module (compare() of the bridge), its verdict kept with
// the question it answered and shown on the status line, its headline focused; and the step
// of the picture after the side that differs.
import {compare} from './program.js';
import {SIDES} from './model/steps.js';
import {COPIED, TO_COPY, announcement, question, readVerdict} from './model/verdict.js';
import {stepsOf} from './modes.js';
import {go} from './playback.js';

// The question of the cycle shown, or null before its polygon and window.
export const questionOf = state => question(state.run.window, state.cycle.lines[0]);

// The verdict on the question shown, {parts, exact}, or null: one on an
// earlier polygon is not shown.
export function verdictShown(state) {
  const q = questionOf(state), {verdict, asked} = state.answer;
  return q && verdict && asked === q.text ? verdict : null;
}

export function checkAnswer(state) {
  const q = questionOf(state), {answer} = state;
  if (!q) return;
  const parts = readVerdict(compare(q.window, q.corners, answer.text, answer.exact));
  answer.verdict = {parts, exact: answer.exact};
  answer.asked = q.text;
  state.note = [announcement(parts, answer.exact)];
}

// The step of the picture after the side, in the mode's steps, or -1 while
// the program has not shown it.
export const sideStep = (state, side) => stepsOf(state).findIndex(s => s.frame === SIDES.indexOf(side) + 1 && !s.edge);

// Shows the picture after the side that differs; whether it could.
export function showSide(state) {
  const v = verdictShown(state), at = v && v.parts.side ? sideStep(state, v.parts.side) : -1;
  if (at < 0) return false;
  go(state, at);
  return true;
}

// Resolves to what the status line is to say, as parts.
export async function copyQuestion(state) {
  const q = questionOf(state);
  if (!q) return null;
  try {
    await navigator.clipboard.writeText(q.text);
    return [COPIED];
  } catch (e) {
    return [TO_COPY];
  }
}
