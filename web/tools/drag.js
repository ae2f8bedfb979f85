// The dragging tool, outside drawing: a corner of the polygon as given, or
// of the window, follows the pointer; on release the page opens the address
// with the moved one, at the step shown where it still is. Of the shape
// draw.js describes; down returns
// {capture: true} when a drag began, for the page to keep the pointer.
import {polygonValue} from '../model/address.js';
import {cornersOf} from '../model/protocol.js';
import {openCorners} from '../model/steps.js';
import {label, mark, outline} from '../pen.js';

const INK = '#d0208c';
const windowCorners = ([x1, y1, x2, y2]) => [[x1, y1], [x2, y1], [x2, y2], [x1, y2]];

// The polygon or window that dropping here gives, as the address's changes.
// A window's corner stops a pixel short of the opposite corner's row and
// column: the window is never turned over nor smaller than 2 x 2 pixels.
function dropped(tool, window) {
  if (tool.what === 'polygon') return {polygon: polygonValue(tool.corners.map((c, i) => (i === tool.index ? tool.to.join(',') : c)))};
  let [x1, y1, x2, y2] = window;
  const [x, y] = tool.to;
  if (tool.index === 0 || tool.index === 3) x1 = Math.min(x, x2 - 1); else x2 = Math.max(x, x1 + 1);
  if (tool.index <= 1) y1 = Math.min(y, y2 - 1); else y2 = Math.max(y, y1 + 1);
  return {window: [x1, y1, x2, y2].join(',')};
}

// Whether the input is over a corner that dragging takes.
function over(state, input) {
  const {cycle, run} = state;
  return cycle.frames.length > 0 && (cornersOf(cycle.lines[0] || '').some(c => input.near(c.point)) ||
    (!!run.window && windowCorners(run.window).some(c => input.near(c))));
}

export const drag = {
  name: 'drag',
  down(state, input) {
    const {cycle, run} = state;
    if (!cycle.frames.length || input.button !== 0) return null;
    const given = openCorners(cycle.lines[0]);
    const k = given.findIndex(c => input.near(c.point));
    const w = run.window ? windowCorners(run.window).findIndex(c => input.near(c)) : -1;
    if (k >= 0) state.tool = {name: 'drag', what: 'polygon', index: k, corners: given.map(c => c.text), to: given[k].point};
    else if (w >= 0) state.tool = {name: 'drag', what: 'window', index: w, to: windowCorners(run.window)[w]};
    else return null;
    return {capture: true};
  },
  // Over a corner that dragging takes, the pointer says so.
  move(state, input) {
    if (state.tool) {
      state.tool.to = input.pixel;
      return null;
    }
    state.grabbable = over(state, input);
    return null;
  },
  holds: over,
  up(state) {
    if (!state.tool) return null;
    const change = dropped(state.tool, state.run.window);
    state.tool = null;
    return {open: {...change, ...(change.polygon ? {case: null} : {})}};
  },
  cancel(state) {
    state.tool = null;
  },
  key: () => false,
  // The polygon or window as dropping here would give it, dashed.
  overlay(p, state) {
    const {ctx, unit} = p, tool = state.tool, change = dropped(tool, state.run.window);
    ctx.strokeStyle = INK;
    ctx.lineWidth = 2 * unit;
    ctx.setLineDash([6 * unit, 4 * unit]);
    if (change.polygon) ctx.stroke(outline(change.polygon.split('+').map(c => c.split(',').map(Number))));
    else {
      const [x1, y1, x2, y2] = change.window.split(',').map(Number);
      ctx.strokeRect(x1, y1, x2 - x1, y2 - y1);
    }
    ctx.setLineDash([]);
    mark(p, tool.to, 'new', 5);
    label(p, tool.to.join(','), ...tool.to, INK);
  },
};
