// The edge-by-edge mode: between the pictures before and after a side, a
// step for each of its edges: the edge from S to P, the corners it adds,
// numbered after those its side added so far, and the case that decided it.
// Its pictures are the explaining mode's.
import {resultOf} from '../model/steps.js';
import {caseName, edgeDecided} from '../model/narration.js';
import {label, mark, numberColour, sideBand} from '../render/pen.js';
import {explain} from './explain.js';

export const edges = {
  name: 'edges',
  byEdges: true,
  marks: true,
  caption(step, state) {
    const e = step.edge;
    if (!e) return explain.caption(step, state);
    return edgeDecided(e, (state.cycle.edges[e.side] || []).length, state.run.window);
  },
  overlay(p, step, state) {
    const e = step.edge;
    if (!e) return explain.overlay(p, step, state);
    const {ctx, unit} = p;
    sideBand(p, e.side, state.run.window, []);
    const before = resultOf(state.cycle, e.side, {before: e.j});
    before.forEach(c => mark(p, c.point, c.kind, 3));
    ctx.strokeStyle = '#ff8c00';
    ctx.lineWidth = 5 * unit;
    ctx.beginPath();
    ctx.moveTo(...e.s);
    ctx.lineTo(...e.p);
    ctx.stroke();
    mark(p, e.s, 'given', 4);
    mark(p, e.p, 'given', 4);
    label(p, 'S', ...e.s, '#000');
    label(p, 'P', ...e.p, '#000');
    e.corners.forEach((c, k) => {
      mark(p, c.point, c.kind, 6);
      label(p, `${before.length + k + 1}`, ...c.point, numberColour(c.kind));
    });
    label(p, `edge ${e.j}: ${caseName(e)}`, (e.s[0] + e.p[0]) / 2, (e.s[1] + e.p[1]) / 2, '#000');
  },
};
