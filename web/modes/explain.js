// The explaining mode: a step a picture; the polygon's corners numbered on
// the first; on each after a pass what the algorithm draws of the pass (for
// Sutherland–Hodgman the side named with its line, the polygon it cut
// shaded beyond it, its corners numbered and marked kept or new) and says
// of it in the caption.
import {algorithmOf} from '../algorithms/algorithms.js';
import {openCorners} from '../model/steps.js';
import {label, mark, numberColour} from '../pen.js';
import {pictures} from './pictures.js';

export const explain = {
  name: 'explain',
  byEdges: false,
  marks: true,
  caption(step, state) {
    if (step.frame === 0) return pictures.caption(step, state);
    return algorithmOf(state).explainedCaption(step.frame, state.cycle, state.run.window);
  },
  overlay(p, step, state) {
    const {cycle, run} = state;
    if (step.frame > 0) return algorithmOf(state).pictureOverlay(p, step.frame, cycle, run.window);
    const given = openCorners(cycle.lines[cycle.frames[0].line]);
    given.forEach(c => mark(p, c.point, 'given', 3));
    given.forEach((c, k) => label(p, `${k + 1}`, ...c.point, numberColour('given')));
  },
};
