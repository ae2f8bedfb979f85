// The step model: the running cycle as the page keeps it (the program's
// trace lines, its pictures, its edge decisions by side) and the steps that
// make it, a picture each and, edge by edge, each decision of a side
// between the picture before the side and the one after. Pure.
import {cornersOf} from './protocol.js';

// The cycle's shape: the polygon in its window, then the picture after each
// side.
export const SIDES = ['top', 'right', 'bottom', 'left'];
export const PICTURES = 1 + SIDES.length;

export const newCycle = () => ({lines: [], frames: [], edges: {}});

// Takes a line the protocol reader read; a trace line of the polygon begins
// a new cycle, which it returns; else the same. A why line goes with the
// edge it follows, as its why.
export function take(cycle, reading) {
  if (reading.kind === 'why') {
    const w = reading.why, list = cycle.edges[w.side] || [], e = list[list.length - 1];
    if (e && e.j === w.j) e.why = w;
  } else if (reading.kind === 'edge') {
    const e = reading.edge;
    (cycle.edges[e.side] = cycle.edges[e.side] || []).push(e);
  } else if (reading.kind === 'trace') {
    if (reading.name === 'polygon') cycle = newCycle();
    cycle.lines.push(reading.text);
  }
  return cycle;
}

// A picture shown, {picture, message, number}: the frame it makes
// also notes the trace line it follows.
export function addPicture(cycle, picture) {
  cycle.frames.push({...picture, line: cycle.lines.length - 1});
}

export const complete = cycle => cycle.frames.length === PICTURES;

// The steps so far, each {frame, edge}: edge null for a picture.
export function steps(cycle, byEdges) {
  const list = [];
  cycle.frames.forEach((f, i) => {
    if (i > 0 && byEdges) for (const e of cycle.edges[SIDES[i - 1]] || []) list.push({frame: i - 1, edge: e});
    list.push({frame: i, edge: null});
  });
  return list;
}

// The step shown once a picture came: `last` the last step before it,
// `count` the steps now. A view that follows the program (or was at the last
// step) shows the new last step, or with intoNext the first of the new ones.
export function followed({at, following, intoNext}, last, count) {
  if (following || at >= last) return {at: intoNext ? Math.min(last + 1, count - 1) : count - 1, following: true, intoNext: false};
  return {at, following, intoNext: false};
}

// Where step `at` of `before` lies in `after`, the same cycle stepped
// another way: the last stays the last, another the picture it belongs to.
export function sameStep(before, after, at) {
  if (at === before.length - 1) return after.length - 1;
  const frame = before[at] ? before[at].frame : 0;
  return after.findIndex(s => s.frame === frame && !s.edge);
}

// The corners a side's edges added, in order, those left out for want of
// room left out; with `through`, only of its edges up to that one (its
// number j), with `before` only of those before it.
export function resultOf(cycle, side, {through = Infinity, before = Infinity} = {}) {
  return (cycle.edges[side] || []).filter(e => e.j <= through && e.j < before).flatMap(e => e.corners.filter(c => !c.leftOut));
}

// The corners of a trace line of the cycle, open: without the closing repeat.
export const openCorners = line => cornersOf(line || 'polygon:').slice(0, -1);

// A side's line in the window [x1, y1, x2, y2]: [axis, value], or null
// before the program has said the window.
export function sideLine(window, side) {
  if (!window) return null;
  const [x1, y1, x2, y2] = window;
  return {top: ['y', y1], right: ['x', x2], bottom: ['y', y2], left: ['x', x1]}[side];
}
