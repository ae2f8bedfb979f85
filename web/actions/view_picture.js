// The picture of the step shown, scaled by the program's module to the
// view's canvas before each render, into state.scaled for the view's
// renderer, and side by side the partner's of the step beside into its own:
// anew only when the picture or the canvas's size changed.
import {els} from '../elements.js';
import {stepShown} from '../modes/modes.js';
import {partnerStep} from '../modes/beside.js';
import {scale} from '../program.js';

// The scaled picture of `frame` for `canvas`, or `was` where it is that.
function scaled(frame, canvas, was) {
  const {width: w, height: h} = canvas;
  if (!frame || !w || (was && was.frame === frame && was.w === w && was.h === h)) return was;
  const s = scale(frame.picture, w, h, 'view');
  return {frame, w, h, image: s ? s.image : null, boxes: s ? s.boxes : []};
}

export function scaleView(state) {
  const step = stepShown(state);
  state.scaled = scaled(step && state.cycle.frames[step.frame], els.view, state.scaled);
  const other = partnerStep(state, step);
  if (state.partner) state.partner.scaled = scaled(other && state.partner.cycle.frames[other.frame], els.beside.view, state.partner.scaled);
}
