// Renders the overlay: what the tool in use draws over the picture, else
// what the mode draws of the step shown.
import {els} from '../elements.js';
import {modeOf, stepShown} from '../modes/modes.js';
import {drawing, drawingTool} from '../tools/tools.js';
import {avoidTexts, pen, place} from '../pen.js';
import {drawBridges, drawPieces} from './lesson_overlay.js';
import {algorithmOf} from '../algorithms/algorithms.js';
import {verdictShown} from '../model/verdict.js';
import {keepsClosed} from '../modes/predict.js';

// A student's answer that differs, Check my answer's verdict on the cycle
// shown, where the algorithm draws it: over the picture after the pass that
// differs and at that pass's edges. Not while predicting keeps the verdict
// closed, nor beside: the partner's view (modes/beside.js) checks no answer.
function drawAnswer(p, step, state) {
  if (!state.answer) return;
  const algorithm = algorithmOf(state), v = verdictShown(state, algorithm), parts = v && v.parts;
  if (!parts || parts.kind !== 'differs' || !parts.pass || !algorithm.answerOverlay || keepsClosed(state)) return;
  const frame = state.cycle.shape.pictures.indexOf(parts.pass);
  if (step.edge ? step.edge.pass === parts.pass : step.frame === frame) algorithm.answerOverlay(p, parts, step);
}

// What the overlay shows of a mode, so that a render that changes nothing
// of it draws nothing; a tool's drawing follows the pointer, always drawn.
let shown = [];
// The labels the overlay shows, each {text, box}, for the page's tests.
let placed = [];
export const labelsShown = () => placed;

// What the page draws over a step's picture in a mode: the true pieces
// under the mode's marks, the bridges over them, a student's answer that
// differs over all; the screen's and what the page saves of it alike.
export function drawStep(p, step, state, mode) {
  avoidTexts(p, state.cycle.frames[step.frame].picture.texts);
  drawPieces(p, step, state);
  mode.overlay(p, step, state);
  drawBridges(p, step, state);
  drawAnswer(p, step, state);
}

export function renderOverlay(state) {
  const {overlay} = els, step = stepShown(state), mode = modeOf(state.view);
  overlay.style.cursor = state.grabbable && !drawing(state) ? 'grab' : '';
  const now = state.tool ? [] : [step && step.frame, step && step.edge, step && step.ask && step.ask.name, mode, state.run.window, state.cycle,
    overlay.width, overlay.height, document.fullscreenElement,
    state.cycle.lesson, state.view.pieces, state.answers, state.answer.verdict, state.answer.asked];
  if (now.length && now.every((v, i) => v === shown[i])) return;
  shown = now;
  const p = pen(overlay, els.band);
  if (drawing(state) || state.tool) drawingTool(state).overlay(p, state);
  else if (step) drawStep(p, step, state, mode);
  place(p);
  placed = p.placed;
}
