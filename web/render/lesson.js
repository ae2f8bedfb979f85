// Draws the concave lesson over the picture: the true pieces shaded, each in
// a tint of its own, outlined and numbered with its area (under the mode's
// marks), and the result's bridges thick, with a bar at each end (over them).
import {bridgesShown, piecesShown} from '../lesson.js';
import {outline} from './pen.js';

// Tints that colour-blind eyes tell apart (Okabe and Ito's), dark enough for
// 3:1 against white as lines; the numbers say it without colour too.
export const TINTS = ['#0072b2', '#d55e00', '#007a5a', '#a6417c'];
export const BRIDGE = '#5a00c8';

// Lines of centred text, haloed in white, at x, y: the first bold.
function tag({ctx, unit}, lines, x, y, first = 16) {
  ctx.textAlign = 'center';
  ctx.lineJoin = 'round';
  lines.forEach((text, i) => {
    ctx.font = `${i ? 500 : 700} ${(i ? 12 : first) * unit}px system-ui, sans-serif`;
    const ly = y + (i ? 14 : 0) * unit;
    ctx.lineWidth = 3.5 * unit;
    ctx.strokeStyle = '#fff';
    ctx.strokeText(text, x, ly);
    ctx.fillStyle = '#000';
    ctx.fillText(text, x, ly);
  });
}

export function drawPieces(p, step, state) {
  const {ctx, unit} = p;
  piecesShown(step, state).forEach((piece, k) => {
    const tint = TINTS[k % TINTS.length], path = outline(piece.corners);
    ctx.globalAlpha = 0.35;
    ctx.fillStyle = tint;
    ctx.fill(path, 'evenodd');
    ctx.globalAlpha = 1;
    ctx.strokeStyle = tint;
    ctx.lineWidth = 3 * unit;
    ctx.setLineDash([]);
    ctx.stroke(path);
  });
  // The tags after all the pieces, so that no tint covers one.
  piecesShown(step, state).forEach(piece => {
    const xs = piece.corners.map(c => c[0]), ys = piece.corners.map(c => c[1]);
    const x = (Math.min(...xs) + Math.max(...xs)) / 2, y = (Math.min(...ys) + Math.max(...ys)) / 2;
    tag(p, [`${piece.number}`, piece.area], x, y);
  });
}

export function drawBridges(p, step, state) {
  const {ctx, unit} = p, bridges = bridgesShown(step, state), all = (state.cycle.lesson || {}).bridges || [];
  for (const bridge of bridges) {
    const [a, b] = bridge;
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
    // Numbered when there are more, every other one lower, so that
    // neighbours' names stay apart.
    const k = all.indexOf(bridge), name = all.length > 1 ? `bridge ${k + 1}` : 'bridge';
    tag(p, [name], (a[0] + b[0]) / 2, (a[1] + b[1]) / 2 + (a[1] === b[1] ? (22 + (k % 2) * 15) * unit : 5 * unit), 13);
  }
}
