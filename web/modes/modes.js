// The page's modes, and the one the view is in with the step it shows. A new
// mode is a file in modes/ of the shape pictures.js describes, a line here
// and its check box.
import {steps} from '../model/steps.js';
import {besideSteps, done} from '../model/beside.js';
import {algorithmOf} from '../algorithms/algorithms.js';
import {pictures} from './pictures.js';
import {explain} from './explain.js';
import {edges} from './edges.js';
import {predict} from './predict.js';

export const modeOf = view => (view.predict ? predict : view.edges ? edges : view.explain ? explain : pictures);

// The steps of the cycle so far in the view's mode; a mode that asks first
// has them up to its open question; side by side, a picture of each run's
// together (model/beside.js).
export function stepsOf(state) {
  const mode = modeOf(state.view), all = steps(state.cycle, mode.byEdges);
  if (state.view.beside && state.partner) return besideSteps(all, state, state.partner);
  return mode.steps ? mode.steps(all, state) : all;
}

// Whether the cycle shown has shown all its pictures: side by side, both
// runs' cycles, or the one whose partner has ended.
export const cycleDone = state => done(state) && (!state.view.beside || !state.partner || done(state.partner));

// Whether the mode holds the view at a question, so that nothing steps
// past it nor answers the program until it is answered.
export const held = state => !!(modeOf(state.view).held && modeOf(state.view).held(state));

// The index of the step shown in all, the mode's steps.
export const shownAt = (state, all) => Math.max(0, Math.min(state.view.at, all.length - 1));

// The step shown, or undefined before the first picture.
export function stepShown(state) {
  const all = stepsOf(state);
  return all[shownAt(state, all)];
}

// The step of the picture after a pass, in the mode's steps, or -1 while
// the program has not shown it; of a pass a verdict names that is no
// picture (Weiler–Atherton's pieces), the picture its algorithm shows it
// in (its verdictPicture).
export function passStep(state, pass) {
  const algorithm = algorithmOf(state), shown = algorithm && algorithm.verdictPicture ? algorithm.verdictPicture(pass, state.cycle) : pass;
  const frame = state.cycle.shape ? state.cycle.shape.pictures.indexOf(shown) : -1;
  return frame > 0 ? stepsOf(state).findIndex(s => s.frame === frame && !s.edge) : -1;
}
