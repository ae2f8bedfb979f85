// Check my answer's actions and their wiring: the input of the cycle
// shown for a student's own clipper, copied to the clipboard; the lines
// the student pasted judged by the program's module (compare() of the
// bridge), its verdict kept with the input it answered; and the picture
// after the pass that differs shown.
import {compare} from '../program.js';
import {announcement, inputOf, readVerdict, verdictShown} from '../model/verdict.js';
import {algorithmOf} from '../algorithms/algorithms.js';
import {passStep} from '../modes/modes.js';
import {keepsClosed} from '../modes/predict.js';
import {go, stopPlaying} from './playback.js';
import {els} from '../elements.js';

// The lines pasted judged, unless predicting asks in the cycle shown: the
// reference's lines would answer its questions.
export function checkAnswer(state) {
  const algorithm = algorithmOf(state), q = inputOf(state, algorithm), {answer} = state;
  if (!q || keepsClosed(state)) return;
  const parts = readVerdict(compare(q.window, q.given, answer.text, answer.exact), algorithm);
  answer.verdict = {parts, exact: answer.exact};
  answer.asked = q.text;
  state.note = [announcement(parts, answer.exact, algorithm)];
}

// Shows the picture after the pass that differs; whether it could.
export function showSide(state) {
  const v = verdictShown(state, algorithmOf(state)), at = v && v.parts.pass ? passStep(state, v.parts.pass) : -1;
  if (at < 0) return false;
  go(state, at);
  return true;
}

// Resolves to what the status line is to say, as parts.
export async function copyInput(state) {
  const algorithm = algorithmOf(state), q = inputOf(state, algorithm);
  if (!q) return null;
  try {
    await navigator.clipboard.writeText(q.text);
    return [algorithm.INPUT_COPIED];
  } catch (e) {
    return [algorithm.INPUT_TO_COPY];
  }
}

// Wires Check my answer's box and buttons, through the page's own on(element,
// event, fn), which runs fn as the viewer's action and shows the state, its
// show() and its noted(parts) for a note that settles later. The verdict
// is shown on the status line, after the action that clears it, and its
// headline takes the focus, so that a screen reader reads it once; the
// picture of the pass that differs is brought into view.
export function wireAnswer(state, {on, show, noted}) {
  const {answer} = els;
  answer.summary.addEventListener('click', e => keepsClosed(state) && e.preventDefault());
  const checkIt = () => {
    checkAnswer(state);
    show();
    answer.headline.focus();
  };
  answer.text.addEventListener('input', () => { state.answer.text = answer.text.value; });
  answer.text.addEventListener('keydown', e => {
    if (e.key !== 'Enter' || !(e.ctrlKey || e.metaKey)) return;
    e.preventDefault();
    if (!answer.check.disabled) checkIt();
  });
  on(answer.rule, 'change', () => { state.answer.exact = answer.rule.value === 'exact'; });
  answer.check.addEventListener('click', checkIt);
  on(answer.copy, 'click', () => copyInput(state).then(noted));
  on(answer.jump, 'click', () => {
    stopPlaying(state);
    if (showSide(state)) els.view.focus();
  });
}
