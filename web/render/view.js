// Renders the picture of the step shown on the view at the view's size as
// the program's module scales it, drawn again only where it changed, and
// its caption, which a screen reader hears too.
import {els} from '../elements.js';
import {modeOf, shownAt, stepsOf} from '../modes.js';
import {scale} from '../program.js';
import {LAST_WAIT} from '../model/narration.js';
import {atLastWait} from '../state.js';
import {lessonCaption} from '../lesson.js';

// What the view shows, so that a render that changes nothing of it draws
// nothing.
let scaled = {frame: null, w: 0, h: 0};

export function renderView(state) {
  const {view, caption} = els, all = stepsOf(state), at = shownAt(state, all);
  const step = all[at];
  if (!step) {
    caption.textContent = '';
    return;
  }
  const f = state.cycle.frames[step.frame];
  if (view.width && (scaled.frame !== f || scaled.w !== view.width || scaled.h !== view.height)) {
    // Only what changed since the view's last picture is drawn again.
    const s = scale(f.picture, view.width, view.height, 'view');
    if (s) for (const b of s.boxes) view.getContext('2d').putImageData(s.image, 0, 0, b.x, b.y, b.w, b.h);
    scaled = {frame: f, w: view.width, h: view.height};
  }
  // At the cycle's last wait the program's own picture says what comes next.
  const last = state.run.ended === null && atLastWait(state.run) && at === all.length - 1;
  const mode = modeOf(state.view);
  const text = mode.caption(step, state) + lessonCaption(step, state) + (last ? LAST_WAIT : ''), heard = mode.heard ? mode.heard(step, state) : '';
  // The caption is the page's one live region: changed only when it says
  // something new, it speaks each step once.
  // What a screen reader hears besides, a mode's, is there but not seen.
  if (caption.textContent !== text + (heard ? ' ' + heard : '')) {
    if (heard) caption.replaceChildren(text, Object.assign(document.createElement('span'), {className: 'heard', textContent: ' ' + heard}));
    else caption.textContent = text;
  }
  view.setAttribute('aria-label', `The demonstration's screen. ${text}${heard ? ' ' + heard : ''}`);
}
