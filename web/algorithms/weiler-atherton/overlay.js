// What Weiler–Atherton's steps draw over the picture, with the pen: the
// polygon's corners numbered and the way it is walked; the crossings
// numbered, green where it enters and red where it leaves, the touching
// points ringed; a walk traced, along the polygon in blue and along the
// window in magenta, arrows showing the way, the window's corners it takes
// squared; the pieces shaded each in its own tint beside the polygon as
// given, dashed; a step's point, edge or stretch highlighted, or asked
// about.
import {label, line, mark, numberColour, outline, shaded} from '../../pen.js';
import {edgesOf} from '../../model/steps.js';
import {CROSSINGS, PIECES, closedPiece, factOf, piecesOf, polygonOf, stretchesOf, walkPoints} from './reader.js';
import {CORNERS, cornerPoint} from './narration.js';

export const ENTERING = '#007a00', LEAVING = '#c00000', TOUCHING = '#555', ALONG_POLYGON = '#0050d0', ALONG_WINDOW = '#b000b0';
const HIGHLIGHT = '#ff8c00', ASKED = '#00a0e0';

const colourOf = e => (e.kind === 'touching' ? TOUCHING : e.entering ? ENTERING : LEAVING);

// A point marked in colour on a dark casing: a square, or a ring for a
// touching point; it covers its box for the labels.
function spot(p, [x, y], colour, size = 5, ring = false) {
  const {ctx, unit} = p, r = size * unit;
  ctx.lineWidth = 2 * unit;
  ctx.beginPath();
  if (ring) ctx.arc(x, y, r, 0, 2 * Math.PI);
  else ctx.rect(x - r, y - r, 2 * r, 2 * r);
  ctx.fillStyle = ring ? '#fff' : colour;
  ctx.fill();
  ctx.strokeStyle = ring ? colour : '#000';
  ctx.stroke();
  p.boxes.push([x - r - unit, y - r - unit, x + r + unit, y + r + unit]);
}

// An arrowhead halfway from a to b, pointing the way a walk goes: white on
// a dark casing, which shows on the line it lies on as off it.
function arrow(p, a, b) {
  const {ctx, unit} = p, [dx, dy] = [b[0] - a[0], b[1] - a[1]], length = Math.hypot(dx, dy);
  if (length < 20 * unit) return;
  const [ux, uy] = [dx / length, dy / length], m = [(a[0] + b[0]) / 2 + ux * 5 * unit, (a[1] + b[1]) / 2 + uy * 5 * unit], s = 10 * unit;
  ctx.beginPath();
  ctx.moveTo(...m);
  ctx.lineTo(m[0] - ux * s - uy * s * 0.7, m[1] - uy * s + ux * s * 0.7);
  ctx.lineTo(m[0] - ux * s + uy * s * 0.7, m[1] - uy * s - ux * s * 0.7);
  ctx.closePath();
  ctx.fillStyle = '#fff';
  ctx.fill();
  ctx.strokeStyle = '#000';
  ctx.lineWidth = 1.5 * unit;
  ctx.stroke();
}

// A path through points [x, y], `width` wide, arrowed where asked.
function path(p, points, colour, width, {dashed = false, arrows = false} = {}) {
  for (let i = 0; i + 1 < points.length; ++i) line(p, points[i], points[i + 1], colour, width, dashed);
  if (arrows) for (let i = 0; i + 1 < points.length; ++i) arrow(p, points[i], points[i + 1]);
}

// The program's outlines of the window and the polygon, which the labels
// keep off: its crossings and corners lie on them, and a label on a line
// reads as struck through.
function outlinesKeptClear(p, cycle, window) {
  const corners = polygonOf(cycle).map(c => c.point);
  const sides = window ? CORNERS.map(name => cornerPoint(name, window)) : [];
  for (const ring of [corners, sides]) {
    ring.forEach((a, i) => p.lines.push({a, b: ring[(i + 1) % ring.length], pad: 2 * p.unit}));
  }
}

// The polygon's corners numbered; with its orientation said, arrowed the
// way it is walked.
function polygonNumbered(p, cycle) {
  const corners = polygonOf(cycle), o = factOf(cycle, 'orientation');
  if (o) {
    const points = corners.map(c => c.point), way = o.reversed ? [...points].reverse() : points;
    for (let i = 0; i < way.length; ++i) arrow(p, way[i], way[(i + 1) % way.length]);
  }
  corners.forEach(c => mark(p, c.point, 'given', 3));
  corners.forEach((c, k) => label(p, `${k + 1}`, ...c.point, numberColour('given')));
}

// The points of the outlines' meeting found, up to step j of the
// crossings (all of them without), each marked by its kind and labelled
// with its number: "3 in", "4 out", "touching".
function pointsFound(p, cycle, through = Infinity, labelled = true) {
  const found = edgesOf(cycle, CROSSINGS).filter(e => e.j <= through);
  for (const e of found) spot(p, e.at.point, colourOf(e), 4, e.kind === 'touching');
  if (labelled) for (const e of found) label(p, e.kind === 'touching' ? 'touching' : `${e.k} ${e.entering ? 'in' : 'out'}`, ...e.at.point, colourOf(e));
}

// The window's corners named, for a question whose answers they are.
function cornersNamed(p, window) {
  if (!window) return;
  for (const name of CORNERS) label(p, name, ...cornerPoint(name, window), ALONG_WINDOW);
}

// A walk's stretches through step `through`, the last thick, arrowed;
// the window's corners they take squared.
function walkDrawn(p, cycle, walk, through, {last = HIGHLIGHT} = {}) {
  const stretches = stretchesOf(cycle, walk).filter(s => s.j <= through);
  stretches.forEach((s, i) => {
    const points = s.points.map(q => q.point), mine = i === stretches.length - 1;
    path(p, points, mine && last ? last : s.kind === 'polygon' ? ALONG_POLYGON : ALONG_WINDOW, mine ? 6 : 4, {arrows: true});
  });
  for (const s of stretches) for (const c of s.corners) spot(p, c.point, ALONG_WINDOW, 5);
  for (const s of stretches) for (const c of s.corners) label(p, 'corner', ...c.point, ALONG_WINDOW);
}

// The pieces closed by the walks before `walk`, shaded.
function closedBefore(p, cycle, walk) {
  const walks = cycle.shape.pictures.filter(name => /^walk \d+$/.test(name));
  for (const w of walks.slice(0, walks.indexOf(walk))) {
    const piece = closedPiece(cycle, w);
    if (piece !== null) shaded(p, walkPoints(cycle, w).map(q => q.point), piece - 1, `piece ${piece}`);
  }
}

// Picture `frame` explained: the polygon's corners numbered; the
// crossings found; a walk traced; the pieces shaded and numbered.
export function pictureOverlay(p, frame, cycle, window) {
  const pass = cycle.shape.pictures[frame];
  outlinesKeptClear(p, cycle, window);
  if (frame === 0) return polygonNumbered(p, cycle);
  if (pass === CROSSINGS) {
    polygonNumbered(p, cycle);
    return pointsFound(p, cycle);
  }
  if (pass === PIECES) {
    ghost(p, cycle);
    for (const piece of piecesOf(cycle).pieces) shaded(p, piece.corners.map(c => c.point), piece.k - 1, `piece ${piece.k}: ${piece.area}`);
    return;
  }
  closedBefore(p, cycle, pass);
  walkDrawn(p, cycle, pass, Infinity, {last: null});
  pointsFound(p, cycle, Infinity, false);
  stretchesOf(cycle, pass).forEach((s, i) =>
    label(p, i ? `${s.from}` : `${s.from} start`, ...s.points[0].point, s.kind === 'polygon' ? ENTERING : LEAVING));
}

// The polygon as given, a thin dashed ghost.
function ghost(p, cycle) {
  const {ctx, unit} = p, corners = polygonOf(cycle).map(c => c.point);
  if (!corners.length) return;
  ctx.setLineDash([6 * unit, 4 * unit]);
  ctx.strokeStyle = '#555';
  ctx.lineWidth = 2 * unit;
  ctx.stroke(outline(corners));
  ctx.setLineDash([]);
}

// Where on the polygon as given a point lies, as a path the way the
// polygon is walked: its edge, or its corner alone.
function onPolygon(cycle, on) {
  const corners = polygonOf(cycle).map(c => c.point), n = corners.length, o = factOf(cycle, 'orientation');
  if (!n) return [];
  if (on.what === 'corner') return [corners[(on.number - 1) % n]];
  const edge = [corners[(on.number - 1) % n], corners[on.number % n]];
  return o && o.reversed ? edge.reverse() : edge;
}

// A point's edge highlighted, arrowed the way the polygon is walked.
function edgeOf(p, cycle, e, colour, dashed) {
  const along = onPolygon(cycle, e.on);
  if (along.length === 2) path(p, along, colour, 5, {dashed, arrows: true});
}

// Step e: a point of the outlines' meeting, its edge highlighted, the
// points before it marked; a stretch of a walk, thick and arrowed, the walk
// before it; a walk's close, its piece shaded.
export function edgeOverlay(p, e, cycle, window) {
  outlinesKeptClear(p, cycle, window);
  if (e.pass === CROSSINGS) {
    edgeOf(p, cycle, e, HIGHLIGHT, false);
    pointsFound(p, cycle, e.j - 1);
    spot(p, e.at.point, colourOf(e), 7, e.kind === 'touching');
    label(p, e.kind === 'touching' ? `touching ${e.k}` : `crossing ${e.k}: ${e.entering ? 'entering' : 'leaving'}`, ...e.at.point, colourOf(e));
    return;
  }
  closedBefore(p, cycle, e.pass);
  if (e.kind === 'closed') {
    shaded(p, walkPoints(cycle, e.pass).map(q => q.point), e.piece - 1, `piece ${e.piece}`);
    walkDrawn(p, cycle, e.pass, Infinity, {last: null});
    return;
  }
  walkDrawn(p, cycle, e.pass, e.j);
  pointsFound(p, cycle, Infinity, false);
  label(p, `crossing ${e.from}`, ...e.points[0].point, e.kind === 'polygon' ? ENTERING : LEAVING);
  label(p, `crossing ${e.to}`, ...e.points[e.points.length - 1].point, e.kind === 'polygon' ? LEAVING : ENTERING);
}

// A step's question while it is asked: the point and its edge, dashed; the
// walk up to the point it is at, every crossing numbered and the window's
// corners named; before the pieces, every crossing.
export function askedOverlay(p, step, cycle, window, given = {}) {
  const e = step.edge, q = step.ask;
  outlinesKeptClear(p, cycle, window);
  if (!e) return pointsFound(p, cycle);
  if (e.pass === CROSSINGS) {
    edgeOf(p, cycle, e, ASKED, true);
    pointsFound(p, cycle, e.j - 1);
    spot(p, e.at.point, '#000', 7, true);
    label(p, '?', ...e.at.point, '#000');
    return;
  }
  closedBefore(p, cycle, e.pass);
  walkDrawn(p, cycle, e.pass, e.j - 1, {last: null});
  const ends = [e.points[0], ...e.corners, e.points[e.points.length - 1]], answered = q.name in given;
  const reached = (answered ? (e.kind === 'polygon' ? e.points : ends.slice(0, q.index + 2)) : ends.slice(0, q.index + 1)).map(c => c.point);
  path(p, reached, ASKED, 5, {dashed: true});
  pointsFound(p, cycle);
  cornersNamed(p, window);
  spot(p, reached[reached.length - 1], '#000', 7, true);
  if (!answered) label(p, 'next?', ...reached[reached.length - 1], '#000');
}
