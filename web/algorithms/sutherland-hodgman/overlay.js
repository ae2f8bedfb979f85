// What Sutherland–Hodgman's steps draw over the picture, with the pen: the
// polygon's corners numbered; a side's line across the screen with the
// window's side of it tinted and what it cuts shaded, the side's name, the
// corners it kept and added numbered; an edge from S to P, highlighted with
// what it adds, or alone while it is asked about; the polygon before a side
// whose count is asked.
import {W, H} from '../../model/screen.js';
import {cornersOf} from '../../model/protocol.js';
import {openCorners, resultOf} from '../../model/steps.js';
import {acrossScreen, band, label, line, mark, numberColour, path, ring} from '../../pen.js';
import {branchName, sideLine, sideName} from './narration.js';

// The side's line across the screen, clear of the program's messages, the
// window's side of it tinted, and,
// shaded, what lies beyond it of the polygon `before` the side cut; the
// side's name is labelled last, after the marks' labels.
function sideBand(p, side, window, before) {
  const l = sideLine(window, side);
  if (!l) return;
  const [axis, v] = l;
  const inside = {top: [0, v, W, H - v], bottom: [0, 0, W, v], left: [v, 0, W - v, H], right: [0, 0, v, H]}[side];
  const outside = {top: [0, 0, W, v], bottom: [0, v, W, H - v], left: [0, 0, v, H], right: [v, 0, W - v, H]}[side];
  band(p, inside, outside, before);
  for (const [a, b] of acrossScreen(p, axis, v)) line(p, a, b, '#e0007a', 3, true);
}

// The side's name by its line, placed after the other labels.
function sideLabel(p, side, window) {
  const l = sideLine(window, side);
  if (!l) return;
  const [axis, v] = l;
  const along = [0.25, 0.5, 0.75, 0.95].map(f => (axis === 'x' ? [v, H * f] : [W * f, v]));
  const across = axis === 'x' ? [[v, 0], [v, H]] : [[0, v], [W, v]];
  label(p, sideName(side, window), axis === 'x' ? v : 40, axis === 'x' ? 30 : v, '#b0005f', along, {segment: across, mark: false});
}

// The polygon a trace line gives, its corners as points, closed.
const pointsOf = line => cornersOf(line || '').map(c => c.point);

// Picture `frame` explained: the first, the polygon's corners numbered; one
// after a side, the side's line over what it cut of the polygon before, and
// the side's result numbered.
export function pictureOverlay(p, frame, cycle, window) {
  if (frame === 0) {
    const given = openCorners(cycle.lines[cycle.frames[0].line]);
    given.forEach(c => mark(p, c.point, 'given', 3));
    given.forEach((c, k) => label(p, `${k + 1}`, ...c.point, numberColour('given')));
    return;
  }
  const side = cycle.shape.pictures[frame];
  sideBand(p, side, window, pointsOf(cycle.lines[cycle.frames[frame - 1].line]));
  const result = resultOf(cycle, side);
  result.forEach(c => mark(p, c.point, c.kind));
  result.forEach((c, k) => label(p, `${k + 1}`, ...c.point, numberColour(c.kind)));
  sideLabel(p, side, window);
}

// At an edge decided by rounding, a magnifier on the spot: the end that
// rounded onto the side line, drawn ZOOM times as large in a lens beside
// it, with the side line, the edge, the end where it lies and where it
// rounds to, and the crossing point, each with its coordinates as the
// program wrote them. The lens's box keeps the labels off it.
const ZOOM = 100, LENS = 64;
function magnifier(p, e) {
  const w = e.why;
  if (!e.rounding || !w || !w.s || !w.p) return;
  const [name, end, exact] = w.s.r === w.line && w.s.t !== w.line ? ['S', w.s, e.s] : ['P', w.p, e.p];
  const k = w.axis === 'x' ? 0 : 1, rounded = [...exact];
  rounded[k] = end.r;
  const crossing = e.corners.find(c => c.kind === 'new');
  const {ctx, unit} = p, r = LENS * unit, at = exact;
  // The lens beside the spot, on the screen and clear of the marks.
  const places = [[1, -1], [-1, -1], [1, 1], [-1, 1]].map(([dx, dy]) => [at[0] + dx * (r + 40 * unit), at[1] + dy * (r + 40 * unit)]);
  const centre = places.find(([x, y]) => x - r >= 0 && y - r >= 0 && x + r <= W && y + r <= H &&
                                        !p.boxes.some(b => b[0] < x + r && x - r < b[2] && b[1] < y + r && y - r < b[3])) || places[0];
  const zoomed = q => [centre[0] + (q[0] - at[0]) * ZOOM, centre[1] + (q[1] - at[1]) * ZOOM];
  ctx.save();
  ctx.lineWidth = 1.5 * unit;
  ctx.strokeStyle = '#000';
  ctx.beginPath();
  ctx.moveTo(...at);
  ctx.lineTo(centre[0] - Math.sign(centre[0] - at[0]) * r * 0.7, centre[1] - Math.sign(centre[1] - at[1]) * r * 0.7);
  ctx.stroke();
  ctx.strokeRect(at[0] - 3 * unit, at[1] - 3 * unit, 6 * unit, 6 * unit);
  ctx.beginPath();
  ctx.arc(...centre, r, 0, 2 * Math.PI);
  ctx.fillStyle = '#fff';
  ctx.fill();
  ctx.lineWidth = 3 * unit;
  ctx.stroke();
  ctx.clip();
  // The side line, the edge through the spot, the end, where it rounds to, the crossing point.
  const v = w.line, far = r / ZOOM * 2;
  const across = k === 0 ? [[v, at[1] - far], [v, at[1] + far]] : [[at[0] - far, v], [at[0] + far, v]];
  const stroke = (a, b, colour, width, dash = []) => {
    ctx.setLineDash(dash);
    ctx.strokeStyle = colour;
    ctx.lineWidth = width * unit;
    ctx.beginPath();
    ctx.moveTo(...zoomed(a));
    ctx.lineTo(...zoomed(b));
    ctx.stroke();
  };
  stroke(...across, '#e0007a', 3, [8 * unit, 5 * unit]);
  stroke(e.s, e.p, '#ff8c00', 4);
  if (crossing) stroke(exact, crossing.point, '#ff8c00', 2, [4 * unit, 3 * unit]);
  ctx.setLineDash([]);
  const dot = (q, fill) => {
    ctx.beginPath();
    ctx.arc(...zoomed(q), 5 * unit, 0, 2 * Math.PI);
    ctx.fillStyle = fill;
    ctx.fill();
    ctx.strokeStyle = '#000';
    ctx.lineWidth = 1.5 * unit;
    ctx.stroke();
  };
  dot(exact, '#0000aa');
  dot(rounded, '#fff');
  if (crossing) dot(crossing.point, '#ff8c00');
  ctx.restore();
  // Its words under and over the lens, as the program wrote the numbers.
  ctx.save();
  ctx.font = `600 ${11 * unit}px system-ui, sans-serif`;
  ctx.textAlign = 'center';
  ctx.lineJoin = 'round';
  const words = [[`${name} ${exact.join(',')}`, centre[1] - r - 4 * unit, 'bottom', '#0000aa'],
                 [`rounds to ${rounded.join(',')}`, centre[1] + r + 4 * unit, 'top', '#000'],
                 ...(crossing ? [[`crossing ${crossing.text}`, centre[1] + r + 18 * unit, 'top', '#a35600']] : [])];
  for (const [text, y, baseline, colour] of words) {
    ctx.textBaseline = baseline;
    ctx.lineWidth = 3.5 * unit;
    ctx.strokeStyle = '#fff';
    ctx.strokeText(text, centre[0], y);
    ctx.fillStyle = colour;
    ctx.fillText(text, centre[0], y);
  }
  ctx.restore();
  p.boxes.push([centre[0] - r - 40 * unit, centre[1] - r - 18 * unit, centre[0] + r + 40 * unit, centre[1] + r + 32 * unit]);
}

// Edge e: the side's line, the corners its side added before it, the edge
// highlighted from S to P, its line extended to a crossing point that lies
// beyond it, and the corners it adds, numbered.
export function edgeOverlay(p, e, cycle, window) {
  sideBand(p, e.pass, window, []);
  const before = resultOf(cycle, e.pass, {before: e.j});
  before.forEach(c => mark(p, c.point, c.kind, 3));
  const crossing = e.corners.find(c => c.kind === 'new');
  if (e.why && crossing && e.why.crossed && e.why.crossed !== 'edge') {
    line(p, e.why.crossed === 'beyond-S' ? e.s : e.p, crossing.point, '#ff8c00', 2, true);
  }
  line(p, e.s, e.p, '#ff8c00', 5);
  mark(p, e.s, 'given', 4);
  mark(p, e.p, 'given', 4);
  e.corners.forEach(c => mark(p, c.point, c.kind, 6));
  magnifier(p, e);
  label(p, 'S', ...e.s, '#000');
  label(p, 'P', ...e.p, '#000');
  e.corners.forEach((c, k) => label(p, `${before.length + k + 1}`, ...c.point, numberColour(c.kind)));
  label(p, `edge ${e.j}: ${branchName(e)}`, (e.s[0] + e.p[0]) / 2, (e.s[1] + e.p[1]) / 2, '#000', [e.s, e.p], {segment: [e.s, e.p], mark: false});
  sideLabel(p, e.pass, window);
}

// The edge asked about: S to P drawn and named, what it adds not yet.
function edgeAskedOverlay(p, e, cycle, window) {
  sideBand(p, e.pass, window, []);
  resultOf(cycle, e.pass, {before: e.j}).forEach(c => mark(p, c.point, c.kind, 3));
  line(p, e.s, e.p, '#00a0e0', 5, true);
  mark(p, e.s, 'given', 5);
  mark(p, e.p, 'given', 5);
  label(p, 'S', ...e.s, '#000');
  label(p, 'P', ...e.p, '#000');
  label(p, `edge ${e.j}: ?`, (e.s[0] + e.p[0]) / 2, (e.s[1] + e.p[1]) / 2, '#000', [e.s, e.p], {segment: [e.s, e.p], mark: false});
  sideLabel(p, e.pass, window);
}

// The side whose count is asked: its line over the polygon before it (the
// trace line `before`), numbered.
function countAskedOverlay(p, side, before, window) {
  sideBand(p, side, window, pointsOf(before));
  openCorners(before).forEach((c, k) => {
    mark(p, c.point, 'given', 3);
    label(p, `${k + 1}`, ...c.point, numberColour('given'));
  });
  sideLabel(p, side, window);
}

// A step's question while it is asked: an edge's, or a side's count over
// the picture before the side.
export function askedOverlay(p, step, cycle, window) {
  if (step.edge) edgeAskedOverlay(p, step.edge, cycle, window);
  else countAskedOverlay(p, step.ask.pass, cycle.lines[cycle.frames[step.frame].line], window);
}

// The colours of a student's answer drawn over the reference's picture:
// the reference's polygon, the student's, and the reference's edge that made
// the first corner that differs (Okabe and Ito's, told apart by
// colour-blind eyes).
export const ANSWER_COLOURS = {reference: '#009e73', yours: '#d55e00', edge: '#f0e442'};

// Corners as the verdict writes them, "X,Y", as points; a corner that is
// no point (a student's "nan") left out.
const answerPoints = corners => (corners || []).map(c => c.split(',').map(Number))
  .filter(q => q.length === 2 && q.every(Number.isFinite));

// The most corners of a polygon of a verdict drawn, its first: a
// student's answer may have many thousands, which the browser takes longer
// to paint than a click may last.
export const DRAWN = 1000;

// A polygon's edges from point to point and from the last back to the
// first, as one path; of one of more than DRAWN corners, the first DRAWN.
function polygon(p, points, colour, width, dashed) {
  const drawn = points.slice(0, DRAWN);
  if (drawn.length > 1) path(p, points.length > DRAWN ? drawn : [...drawn, drawn[0]], colour, width, dashed);
}

// A student's answer that differs (the verdict's fields, model/verdict.js)
// over the reference's picture of the side that differs, or at an edge of
// that side: on the picture, the reference's polygon and the student's,
// dashed, over it, the reference's edge that made the first corner that
// differs, and that corner ringed in each; at an edge, the student's
// polygon dashed, its first corner that differs ringed.
export function answerOverlay(p, v, step) {
  const yours = answerPoints(v.yours), first = v.first || {}, [mine] = answerPoints([first.yours || '']);
  const [theirs] = answerPoints([first.reference || '']), made = v.madeBy && v.madeBy.edge;
  if (!step.edge) {
    polygon(p, answerPoints(v.reference), ANSWER_COLOURS.reference, 3, false);
    if (made) {
      line(p, made.s, made.p, ANSWER_COLOURS.edge, 6);
      label(p, `edge ${made.j}`, (made.s[0] + made.p[0]) / 2, (made.s[1] + made.p[1]) / 2, '#000', [made.s, made.p]);
    }
  }
  polygon(p, yours, ANSWER_COLOURS.yours, 3, true);
  if (theirs && !step.edge) {
    ring(p, theirs, ANSWER_COLOURS.reference);
    label(p, 'reference', ...theirs, '#00694d');
  }
  if (mine) {
    ring(p, mine, ANSWER_COLOURS.yours, 14);
    label(p, 'yours', ...mine, '#a33f00');
  }
}
