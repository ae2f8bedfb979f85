// Renders the partner beside the page's run (?beside): its picture of the
// step shown, as its module scales it, drawn again only where it changed,
// a strip at a time, and what the page draws over it in the mode, as over
// its own. It reads the state and changes nothing of it.
import {els} from '../elements.js';
import {modeOf, stepShown} from '../modes/modes.js';
import {partnerStep, partnerView} from '../modes/beside.js';
import {pen, place} from '../pen.js';
import {drawStep} from './overlay.js';

// What the partner's canvases show, so that a render that changes nothing
// of them draws nothing.
let drawn = null, shown = [];

export function renderBesidePicture(state) {
  const s = state.partner && state.partner.scaled && state.partner.scaled.strip;
  if (!s || s === drawn) return;
  els.beside.view.getContext('2d').putImageData(s.image, s.x, s.y);
  drawn = s;
}

export function renderBeside(state) {
  const {frame, overlay} = els.beside, {partner} = state;
  if (frame.hidden !== !state.view.beside) frame.hidden = !state.view.beside;
  if (!partner) return;
  const step = partnerStep(state, stepShown(state)), mode = modeOf(state.view);
  const now = [step && step.frame, mode, partner.cycle, partner.run.window, overlay.width, overlay.height, document.fullscreenElement,
    partner.cycle.lesson, state.view.pieces];
  if (now.every((v, i) => v === shown[i])) return;
  shown = now;
  const p = pen(overlay);
  if (step) drawStep(p, step, partnerView(state), mode);
  place(p);
}
