// Renders the overlay: what the tool in use draws over the picture, else
// what the mode draws of the step shown.
import {els} from '../elements.js';
import {modeOf, stepShown} from '../modes.js';
import {drawing, drawingTool} from '../tools.js';
import {pen} from './pen.js';

export function renderOverlay(state) {
  els.overlay.style.cursor = state.grabbable && !drawing(state) ? 'grab' : '';
  const p = pen(els.overlay), step = stepShown(state);
  if (drawing(state)) return drawingTool(state).overlay(p, state);
  if (!step) return;
  if (state.tool) return drawingTool(state).overlay(p, state);
  modeOf(state.view).overlay(p, step, state);
}
