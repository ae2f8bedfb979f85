// The explaining mode: a step a picture; on each what the algorithm draws
// of it (for Sutherland–Hodgman the polygon's corners numbered on the first,
// on each after a pass the side named with its line, the polygon it cut
// shaded beyond it, its corners numbered and marked kept or new) and on each
// after a pass what it says of the pass in the caption.
import {algorithmOf} from '../algorithms/algorithms.js';
import {partsOf, whole} from '../model/sentences.js';
import {pictures} from './pictures.js';

export const explain = {
  name: 'explain',
  byEdges: false,
  marks: true,
  parts(step, state) {
    if (step.frame === 0) return pictures.parts(step, state);
    return partsOf(algorithmOf(state).explainedCaption(step.frame, state.cycle, state.run.window));
  },
  caption: (step, state) => whole(explain.parts(step, state)),
  overlay(p, step, state) {
    algorithmOf(state).pictureOverlay(p, step.frame, state.cycle, state.run.window);
  },
};
