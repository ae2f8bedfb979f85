// The page's modes, and the one the view is in with the step it shows. A new
// mode is a file in modes/ of the shape pictures.js describes, a line here
// and its check box.
import {steps} from './model/steps.js';
import {pictures} from './modes/pictures.js';
import {explain} from './modes/explain.js';
import {edges} from './modes/edges.js';

export const modeOf = view => (view.edges ? edges : view.explain ? explain : pictures);

// The steps of the cycle so far in the view's mode.
export const stepsOf = state => steps(state.cycle, modeOf(state.view).byEdges);

// The index of the step shown in all, the mode's steps.
export const shownAt = (state, all) => Math.max(0, Math.min(state.view.at, all.length - 1));

// The step shown, or undefined before the first picture.
export function stepShown(state) {
  const all = stepsOf(state);
  return all[shownAt(state, all)];
}
