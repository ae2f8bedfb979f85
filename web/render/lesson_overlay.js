// Draws the concave lesson over the picture: the true pieces shaded, each in
// a tint of its own, outlined and numbered with its area (under the mode's
// marks), and the result's bridges thick, with a bar at each end (over them).
import {bridgesShown, piecesShown} from '../modes/lesson_shown.js';
import {label, shaded} from '../pen.js';

export const BRIDGE = '#5a00c8';

// Each piece's number and area placed with the other labels once every
// mark is drawn, so that it covers no corner's number.
export function drawPieces(p, step, state) {
  piecesShown(step, state).forEach((piece, k) => shaded(p, piece.corners, k, `piece ${piece.number}: ${piece.area}`));
}

export function drawBridges(p, step, state) {
  const bridges = bridgesShown(step, state), all = (state.cycle.lesson || {}).bridges || [];
  for (const bridge of bridges) {
    const {ctx, unit} = p, [a, b] = bridge;
    const [dx, dy] = [b[0] - a[0], b[1] - a[1]], length = Math.hypot(dx, dy) || 1;
    const [nx, ny] = [-dy / length * 9 * unit, dx / length * 9 * unit];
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
    // Numbered when there are more; placed with the other labels, by its
    // middle or failing room there by its ends.
    const k = all.indexOf(bridge), name = all.length > 1 ? `bridge ${k + 1}` : 'bridge';
    label(p, name, (a[0] + b[0]) / 2, (a[1] + b[1]) / 2, BRIDGE, [a, b]);
  }
}
