// Draws the concave lesson over the picture: the true pieces shaded, each in
// a tint of its own, outlined and numbered with its area (under the mode's
// marks), and the result's bridges thick, with a bar at each end (over them).
import {bridgesShown, piecesShown} from '../modes/lesson_shown.js';
import {label, shaded} from '../pen.js';
import {algorithmOf} from '../algorithms/algorithms.js';

export const BRIDGE = '#5a00c8';

// Each piece numbered with its area, its label placed so that it covers no
// corner's number.
export function drawPieces(p, step, state) {
  piecesShown(step, state).forEach((piece, k) => shaded(p, piece.corners, k, `piece ${piece.number}: ${piece.area}`));
}

// The end bars' half length, in CSS pixels.
const BAR = 9;

// A bridge shorter than half its end bars, whose bars would cover it, is
// drawn as long as they are, along the side it runs along, and labelled
// with a call-out to where it is.
export function drawBridges(p, step, state) {
  const bridges = bridgesShown(step, state), all = (state.cycle.lesson || {}).bridges || [];
  for (const bridge of bridges) {
    const {ctx, unit} = p, [a0, b0] = bridge;
    const length = Math.hypot(b0[0] - a0[0], b0[1] - a0[1]), short = length < BAR * unit;
    const side = algorithmOf(state).sideAlong(bridge, state.run.window);
    const [ux, uy] = length ? [(b0[0] - a0[0]) / length, (b0[1] - a0[1]) / length] : side === 'left' || side === 'right' ? [0, 1] : [1, 0];
    const middle = [(a0[0] + b0[0]) / 2, (a0[1] + b0[1]) / 2], half = short ? BAR * unit : length / 2;
    const [a, b] = [[middle[0] - ux * half, middle[1] - uy * half], [middle[0] + ux * half, middle[1] + uy * half]];
    const [nx, ny] = [-uy * BAR * unit, ux * BAR * unit];
    const stroke = (width, colour) => {
      ctx.strokeStyle = colour;
      ctx.lineWidth = width * unit;
      ctx.lineCap = 'butt';
      ctx.beginPath();
      ctx.moveTo(...a); ctx.lineTo(...b);
      for (const [x, y] of [a, b]) { ctx.moveTo(x - nx, y - ny); ctx.lineTo(x + nx, y + ny); }
      ctx.stroke();
    };
    stroke(10, '#fff');
    stroke(6, BRIDGE);
    p.lines.push({a, b, pad: 5 * unit}, {a: [a[0] - nx, a[1] - ny], b: [a[0] + nx, a[1] + ny], pad: 5 * unit},
                 {a: [b[0] - nx, b[1] - ny], b: [b[0] + nx, b[1] + ny], pad: 5 * unit});
    // Numbered when there are more; placed with the other labels, by its
    // middle or failing room there by its ends.
    const k = all.indexOf(bridge), name = all.length > 1 ? `bridge ${k + 1}` : 'bridge';
    label(p, short ? `${name}, shorter than drawn` : name,
          ...middle, BRIDGE, [a, b], {segment: bridge}, short);
  }
}
