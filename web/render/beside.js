// Renders the partner beside the page's run (?beside): its picture of the
// step shown, as its module scaled it, drawn again only where it changed,
// and what the mode draws over it. It reads the state and changes nothing
// of it.
import {els} from '../elements.js';
import {modeOf, stepShown} from '../modes/modes.js';
import {partnerStep, partnerView} from '../modes/beside.js';
import {pen, place} from '../pen.js';

// What the partner's canvases show, so that a render that changes nothing
// of them draws nothing.
let drawn = null, shown = [];

export function renderBeside(state) {
  const {frame, view, overlay} = els.beside, {partner} = state;
  if (frame.hidden !== !state.view.beside) frame.hidden = !state.view.beside;
  if (!partner) return;
  const s = partner.scaled;
  if (s && s !== drawn && s.image) {
    for (const b of s.boxes) view.getContext('2d').putImageData(s.image, 0, 0, b.x, b.y, b.w, b.h);
    drawn = s;
  }
  const step = partnerStep(state, stepShown(state)), mode = modeOf(state.view);
  const now = [step && step.frame, mode, partner.cycle, partner.run.window, overlay.width, overlay.height];
  if (now.every((v, i) => v === shown[i])) return;
  shown = now;
  const p = pen(overlay);
  if (step) mode.overlay(p, step, partnerView(state));
  place(p);
}
