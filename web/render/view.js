// Renders the picture of the step shown on the view, as the program's
// module scales it (state.scaled), drawn again only where it changed, and
// apart from it its caption, which a screen reader hears too; side by
// side, the caption of each algorithm's picture and what the pair did
// differently.
import {els} from '../elements.js';
import {modeOf, shownAt, stepsOf} from '../modes/modes.js';
import {LAST_WAIT} from '../model/sentences.js';
import {atLastWait} from '../state.js';
import {lessonCaption} from '../modes/lesson_shown.js';
import {besideCaption} from '../modes/beside.js';
import {captionOf} from '../modes/caption.js';

// The strip of the scaled picture the view drew last, so that a render
// draws each once.
let drawn = null;

// Only what changed since the view's last picture is drawn again, a strip
// at a time, as the module scales it.
export function renderPicture(state) {
  const s = state.scaled && state.scaled.strip;
  if (!s || s === drawn) return;
  els.view.getContext('2d').putImageData(s.image, s.x, s.y);
  drawn = s;
}

export function renderView(state) {
  const {view, caption} = els, all = stepsOf(state), at = shownAt(state, all);
  const step = all[at];
  if (!step) {
    caption.textContent = '';
    return;
  }
  // At the cycle's last wait the program's own picture says what comes next.
  const last = state.run.ended === null && atLastWait(state.run) && at === all.length - 1;
  const mode = modeOf(state.view), beside = besideCaption(step, state), said = captionOf(step, state, {mode, last});
  const text = beside ? beside.first + lessonCaption(step, state) + (last ? LAST_WAIT : '') : said.text;
  const heard = mode.heard ? mode.heard(step, state) : '';
  // The caption is the page's one live region: changed only when it says
  // something new, it speaks each step once.
  // What a screen reader hears besides, a mode's, is there but not seen.
  const span = (className, textContent) => Object.assign(document.createElement('span'), {className, textContent});
  if (beside) {
    if (caption.textContent !== [text, beside.second, beside.said].join('')) {
      caption.replaceChildren(span('first', text), span('second', beside.second), span('said', beside.said));
    }
  } else if (caption.textContent !== text + (heard ? ' ' + heard : '')) {
    // The short line of what happens, and why after it, which Present sets
    // apart, smaller, below it.
    caption.replaceChildren(span('head', said.head), ...(said.more ? [' ', span('more', said.more)] : []),
                            ...(heard ? [span('heard', ' ' + heard)] : []));
  }
  view.setAttribute('aria-label', `The demonstration's screen. ${text}${heard ? ' ' + heard : ''}`);
}
