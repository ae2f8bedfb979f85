// Drawing on the overlay, what the page adds over the picture and never into
// it: the overlay cleared and set to the screen's pixels, marks, labels,
// lines, outlines and a band, a tinted part of the screen with what lies
// beyond it shaded. Sizes grow with the picture, so that a
// projected picture reads from the back row; labels are placed, once every
// mark is drawn, where they cover no mark and no other label; lines and
// marks have a dark casing, so that they stand out against the white and
// the black of the picture alike.
import {W, H} from './model/screen.js';

// The canvases drawn on since they were last cleared.
const marked = new WeakSet();

// The overlay canvas cleared, in screen pixels: {ctx, unit, boxes, queue,
// placed, band}, unit one CSS pixel in screen pixels, or 1.1 screen pixels
// on a picture large enough; boxes what marks and placed labels cover,
// queue the labels still to place, placed the labels' boxes once placed.
// band, when given, is an <svg> of the screen's size under the canvas, also
// cleared, that takes a band's tint and shading: large areas that the
// browser paints apart from the page's own work, where the canvas would
// paint them again at every step. A canvas nothing was drawn on since it
// was cleared is not touched until something is: the first touch of a
// large canvas costs the browser memory and a frame's work.
export function pen(overlay, band = null) {
  const k = overlay.width / W;
  let ctx = null;
  // Round joins from the first stroke, as the labels leave them: the same
  // marks whatever the canvas drew before.
  const clear = () => {
    ctx = overlay.getContext('2d');
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, overlay.width, overlay.height);
    ctx.setTransform(k, 0, 0, k, 0, 0);
    ctx.lineJoin = 'round';
  };
  if (marked.delete(overlay)) clear();
  if (band) band.replaceChildren();
  return {
    get ctx() {
      if (!ctx) clear();
      marked.add(overlay);
      return ctx;
    },
    unit: Math.max((window.devicePixelRatio || 1) / k, 1.1), boxes: [], queue: [], placed: [], band,
  };
}

const shape = (tag, attributes) => {
  const e = document.createElementNS('http://www.w3.org/2000/svg', tag);
  for (const [name, value] of Object.entries(attributes)) e.setAttribute(name, value);
  return e;
};

const overlaps = (a, b) => a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];

// A label for the point (x, y), or failing room there, for one of the
// points `more`, placed by place() among the others.
export function label(p, text, x, y, colour, more = []) {
  p.queue.push({text, at: [[x, y], ...more], colour});
}

// Each label queued, in order, at the first place around its point that
// covers nothing drawn and lies on the screen, else where it covers least.
export function place(p) {
  if (!p.queue.length) return;
  const {ctx, unit} = p, size = 13 * unit;
  ctx.font = `600 ${size}px system-ui, sans-serif`;
  ctx.lineJoin = 'round';
  ctx.textAlign = 'left';
  ctx.textBaseline = 'top';
  ctx.lineWidth = 3.5 * unit;
  ctx.strokeStyle = '#fff';
  for (const {text, at, colour} of p.queue) {
    const w = ctx.measureText(text).width, h = size;
    let best = null;
    search: for (const [x, y] of at) {
      for (const far of [1, 2, 3.5, 6]) {
        const d = 7 * unit * far;
        for (const [dx, dy] of [[1, -1], [-1, -1], [1, 1], [-1, 1], [1, 0], [-1, 0], [0, -1], [0, 1]]) {
          const left = dx > 0 ? x + d : dx < 0 ? x - d - w : x - w / 2;
          const top = dy < 0 ? y - d - h : dy > 0 ? y + d : y - h / 2;
          const box = [left, top, left + w, top + h];
          const off = box[0] < 0 || box[1] < 0 || box[2] > W || box[3] > H;
          let covered = off ? 100 : 0;
          for (const b of p.boxes) if (overlaps(b, box)) ++covered;
          if (!best || covered < best.covered) best = {box, covered};
          if (!covered) break search;
        }
      }
    }
    const [left, top] = best.box;
    ctx.strokeText(text, left, top);
    ctx.fillStyle = colour;
    ctx.fillText(text, left, top);
    p.boxes.push(best.box);
    p.placed.push({text, box: best.box});
  }
  p.queue = [];
}

// The colour of a corner's number: a crossing point's, a kept or given corner's.
export const numberColour = kind => (kind === 'new' ? '#a35600' : '#0000aa');

// A kept corner as a ring, a crossing point as a diamond, a given corner as a dot.
export function mark(p, [x, y], kind, size = 5) {
  const {ctx, unit} = p, r = size * unit;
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
  const e = r * 1.3 + unit;
  p.boxes.push([x - e, y - e, x + e, y + e]);
}

// A ring round a point, `size` CSS pixels across its radius, in colour on
// a black casing: a corner pointed out.
export function ring(p, [x, y], colour, size = 10) {
  const {ctx, unit} = p, r = size * unit;
  for (const [style, w] of [['#000', 5], [colour, 3]]) {
    ctx.strokeStyle = style;
    ctx.lineWidth = w * unit;
    ctx.beginPath();
    ctx.arc(x, y, r, 0, 2 * Math.PI);
    ctx.stroke();
  }
  const e = r + 3 * unit;
  p.boxes.push([x - e, y - e, x + e, y + e]);
}

// A line from a to b, `width` CSS pixels wide, in colour on a black casing;
// dashed when asked.
export const line = (p, a, b, colour, width, dashed = false) => path(p, [a, b], colour, width, dashed);

// A line through the points in turn, as line() draws one.
export function path(p, points, colour, width, dashed = false) {
  const {ctx, unit} = p;
  ctx.setLineDash(dashed ? [8 * unit, 5 * unit] : []);
  for (const [style, w] of [['#000', width + 3], [colour, width]]) {
    ctx.strokeStyle = style;
    ctx.lineWidth = w * unit;
    ctx.beginPath();
    points.forEach(([x, y], i) => (i ? ctx.lineTo(x, y) : ctx.moveTo(x, y)));
    ctx.stroke();
  }
  ctx.setLineDash([]);
}

// The closed path through these points.
export function outline(points) {
  const p = new Path2D();
  points.forEach(([x, y], i) => (i ? p.lineTo(x, y) : p.moveTo(x, y)));
  p.closePath();
  return p;
}

const TINT = 'rgba(0, 170, 0, 0.10)', SHADE = 'rgba(200, 0, 0, 0.28)';

// The part `tinted` of the screen tinted, and shaded what lies in the part
// `beyond` of the polygon `before`, as rectangles [x, y, w, h]: as shapes in
// the band, or painted on the canvas.
function bandShapes(band, tinted, beyond, before) {
  const [x, y, width, height] = tinted, [ox, oy, ow, oh] = beyond;
  band.append(shape('rect', {x, y, width, height, fill: TINT}));
  if (!before.length) return;
  // An inner <svg> shows only what lies within it: the part beyond.
  const shaded = shape('svg', {x: ox, y: oy, width: ow, height: oh, viewBox: `${ox} ${oy} ${ow} ${oh}`});
  shaded.append(shape('path', {d: `M${before.map(q => q.join(' ')).join(' L')} Z`, fill: SHADE, 'fill-rule': 'evenodd'}));
  band.append(shaded);
}

function bandPainted(ctx, tinted, beyond, before) {
  ctx.fillStyle = TINT;
  ctx.fillRect(...tinted);
  if (!before.length) return;
  ctx.save();
  ctx.beginPath();
  ctx.rect(...beyond);
  ctx.clip();
  ctx.fillStyle = SHADE;
  ctx.fill(outline(before), 'evenodd');
  ctx.restore();
}

export function band(p, tinted, beyond, before) {
  if (p.band) bandShapes(p.band, tinted, beyond, before);
  else bandPainted(p.ctx, tinted, beyond, before);
}
