// The edge-by-edge mode: between the pictures before and after a pass, a
// step for each of its edges: what the algorithm draws of the edge (from S
// to P, the corners it adds, numbered after those its pass added so far)
// and says of it, the branch of the rule that decided it and why, in the
// program's own terms. Its pictures are the explaining mode's.
import {algorithmOf} from '../algorithms/algorithms.js';
import {partsOf, whole} from '../model/sentences.js';
import {explain} from './explain.js';

export const edges = {
  name: 'edges',
  byEdges: true,
  marks: true,
  parts(step, state) {
    return step.edge ? partsOf(algorithmOf(state).edgeCaption(step.edge, state.cycle, state.run.window)) : explain.parts(step, state);
  },
  caption: (step, state) => whole(edges.parts(step, state)),
  overlay(p, step, state) {
    if (step.edge) algorithmOf(state).edgeOverlay(p, step.edge, state.cycle, state.run.window);
    else explain.overlay(p, step, state);
  },
};
