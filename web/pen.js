// Drawing on the overlay, what the page adds over the picture and never into
// it: the overlay cleared and set to the screen's pixels, marks, labels,
// lines, outlines and a band, a tinted part of the screen with what lies
// beyond it shaded. Sizes grow with the picture, so that a
// projected picture reads from the back row; labels are placed, once every
// mark is drawn, next to their own mark, where they touch no mark, line,
// other label or text of the program's; lines and
// marks have a dark casing, so that they stand out against the white and
// the black of the picture alike.
import {W, H} from './model/screen.js';

// In full screen, the labels' 13 pixels at least 24 CSS pixels high: read
// from the back of a lecture hall whatever room the column leaves the picture.
const PRESENTED = 24.5 / 13;

// The canvases drawn on since they were last cleared.
const marked = new WeakSet();

// The overlay canvas cleared, in screen pixels: {ctx, unit, boxes, lines,
// queue, placed, band, texts}, unit one CSS pixel in screen pixels, or 1.1
// screen pixels on a picture large enough; boxes what marks, placed labels
// and the program's texts cover, texts what the program's texts alone,
// lines the lines drawn ({a, b, pad}), queue the labels still to place,
// placed the labels once placed.
// band, when given, is an <svg> of the screen's size under the canvas, also
// cleared, that takes a band's tint and shading: large areas that the
// browser paints apart from the page's own work, where the canvas would
// paint them again at every step; its shapes (bands) go in once the labels
// are placed, for measuring their text takes the canvas's style too. A
// canvas nothing was drawn on since it was cleared is not touched until
// something is: the first touch of a large canvas costs the browser memory
// and a frame's work.
export function pen(overlay, band = null) {
  const k = overlay.width / W;
  let ctx = null;
  const p = {
    get ctx() {
      if (!ctx) clear();
      marked.add(overlay);
      return ctx;
    },
    unit: Math.max((document.fullscreenElement ? PRESENTED : 1) * (window.devicePixelRatio || 1) / k, 1.1),
    boxes: [], lines: [], queue: [], placed: [], band, bands: [], texts: [],
  };
  // Round joins from the first stroke, as the labels leave them: the same
  // marks whatever the canvas drew before. The labels' font at once, before
  // the page changes anything else (fontOn).
  const clear = () => {
    ctx = overlay.getContext('2d');
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, overlay.width, overlay.height);
    ctx.setTransform(k, 0, 0, k, 0, 0);
    ctx.lineJoin = 'round';
    fontOn(ctx, labelFont(p.unit));
  };
  if (marked.delete(overlay)) clear();
  return p;
}

const labelFont = unit => `600 ${13 * unit}px system-ui, sans-serif`;

// The font each context was given last, as asked and as it says it: a
// canvas takes its font from its style, which the browser works out first
// whenever a font is set, even the same one, and again in the middle of
// the page's changes where they came before it.
const fonts = new WeakMap();

function fontOn(ctx, font) {
  const last = fonts.get(ctx);
  if (last && last.asked === font && last.said === ctx.font) return;
  ctx.font = font;
  fonts.set(ctx, {asked: font, said: ctx.font});
}

// The program's texts on the picture, [{x, y, text}] in its 8x8 font, for
// the labels to keep off.
export function avoidTexts(p, texts) {
  for (const t of texts || []) {
    const box = [t.x, t.y, t.x + 8 * t.text.length, t.y + 8];
    p.boxes.push(box);
    p.texts.push(box);
  }
}

// The line across the screen where `axis` ('x' or 'y') is v, as the
// stretches [a, b] that cross none of the program's texts, so that a line
// drawn over the picture never strikes through its messages.
export function acrossScreen(p, axis, v) {
  const [length, along, across] = axis === 'x' ? [H, 1, 0] : [W, 0, 1];
  const cuts = p.texts.filter(b => b[across] - 2 <= v && v <= b[across + 2] + 2)
    .map(b => [b[along] - 2, b[along + 2] + 2]).sort((a, b) => a[0] - b[0]);
  const stretches = [];
  let from = 0;
  for (const [a, b] of cuts) {
    if (a > from) stretches.push([from, a]);
    from = Math.max(from, b);
  }
  if (from < length) stretches.push([from, length]);
  const at = t => (axis === 'x' ? [v, t] : [t, v]);
  return stretches.map(([a, b]) => [at(a), at(b)]);
}

const shape = (tag, attributes) => {
  const e = document.createElementNS('http://www.w3.org/2000/svg', tag);
  for (const [name, value] of Object.entries(attributes)) e.setAttribute(name, value);
  return e;
};

const overlaps = (a, b) => a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];

// Geometry of boxes [x0, y0, x1, y1], points and segments, for placing:
// in numbers rather than arrays made for the purpose, since a label tries
// many places and each new array is the browser's garbage.
const pointToBox = (x, y, b) => Math.hypot(Math.max(b[0] - x, 0, x - b[2]), Math.max(b[1] - y, 0, y - b[3]));
function pointToSegment(x, y, a, b) {
  const dx = b[0] - a[0], dy = b[1] - a[1], l = dx * dx + dy * dy;
  const t = l ? Math.max(0, Math.min(1, ((x - a[0]) * dx + (y - a[1]) * dy) / l)) : 0;
  return Math.hypot(x - a[0] - t * dx, y - a[1] - t * dy);
}
// Whether the segment a-b crosses the box grown by pad on each side, by
// the part of it within each slab.
function segmentHits(box, pad, a, b) {
  let t0 = 0, t1 = 1;
  for (let k = 0; k < 2; ++k) {
    const lo = box[k] - pad, hi = box[k + 2] + pad, d = b[k] - a[k];
    if (!d) {
      if (a[k] <= lo || a[k] >= hi) return false;
      continue;
    }
    const ta = (lo - a[k]) / d, tb = (hi - a[k]) / d;
    t0 = Math.max(t0, Math.min(ta, tb));
    t1 = Math.min(t1, Math.max(ta, tb));
  }
  return t0 < t1;
}
function segmentToBox(segment, box) {
  const a = segment[0], b = segment[1];
  if (segmentHits(box, 0, a, b)) return 0;
  return Math.min(pointToBox(a[0], a[1], box), pointToBox(b[0], b[1], box),
                  pointToSegment(box[0], box[1], a, b), pointToSegment(box[2], box[1], a, b),
                  pointToSegment(box[2], box[3], a, b), pointToSegment(box[0], box[3], a, b));
}
function inside(x, y, polygon) {
  let inner = false;
  for (let i = 0; i < polygon.length; ++i) {
    const a = polygon[i], b = polygon[(i + 1) % polygon.length];
    if ((a[1] > y) !== (b[1] > y) && x < a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1])) inner = !inner;
  }
  return inner;
}

// How far a box lies from a label's own mark: {point}, {segment: [a, b]} or
// {polygon}, a region, from the box's middle, which may lie in it.
export function distance(box, own) {
  if (own.point) return pointToBox(own.point[0], own.point[1], box);
  if (own.segment) return segmentToBox(own.segment, box);
  const x = (box[0] + box[2]) / 2, y = (box[1] + box[3]) / 2, ring = own.polygon;
  if (inside(x, y, ring)) return 0;
  let near = Infinity;
  for (let i = 0; i < ring.length; ++i) near = Math.min(near, pointToSegment(x, y, ring[i], ring[(i + 1) % ring.length]));
  return near;
}

// A label for its own mark, by default the point (x, y): placed by place()
// around that point or the points `more`, where it lies nearest its mark.
// own: {point}, {segment: [a, b]} or {polygon}, and `mark: false` for one
// that does not count as a mark for the others (a side's line, an edge);
// callout: a thin line from the label to the point (x, y), as a label
// placed far from its mark has.
export function label(p, text, x, y, colour, more = [], own = null, callout = false) {
  p.queue.push({text, at: [[x, y], ...more], colour, own: own || {point: [x, y]}, callout});
}

// The places a label tries around each of its points: at these distances,
// in 7 CSS pixels, in these directions.
const FAR = [1, 2, 3.5, 6, 9, 13];
const AROUND = [[1, -1], [-1, -1], [1, 1], [-1, 1], [1, 0], [-1, 0], [0, -1], [0, 1]];

// Each label queued, in order, at the place around its points nearest its
// own mark of those that touch nothing drawn, lie on the screen and lie no
// nearer another label's mark than its own; else where it touches least.
export function place(p) {
  labelsPlaced(p);
  if (p.band) bandShown(p.band, p.bands);
}

function labelsPlaced(p) {
  if (!p.queue.length) return;
  const {ctx, unit} = p, size = 13 * unit;
  fontOn(ctx, labelFont(unit));
  ctx.lineJoin = 'round';
  ctx.textAlign = 'left';
  ctx.textBaseline = 'top';
  // The other labels' marks: a label of the same point as another, as a
  // corner's number and S, takes the other's mark for its own.
  const marks = p.queue.filter(l => l.own.mark !== false).map(l => l.own), named = marks.map(m => JSON.stringify(m));
  for (const {text, at, colour, own, callout} of p.queue) {
    const w = ctx.measureText(text).width, h = size, mine = JSON.stringify(own), others = marks.filter((m, i) => named[i] !== mine);
    let best = null;
    for (const [x, y] of at) {
      for (const far of FAR) {
        const d = 7 * unit * far;
        for (let k = 0; k < AROUND.length; ++k) {
          const dx = AROUND[k][0], dy = AROUND[k][1];
          const left = dx > 0 ? x + d : dx < 0 ? x - d - w : x - w / 2;
          const top = dy < 0 ? y - d - h : dy > 0 ? y + d : y - h / 2;
          const box = [left, top, left + w, top + h];
          const off = box[0] < 0 || box[1] < 0 || box[2] > W || box[3] > H;
          const near = distance(box, own);
          // A place wins with fewer touches than the best so far, or as
          // few and nearer: counting stops once it has more.
          const most = !best ? Infinity : near < best.near ? best.covered : best.covered - 1;
          let covered = off ? 100 : 0;
          for (let i = 0; i < p.boxes.length && covered <= most; ++i) if (overlaps(p.boxes[i], box)) ++covered;
          for (let i = 0; i < p.lines.length && covered <= most; ++i) {
            const l = p.lines[i];
            if (segmentHits(box, l.pad, l.a, l.b)) ++covered;
          }
          for (let i = 0; i < others.length && covered <= most; ++i) {
            if (distance(box, others[i]) < near) {
              ++covered;
              break;
            }
          }
          if (covered <= most) best = {box, covered, near};
        }
      }
    }
    // A label placed away from its mark, or one asked to, points at it.
    const [left, top] = best.box;
    if (callout || best.near > 20 * unit) {
      const [x, y] = at[0], to = [Math.max(left, Math.min(x, left + w)), Math.max(top, Math.min(y, top + h))];
      ctx.strokeStyle = colour;
      ctx.lineWidth = 1.5 * unit;
      ctx.beginPath();
      ctx.moveTo(x, y);
      ctx.lineTo(...to);
      ctx.stroke();
    }
    ctx.lineWidth = 3.5 * unit;
    ctx.strokeStyle = '#fff';
    ctx.strokeText(text, left, top);
    ctx.fillStyle = colour;
    ctx.fillText(text, left, top);
    p.boxes.push(best.box);
    p.placed.push({text, box: best.box, own, clear: best.covered === 0});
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
  for (let i = 1; i < points.length; ++i) p.lines.push({a: points[i - 1], b: points[i], pad: (width + 3) * unit / 2});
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

// Tints that colour-blind eyes tell apart (Okabe and Ito's), dark enough for
// 3:1 against white as lines; the numbers say it without colour too.
export const TINTS = ['#0072b2', '#d55e00', '#007a5a', '#a6417c'];

// A piece of a clip, its corners [x, y], shaded in the tint of its number
// k (from 0) and outlined in it; its name placed with the other labels once
// every mark is drawn, by its middle or failing room there by its corners,
// the piece its own mark.
export function shaded(p, corners, k, name) {
  const {ctx, unit} = p, tint = TINTS[k % TINTS.length], path = outline(corners);
  ctx.globalAlpha = 0.35;
  ctx.fillStyle = tint;
  ctx.fill(path, 'evenodd');
  ctx.globalAlpha = 1;
  ctx.strokeStyle = tint;
  ctx.lineWidth = 3 * unit;
  ctx.setLineDash([]);
  ctx.stroke(path);
  const xs = corners.map(c => c[0]), ys = corners.map(c => c[1]);
  label(p, name, (Math.min(...xs) + Math.max(...xs)) / 2, (Math.min(...ys) + Math.max(...ys)) / 2, tint, corners, {polygon: corners});
}

const TINT = 'rgba(0, 170, 0, 0.10)', SHADE = 'rgba(200, 0, 0, 0.28)';

// The part `tinted` of the screen tinted, and shaded what lies in the part
// `beyond` of the polygon `before`, as rectangles [x, y, w, h]: as shapes in
// the band, or painted on the canvas.
function bandShapes(tinted, beyond, before) {
  const [x, y, width, height] = tinted, [ox, oy, ow, oh] = beyond;
  const tint = shape('rect', {x, y, width, height, fill: TINT});
  if (!before.length) return [tint];
  // An inner <svg> shows only what lies within it: the part beyond.
  const shaded = shape('svg', {x: ox, y: oy, width: ow, height: oh, viewBox: `${ox} ${oy} ${ow} ${oh}`});
  shaded.append(shape('path', {d: `M${before.map(q => q.join(' ')).join(' L')} Z`, fill: SHADE, 'fill-rule': 'evenodd'}));
  return [tint, shaded];
}

// The bands an <svg> shows, so that one that shows them already is left as it is.
const bandsShown = new WeakMap();

function bandShown(svg, bands) {
  const key = JSON.stringify(bands);
  if (bandsShown.get(svg) === key) return;
  bandsShown.set(svg, key);
  svg.replaceChildren(...bands.flatMap(b => bandShapes(...b)));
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
  if (p.band) p.bands.push([tinted, beyond, before]);
  else bandPainted(p.ctx, tinted, beyond, before);
}
