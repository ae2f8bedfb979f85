// Weiler–Atherton's lines read as fields. Its trace lines: "polygon:", the
// polygon as given, and after the walks "pieces: N" and "piece K: X,Y ...
// (area A)". Its steps: along the polygon each point where its outline
// meets the window's, a crossing ("crossing K: X,Y PLACE: entering|leaving:
// ON") or a touching point ("touching K: X,Y PLACE: ON"), PLACE "on the top
// side" or "at the top left corner", ON "edge J" or "corner J" of the
// polygon as given; then each walk's stretches ("walk K along the polygon:
// crossing A to crossing B: POINTS", "walk K along the window: crossing B
// to crossing C: POINTS: window corners: CORNERS|none") and its close
// ("walk K: closed: piece J"). Its facts, which are no step:
// "orientation: clockwise" or "orientation: counterclockwise: reversed",
// "crossings: N" and "no crossing: polygon inside window|window inside
// polygon|apart". And what the page reads of a cycle from them. Pure.
import {cornersOf} from '../../model/protocol.js';
import {edgesOf, openCorners} from '../../model/steps.js';

export const CROSSINGS = 'crossings', PIECES = 'pieces';

const PIECE = /^piece \d+$/;

// Whether "NAME: ..." is a trace line of a cycle of these pictures: its
// polygon, or after its walks its pieces.
export const traceLine = (name, pictures) => name === pictures[0] || (pictures.includes(PIECES) && (name === PIECES || PIECE.test(name)));

// A point "X,Y": {text, point}, or null when it does not read.
export function pointOf(text) {
  const parts = (text || '').split(',');
  return parts.length === 2 && parts.every(v => v !== '' && Number.isFinite(Number(v))) ? {text, point: parts.map(Number)} : null;
}

// Points "X,Y X,Y ...", or null when one does not read; "none" is none.
function pointsOf(text) {
  if (text === 'none') return [];
  const points = text.split(' ').map(pointOf);
  return points.every(Boolean) ? points : null;
}

const PLACE = '(on the (top|right|bottom|left) side|at the (top left|top right|bottom right|bottom left) corner)';
const ON = '(edge|corner) (\\d+)';
const CROSSING = new RegExp(`^crossing (\\d+): (\\S+) ${PLACE}: (entering|leaving): ${ON}$`);
const TOUCHING = new RegExp(`^touching (\\d+): (\\S+) ${PLACE}: ${ON}$`);
const STRETCH = /^(walk \d+) along the (polygon|window): crossing (\d+) to crossing (\d+): ([^:]+?)(?:: window corners: ([^:]+))?$/;
const CLOSED = /^(walk \d+): closed: piece (\d+)$/;

// Where on the window a point lies: {text, side} on a side, {text, corner}
// at one of its corners, text as the line says it.
const placeOf = (text, side, corner) => (side ? {text, side} : {text, corner});

// A step's line: {pass, j, kind, text, ...}, j null (its place in its
// pass): a point of the outlines' meeting, kind 'crossing' {k, at, place,
// entering, on} or 'touching' {k, at, place, on}, at {text, point}, on
// {what: 'edge' or 'corner', number}; a stretch of a walk, kind 'polygon'
// or 'window' {from, to, points, corners}, from and to the crossings'
// numbers, points each {text, point} from the first crossing to the last,
// corners the window's it takes; a walk's close, kind 'closed' {piece}.
// null for a line that is none.
export function readEdge(text) {
  let m;
  if ((m = CROSSING.exec(text)) && pointOf(m[2])) {
    return {pass: CROSSINGS, j: null, kind: 'crossing', k: Number(m[1]), at: pointOf(m[2]), place: placeOf(m[3], m[4], m[5]),
            entering: m[6] === 'entering', on: {what: m[7], number: Number(m[8])}, text};
  }
  if ((m = TOUCHING.exec(text)) && pointOf(m[2])) {
    return {pass: CROSSINGS, j: null, kind: 'touching', k: Number(m[1]), at: pointOf(m[2]), place: placeOf(m[3], m[4], m[5]),
            on: {what: m[6], number: Number(m[7])}, text};
  }
  if ((m = STRETCH.exec(text))) {
    const [, pass, along, from, to, points, corners] = m, window = along === 'window';
    const read = pointsOf(points), taken = window && corners !== undefined ? pointsOf(corners) : [];
    if (!read || read.length < 2 || !taken || window !== (corners !== undefined)) return null;
    return {pass, j: null, kind: along, from: Number(from), to: Number(to), points: read, corners: taken, text};
  }
  if ((m = CLOSED.exec(text))) return {pass: m[1], j: null, kind: 'closed', piece: Number(m[2]), text};
  return null;
}

// Its lines have no why lines.
export const readWhy = () => ({});

// A fact's line: {name: 'orientation', reversed}, {name: 'crossings',
// count} or {name: 'no crossing', what: 'polygon inside window', 'window
// inside polygon' or 'apart'}; null for a line that is none.
export function readFact(text) {
  let m;
  if ((m = /^orientation: (clockwise|counterclockwise: reversed)$/.exec(text))) return {name: 'orientation', reversed: m[1] !== 'clockwise'};
  if ((m = /^crossings: (\d+)$/.exec(text))) return {name: 'crossings', count: Number(m[1])};
  if ((m = /^no crossing: (polygon inside window|window inside polygon|apart)$/.exec(text))) return {name: 'no crossing', what: m[1]};
  return null;
}

// The cycle's fact of that name, or null.
export const factOf = (cycle, name) => cycle.facts.find(f => f.name === name) || null;

// The cycle's polygon as given, open, each corner {text, point}.
export const polygonOf = cycle => openCorners(cycle.lines.find(l => l.startsWith(`${cycle.shape.pictures[0]}: `)));

// The cycle's crossings, in order, and the step of crossing k.
export const crossingsOf = cycle => edgesOf(cycle, CROSSINGS).filter(e => e.kind === 'crossing');
export const crossingOf = (cycle, k) => crossingsOf(cycle).find(e => e.k === k) || null;

// The cycle's walks, by their pictures' names.
export const walksOf = cycle => cycle.shape.pictures.filter(name => /^walk \d+$/.test(name));

// The stretches of a walk, and the piece its close names, or null.
export const stretchesOf = (cycle, walk) => edgesOf(cycle, walk).filter(e => e.kind !== 'closed');
export function closedPiece(cycle, walk) {
  const closed = edgesOf(cycle, walk).find(e => e.kind === 'closed');
  return closed ? closed.piece : null;
}

// The points a walk has come through, each {text, point, stretch}, the
// stretch's j it came by: each stretch's points after its first, which is
// the one before's last; through stretch `through` (its j).
export function walkPoints(cycle, walk, through = Infinity) {
  const points = [];
  for (const s of stretchesOf(cycle, walk).filter(s => s.j <= through)) {
    s.points.forEach((p, i) => { if (i > 0 || !points.length) points.push({...p, stretch: s.j}); });
  }
  return points;
}

// The cycle's pieces as its trace gives them once the walks are done:
// {count, pieces: [{k, corners, area}]}, corners {text, point} open;
// count null before the "pieces:" line.
export function piecesOf(cycle) {
  let count = null;
  const pieces = [];
  for (const line of cycle.lines) {
    let m;
    if ((m = /^pieces: (\d+)$/.exec(line))) count = Number(m[1]);
    else if ((m = /^piece (\d+): (.*) \(area (\S+)\)$/.exec(line))) {
      pieces.push({k: Number(m[1]), corners: cornersOf(`piece: ${m[2]}`).slice(0, -1), area: m[3]});
    }
  }
  return {count, pieces};
}
