// The picture of the step shown, scaled by the program's module to the
// view's canvas at each render, and side by side the partner's of the step
// beside into its own: anew only where the picture or the canvas's size
// changed. The module scales a strip at a time into a room that holds one:
// draw() is called once each strip is in state.scaled (or the partner's),
// to draw it before the next.
import {els} from '../elements.js';
import {stepShown} from '../modes/modes.js';
import {partnerStep} from '../modes/beside.js';
import {scale} from '../program.js';

// The strips of `frame`'s picture for `canvas`, into side.scaled, where it
// is not what that shows already.
function strips(side, frame, canvas, draw) {
  const {width: w, height: h} = canvas, was = side.scaled;
  if (!frame || !w || (was && was.frame === frame && was.w === w && was.h === h)) return;
  for (const strip of scale(frame.picture, w, h, 'view') || []) {
    side.scaled = {frame, w, h, strip};
    draw();
  }
  side.scaled = {frame, w, h, strip: null};
}

export function scaleView(state, draw) {
  const step = stepShown(state);
  strips(state, step && state.cycle.frames[step.frame], els.view, draw);
  const other = partnerStep(state, step);
  if (state.partner) strips(state.partner, other && state.partner.cycle.frames[other.frame], els.beside.view, draw);
}
