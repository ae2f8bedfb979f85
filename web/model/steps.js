// The step model: the running cycle as the page keeps it (its shape as the
// program said it, the program's trace lines, its pictures, its edges'
// decisions by pass and what each pass looked at) and the steps that make it, a picture each and, edge
// by edge, each decision of a pass between the picture before it and the
// one after. Pure.
import {cornersOf} from './protocol.js';

// A cycle of the shape {algorithm, pictures, window} the program said (null
// before it said it): pictures names the cycle's pictures in order, the
// first the input as given, each later one after the pass of its name, and
// window is the window it clips by; passes, what each pass looked at as a
// whole, as its algorithm reads it; facts, what its algorithm's reader read
// of it that is no step (algorithms.js).
export const newCycle = (shape = null) => ({shape, lines: [], frames: [], edges: {}, passes: {}, facts: []});

// The cycle a picture shown at the key wait `wait` belongs to: at the
// cycle's first wait a new one, of the shape the wait says, to which the
// lines told since the last cycle's end belong too; else this one.
export const cycleAt = (cycle, wait) =>
  (wait.wait === 0 ? newCycle({algorithm: wait.algorithm, pictures: wait.pictures, window: wait.window}) : cycle);

// Takes a line the protocol reader read (protocol.js) into the cycle: a
// trace line, an edge, a fact, or a why line, which goes with the edge it
// follows, or, a pass's (j null), with the pass. An edge whose line gives
// no number (j null) is numbered by its place in its pass, from 1.
export function take(cycle, reading) {
  if (reading.kind === 'why' && reading.j === null) {
    cycle.passes[reading.pass] = reading.why;
  } else if (reading.kind === 'why') {
    const list = cycle.edges[reading.pass] || [], e = list[list.length - 1];
    if (e && e.j === reading.j) e.why = reading.why;
  } else if (reading.kind === 'edge') {
    const e = reading.edge, list = (cycle.edges[e.pass] = cycle.edges[e.pass] || []);
    list.push(e.j === null ? {...e, j: list.length + 1} : e);
  } else if (reading.kind === 'trace') {
    cycle.lines.push(reading.text);
  } else if (reading.kind === 'fact') {
    cycle.facts.push(reading.fact);
  }
}

// A picture shown, {picture, message, number}: the frame it makes
// also notes the trace line it follows.
export function addPicture(cycle, picture) {
  cycle.frames.push({...picture, line: cycle.lines.length - 1});
}

// The number of pictures of a cycle, 0 before its shape is known.
export const pictureCount = cycle => (cycle.shape ? cycle.shape.pictures.length : 0);

// The pass whose result picture `frame` shows (from 1), or null.
export const passOf = (cycle, frame) => (frame > 0 && cycle.shape && cycle.shape.pictures[frame]) || null;

export const complete = cycle => !!cycle.shape && cycle.frames.length === pictureCount(cycle);

// The decisions of a pass, in order.
export const edgesOf = (cycle, pass) => cycle.edges[pass] || [];

// What a pass looked at as a whole, as its algorithm reads it, or null.
export const passWhyOf = (cycle, pass) => cycle.passes[pass] || null;

// The steps so far, each {frame, edge}: edge null for a picture.
export function steps(cycle, byEdges) {
  const list = [];
  cycle.frames.forEach((f, i) => {
    if (i > 0 && byEdges) for (const e of edgesOf(cycle, passOf(cycle, i))) list.push({frame: i - 1, edge: e});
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

// The corners a pass's edges added, in order, those left out for want of
// room left out; with `through`, only of its edges up to that one (its
// number j), with `before` only of those before it.
export function resultOf(cycle, pass, {through = Infinity, before = Infinity} = {}) {
  return edgesOf(cycle, pass).filter(e => e.j <= through && e.j < before).flatMap(e => e.corners.filter(c => !c.leftOut));
}

// The corners of a trace line of the cycle, open: without the closing repeat.
export const openCorners = line => cornersOf(line || '').slice(0, -1);
