// The explaining mode: a step a picture; each side named with its line, the
// polygon it cut shaded beyond it, its corners numbered and marked kept or
// new, and counted in the caption.
import {cornersOf} from '../model/protocol.js';
import {SIDES, openCorners, resultOf} from '../model/steps.js';
import {sideExplained} from '../model/narration.js';
import {label, mark, numberColour, sideBand, sideLabel} from '../pen.js';
import {pictures} from './pictures.js';

export const explain = {
  name: 'explain',
  byEdges: false,
  marks: true,
  caption(step, state) {
    if (step.frame === 0) return pictures.caption(step, state);
    const side = SIDES[step.frame - 1], result = resultOf(state.cycle, side);
    const kept = result.filter(c => c.kind === 'kept').length, edges = state.cycle.edges[side] || [];
    const byRounding = edges.filter(e => e.rounding).length, leftOut = edges.flatMap(e => e.corners).filter(c => c.leftOut).length;
    return sideExplained(step.frame + 1, side, state.run.window, kept, result.length - kept, byRounding, leftOut);
  },
  overlay(p, step, {cycle, run}) {
    const n = step.frame;
    if (n === 0) {
      const given = openCorners(cycle.lines[cycle.frames[0].line]);
      given.forEach(c => mark(p, c.point, 'given', 3));
      given.forEach((c, k) => label(p, `${k + 1}`, ...c.point, numberColour('given')));
      return;
    }
    const side = SIDES[n - 1];
    sideBand(p, side, run.window, cornersOf(cycle.lines[cycle.frames[n - 1].line] || 'polygon:').map(c => c.point));
    const result = resultOf(cycle, side);
    result.forEach(c => mark(p, c.point, c.kind));
    result.forEach((c, k) => label(p, `${k + 1}`, ...c.point, numberColour(c.kind)));
    sideLabel(p, side, run.window);
  },
};
