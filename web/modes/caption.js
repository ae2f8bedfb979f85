// A step's caption as the page says it, on the screen and in what it saves:
// the mode's parts, then what the concave lesson adds and, at the cycle's
// last wait, what comes next. {head, more, text}: the short line of what
// happens, why after it, and the two together.
import {modeOf} from './modes.js';
import {lessonCaption} from './lesson_shown.js';
import {LAST_WAIT} from '../model/sentences.js';

export function captionOf(step, state, {mode = modeOf(state.view), last = false} = {}) {
  const [head = '', ...why] = mode.parts ? mode.parts(step, state) : [mode.caption(step, state)];
  const more = [...why, lessonCaption(step, state).trim(), last ? LAST_WAIT.trim() : ''].filter(Boolean).join(' ');
  return {head, more, text: [head, more].filter(Boolean).join(' ')};
}
