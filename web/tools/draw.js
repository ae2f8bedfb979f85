// The drawing tool: clicks, taps or the cross-hair with Enter place corners
// on whole pixels; Done, a double-click or the first corner again closes the
// polygon, and the page opens the address of that ?polygon=. Drawn for the
// challenge, the address says so and opens at the last picture, where the
// page has the program's bridges to judge it by.
//
// A tool is an object of this shape: begin(state); down, move and up(state,
// input), input as pointer.js gives it; holds(state, input), whether a
// finger put down there is the tool's, not the page's to scroll or zoom;
// key(state, e), false for a key not its own; overlay(pen, state), what it
// draws over the picture. Each handler
// changes the state and returns null, or {open: changes} for the page to
// open the address with these changes. tools.js lists it.
import {W, H} from '../model/screen.js';
import {polygonValue} from '../model/address.js';
import {TOO_FEW, drawingHelp} from '../model/sentences.js';
import {CHALLENGE} from '../model/lesson_sentences.js';
import {label} from '../pen.js';
import {reach} from './pointer.js';

export const MAX_CORNERS = 99;
const INK = '#d0208c';

// The number of the cycle's last picture, where the program has said its
// bridges.
const lastPicture = state => (state.cycle.shape ? state.cycle.shape.pictures.length : null);

function finish(state) {
  const {corners, challenge} = state.tool;
  if (corners.length >= 3 && challenge) {
    return {open: {polygon: polygonValue(corners), case: null, challenge: true, explain: true, step: lastPicture(state), edge: null}};
  }
  if (corners.length >= 3) return {open: {polygon: polygonValue(corners), case: null, challenge: null, step: null, edge: null}};
  state.tool.note = TOO_FEW;
  return null;
}

function place(state, [x, y]) {
  const {corners} = state.tool, last = corners[corners.length - 1];
  if (!last || last[0] !== x || last[1] !== y) corners.push([x, y]);
  return corners.length === MAX_CORNERS ? finish(state) : null;
}

export const draw = {
  name: 'draw',
  begin(state, {challenge = false} = {}) {
    state.tool = {name: 'draw', corners: [], hover: null, note: '', challenge};
    state.grabbable = false;
  },
  end(state) {
    state.tool = null;
  },
  undo(state) {
    state.tool.note = '';
    state.tool.corners.pop();
  },
  finish,
  down(state, input) {
    const {corners} = state.tool;
    state.tool.note = '';
    if (input.button !== 0) return null;
    if (corners.length >= 3 && input.near(corners[0])) return finish(state);
    return place(state, input.pixel);
  },
  move(state, input) {
    if (input.touch) return null;
    state.tool.note = '';
    state.tool.hover = input.pixel;
    return null;
  },
  up: () => null,
  holds: () => true,
  key(state, e) {
    const tool = state.tool, {corners} = tool;
    const moves = {ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1]};
    tool.note = '';
    if (moves[e.key]) {
      const [dx, dy] = moves[e.key], by = e.shiftKey ? 10 : 1;
      const [x, y] = tool.hover || corners[corners.length - 1] || [W / 2, H / 2];
      tool.hover = [Math.min(W - 1, Math.max(0, x + dx * by)), Math.min(H - 1, Math.max(0, y + dy * by))];
      return null;
    }
    if (e.key === 'Enter') {
      const [x, y] = tool.hover || [W / 2, H / 2];
      return corners.length >= 3 && x === corners[0][0] && y === corners[0][1] ? finish(state) : place(state, [x, y]);
    }
    if (e.key === 'Escape') return draw.end(state);
    if (e.key === 'Backspace') return draw.undo(state);
    return false;
  },
  status: ({tool}) => (tool.challenge ? `${CHALLENGE}. ` : '') + drawingHelp(tool.note, tool.corners, tool.hover, MAX_CORNERS),
  // The corners so far over the picture with their coordinates, the
  // cross-hair, and the lines to it.
  overlay(p, state) {
    const {ctx, unit} = p, {corners, hover} = state.tool;
    const centre = ([x, y]) => [x + 0.5, y + 0.5];
    ctx.lineWidth = 2 * unit;
    ctx.strokeStyle = INK;
    if (corners.length) {
      ctx.beginPath();
      corners.forEach((c, i) => (i ? ctx.lineTo : ctx.moveTo).apply(ctx, centre(c)));
      ctx.stroke();
      ctx.setLineDash([4 * unit, 4 * unit]);
      ctx.beginPath();
      if (hover) {
        ctx.moveTo(...centre(corners[corners.length - 1]));
        ctx.lineTo(...centre(hover));
        if (corners.length >= 2) ctx.lineTo(...centre(corners[0]));
      }
      ctx.stroke();
      ctx.setLineDash([]);
    }
    if (hover) {
      const [x, y] = centre(hover);
      ctx.lineWidth = unit;
      ctx.beginPath();
      ctx.moveTo(x - 12 * unit, y); ctx.lineTo(x + 12 * unit, y);
      ctx.moveTo(x, y - 12 * unit); ctx.lineTo(x, y + 12 * unit);
      ctx.stroke();
    }
    corners.forEach(([x, y], i) => {
      ctx.fillStyle = INK;
      ctx.fillRect(x + 0.5 - 3 * unit, y + 0.5 - 3 * unit, 6 * unit, 6 * unit);
      label(p, `${x},${y}`, x, y, INK);
      ctx.strokeStyle = INK;
      if (i === 0 && corners.length >= 3) {
        ctx.lineWidth = 2 * unit;
        ctx.beginPath();
        ctx.arc(x + 0.5, y + 0.5, reach(state.touch) * unit, 0, 2 * Math.PI);
        ctx.stroke();
      }
    });
  },
};
