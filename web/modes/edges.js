// The edge-by-edge mode: between the pictures before and after a side, a
// step for each of its edges: the edge from S to P, the corners it adds,
// numbered after those its side added so far, the case that decided it and
// why, in the program's own terms. Its pictures are the explaining mode's.
// edgeCaption and edgeOverlay are for other modes that show an edge too.
import {resultOf} from '../model/steps.js';
import {caseName, edgeDecided, reasons} from '../model/narration.js';
import {label, line, mark, numberColour, sideBand, sideLabel} from '../pen.js';
import {explain} from './explain.js';

// The caption of edge e: what it adds, then why.
export const edgeCaption = (e, state) =>
  [edgeDecided(e, (state.cycle.edges[e.side] || []).length, state.run.window), ...reasons(e)].join(' ');

// Edge e over the picture: the side's line, the corners its side added
// before it, the edge highlighted from S to P, its line extended to a
// crossing point that lies beyond it, and the corners it adds, numbered.
export function edgeOverlay(p, e, state) {
  sideBand(p, e.side, state.run.window, []);
  const before = resultOf(state.cycle, e.side, {before: e.j});
  before.forEach(c => mark(p, c.point, c.kind, 3));
  const crossing = e.corners.find(c => c.kind === 'new');
  if (e.why && crossing && e.why.crossed !== 'edge') {
    line(p, e.why.crossed === 'beyond-S' ? e.s : e.p, crossing.point, '#ff8c00', 2, true);
  }
  line(p, e.s, e.p, '#ff8c00', 5);
  mark(p, e.s, 'given', 4);
  mark(p, e.p, 'given', 4);
  e.corners.forEach(c => mark(p, c.point, c.kind, 6));
  label(p, 'S', ...e.s, '#000');
  label(p, 'P', ...e.p, '#000');
  e.corners.forEach((c, k) => label(p, `${before.length + k + 1}`, ...c.point, numberColour(c.kind)));
  label(p, `edge ${e.j}: ${caseName(e)}`, (e.s[0] + e.p[0]) / 2, (e.s[1] + e.p[1]) / 2, '#000', [e.s, e.p]);
  sideLabel(p, e.side, state.run.window);
}

export const edges = {
  name: 'edges',
  byEdges: true,
  marks: true,
  caption(step, state) {
    return step.edge ? edgeCaption(step.edge, state) : explain.caption(step, state);
  },
  overlay(p, step, state) {
    if (step.edge) edgeOverlay(p, step.edge, state);
    else explain.overlay(p, step, state);
  },
};
