// Drawing on the overlay, what the page adds over the picture and never into
// it: the overlay cleared and set to the screen's pixels, marks, labels,
// outlines and a side's band.
import {W, H} from '../screen.js';
import {sideName} from '../model/narration.js';
import {sideLine} from '../model/steps.js';

// The overlay canvas cleared, in screen pixels: {ctx, unit}, unit one CSS
// pixel in screen pixels.
export function pen(overlay) {
  const ctx = overlay.getContext('2d');
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.clearRect(0, 0, overlay.width, overlay.height);
  const k = overlay.width / W;
  ctx.setTransform(k, 0, 0, k, 0, 0);
  return {ctx, unit: (window.devicePixelRatio || 1) / k};
}

export function label({ctx, unit}, text, x, y, colour) {
  ctx.font = `600 ${13 * unit}px system-ui, sans-serif`;
  const left = x + 7 * unit + ctx.measureText(text).width > W, above = y > 30;
  ctx.textAlign = left ? 'right' : 'left';
  const lx = left ? x - 7 * unit : x + 7 * unit, ly = above ? y - 6 * unit : y + 17 * unit;
  ctx.lineJoin = 'round';
  ctx.lineWidth = 3.5 * unit;
  ctx.strokeStyle = '#fff';
  ctx.strokeText(text, lx, ly);
  ctx.fillStyle = colour;
  ctx.fillText(text, lx, ly);
}

// The colour of a corner's number: a crossing point's, a kept or given corner's.
export const numberColour = kind => (kind === 'new' ? '#a35600' : '#0000aa');

// A kept corner as a ring, a crossing point as a diamond, a given corner as a dot.
export function mark({ctx, unit}, [x, y], kind, size = 5) {
  const r = size * unit;
  ctx.lineWidth = 2 * unit;
  ctx.beginPath();
  if (kind === 'new') {
    ctx.moveTo(x, y - r * 1.3); ctx.lineTo(x + r * 1.3, y); ctx.lineTo(x, y + r * 1.3); ctx.lineTo(x - r * 1.3, y); ctx.closePath();
    ctx.fillStyle = '#ff8c00';
    ctx.fill();
    ctx.strokeStyle = '#000';
    ctx.stroke();
  } else {
    ctx.arc(x, y, r, 0, 2 * Math.PI);
    ctx.fillStyle = kind === 'kept' ? '#fff' : '#0000aa';
    ctx.fill();
    ctx.strokeStyle = kind === 'kept' ? '#0000aa' : '#fff';
    ctx.stroke();
  }
}

// The closed path through these points.
export function outline(points) {
  const p = new Path2D();
  points.forEach(([x, y], i) => (i ? p.lineTo(x, y) : p.moveTo(x, y)));
  p.closePath();
  return p;
}

// The side's line across the screen, the window's side of it tinted, and,
// shaded, what lies beyond it of the polygon `before` the side cut.
export function sideBand(p, side, window, before) {
  const l = sideLine(window, side);
  if (!l) return;
  const {ctx, unit} = p;
  const [axis, v] = l;
  const inside = {top: [0, v, W, H - v], bottom: [0, 0, W, v], left: [v, 0, W - v, H], right: [0, 0, v, H]}[side];
  const outside = {top: [0, 0, W, v], bottom: [0, v, W, H - v], left: [0, 0, v, H], right: [v, 0, W - v, H]}[side];
  ctx.fillStyle = 'rgba(0, 170, 0, 0.10)';
  ctx.fillRect(...inside);
  if (before.length) {
    ctx.save();
    ctx.beginPath();
    ctx.rect(...outside);
    ctx.clip();
    ctx.fillStyle = 'rgba(200, 0, 0, 0.28)';
    ctx.fill(outline(before), 'evenodd');
    ctx.restore();
  }
  ctx.strokeStyle = '#e0007a';
  ctx.lineWidth = 3 * unit;
  ctx.setLineDash([10 * unit, 5 * unit]);
  ctx.beginPath();
  if (axis === 'x') { ctx.moveTo(v, 0); ctx.lineTo(v, H); } else { ctx.moveTo(0, v); ctx.lineTo(W, v); }
  ctx.stroke();
  ctx.setLineDash([]);
  label(p, sideName(side, window), axis === 'x' ? v : 8, axis === 'x' ? 24 : v, '#b0005f');
}
