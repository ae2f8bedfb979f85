// Stepping through the cycle's steps: one step, to the first or the last;
// past the last the program is answered with Enter and its new steps shown
// from their first (at the end of a cycle through its last wait, into the
// next cycle); the program's Enter and Esc; the mode; Play. A mode that
// holds the view at a question lets nothing step past it.
import {pictureCount, sameStep} from '../model/steps.js';
import {cycleDone, held, stepsOf} from '../modes/modes.js';
import {press} from './run.js';
import {atLastWait} from '../state.js';

export function go(state, to) {
  const {view, run, cycle} = state, all = stepsOf(state);
  if (to <= all.length - 1) {
    view.at = Math.max(0, to);
    view.following = view.at === all.length - 1;
    return;
  }
  view.at = Math.max(0, all.length - 1);
  if (run.ended !== null || !cycle.frames.length || held(state)) return;
  view.following = true;
  view.intoNext = true;
  // The cycle's last picture has a wait of its own before the last wait.
  view.throughLast = cycleDone(state) && !atLastWait(run);
  press(state, 'Enter', performance.now());
}

// To the cycle's picture `frame` (from 0), side by side with the partner's
// picture `partner` when given: there once shown, else the program
// answered with Enter up to it, which the view then shows; while a mode
// holds the view at a question, as far as it lets.
export function goToPicture(state, frame, partner) {
  const {view, run, cycle} = state, all = stepsOf(state);
  const at = all.findIndex(s => s.frame === frame && !s.edge && (partner === undefined || s.partner === partner));
  if (at >= 0 || run.ended !== null || !run.wait || held(state) || !cycle.frames.length) {
    go(state, at >= 0 ? at : all.length - 1);
    return;
  }
  view.aim = partner === undefined ? {frame, edge: null} : {frame, edge: null, partner};
  press(state, 'Enter', performance.now());
}

// End: the cycle's last picture, side by side of both cycles; the side's
// end: the picture after the side of the step shown (at a picture, after
// the next side).
export function toCycleEnd(state) {
  const {partner} = state, beside = state.view.beside && partner && partner.cycle.shape && partner.run.ended === null;
  goToPicture(state, pictureCount(state.cycle) - 1, beside ? pictureCount(partner.cycle) - 1 : undefined);
}
export function toSideEnd(state) {
  const all = stepsOf(state), step = all[Math.min(state.view.at, all.length - 1)];
  if (step) goToPicture(state, Math.min(step.frame + 1, pictureCount(state.cycle) - 1));
}

// Whether the view is at the cycle's last step, the program's pictures all
// shown (side by side, both runs').
export const atCycleEnd = state => cycleDone(state) && state.view.at >= stepsOf(state).length - 1;

// The program at a key wait: stepping past the cycle's last picture goes on
// through its last wait; a cycle left for the next is answered up to it.
export function waited(state) {
  if (state.view.leaving === state.cycle) {
    press(state, 'Enter', performance.now());
    return;
  }
  state.view.leaving = null;
  if (!state.view.throughLast || !atLastWait(state.run)) return;
  state.view.throughLast = false;
  press(state, 'Enter', performance.now());
}

// Enter: in the edges of a pass looked back at, to the picture after that
// pass; otherwise the program's key, after showing its picture.
export function enterKey(state, name, when) {
  const {view} = state, all = stepsOf(state), step = all[view.at];
  if (name === 'Enter' && step && step.edge && view.at < all.length - 1) {
    const picture = all.findIndex((s, i) => i > view.at && !s.edge);
    go(state, picture < 0 ? all.length - 1 : picture);
    return;
  }
  view.at = Math.max(0, all.length - 1);
  view.following = true;
  if (!held(state)) press(state, name, when);
}

// The explaining modes on or off: edge by edge explains; explaining off
// steps by pictures. The step shown stays, or its picture.
export function setMode(state, changes) {
  const {view} = state, before = stepsOf(state);
  Object.assign(view, changes);
  if (changes.predict) view.edges = true;
  if (changes.edges) view.explain = true;
  if (changes.explain === false) view.edges = false;
  if (!view.edges) view.predict = false;
  view.at = Math.max(0, sameStep(before, stepsOf(state), view.at));
}

// Play: a step every second at 1x, until the end of a cycle; started there,
// it goes on into the next cycle first. changed() after each step.
export function startPlaying(state, speed, changed) {
  const {view} = state;
  if (view.playing || state.run.ended !== null || !state.cycle.frames.length) return;
  let fromEnd = atCycleEnd(state);
  const tick = () => {
    if (state.run.ended !== null || (atCycleEnd(state) && !fromEnd)) {
      stopPlaying(state);
      return changed();
    }
    if (!atCycleEnd(state)) fromEnd = false;
    if (!state.run.wait && view.at === stepsOf(state).length - 1) return; // the program is still drawing
    go(state, view.at + 1);
    changed();
  };
  view.playing = setInterval(tick, 1000 / speed);
}

export function stopPlaying(state) {
  if (state.view.playing) clearInterval(state.view.playing);
  state.view.playing = null;
}
