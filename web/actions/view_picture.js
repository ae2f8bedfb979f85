// The picture of the step shown, scaled by the program's module to the
// view's canvas before each render, into state.scaled for the view's
// renderer: anew only when the picture or the canvas's size changed.
import {els} from '../elements.js';
import {stepShown} from '../modes/modes.js';
import {scale} from '../program.js';

export function scaleView(state) {
  const step = stepShown(state), {width: w, height: h} = els.view, was = state.scaled;
  const frame = step && state.cycle.frames[step.frame];
  if (!frame || !w || (was && was.frame === frame && was.w === w && was.h === h)) return;
  const s = scale(frame.picture, w, h, 'view');
  state.scaled = {frame, w, h, image: s ? s.image : null, boxes: s ? s.boxes : []};
}
