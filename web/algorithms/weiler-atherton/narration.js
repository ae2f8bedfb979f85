// Weiler–Atherton's words: the window's corners, the kinds of its steps and
// its rule, the captions of its pictures and steps, where a step is, the
// panel's points of a trace line and of a pass so far, the handout's words
// and tables, and side by side what it returns. A pass is its picture's
// name: "crossings", "walk K". Pure.
import {capital, listed, pictureOf, plural, rounded} from '../../model/sentences.js';
import {counted} from '../../model/lesson_sentences.js';
import {edgesOf, pictureCount} from '../../model/steps.js';
import {CROSSINGS, PIECES, crossingOf, crossingsOf, closedPiece, factOf, piecesOf, polygonOf, stretchesOf, walkPoints, walksOf} from './reader.js';

// The window's corners [x1, y1, x2, y2], in the order a walk along it
// takes them, clockwise on the screen.
export const CORNERS = ['top left', 'top right', 'bottom right', 'bottom left'];
export const cornerPoint = (name, [x1, y1, x2, y2]) =>
  ({'top left': [x1, y1], 'top right': [x2, y1], 'bottom right': [x2, y2], 'bottom left': [x1, y2]}[name]);

// The name of the window's corner at point [x, y], as the program wrote
// it, or null for none or before the window is known.
export function cornerAt(point, window) {
  return (window && CORNERS.find(name => cornerPoint(name, window).every((v, i) => v === point[i]))) || null;
}

// A window corner the walk takes, in words: "the top right corner (419,164)".
const cornerSaid = (c, window) => `the ${cornerAt(c.point, window) || 'window\'s'} corner (${rounded(c.point)})`;

export const at = p => `(${rounded(p.point)})`;

// Where on the polygon as given a point of the outlines' meeting lies:
// "edge 4, between corners 4 and 5" or "corner 3".
export function onSaid(on, polygon) {
  if (on.what === 'corner') return `corner ${on.number}`;
  return `edge ${on.number}, between corners ${on.number} and ${on.number % Math.max(polygon.length, 1) + 1}`;
}

// The crossing a walk starts from, or null before its first stretch.
const startOf = (cycle, walk) => (stretchesOf(cycle, walk)[0] || {from: null}).from;

// A crossing as a walk names it: "crossing 2 (leaving, at (290,314))".
const crossingSaid = (cycle, k) => {
  const c = crossingOf(cycle, k);
  return c ? `crossing ${k} (${c.entering ? 'entering' : 'leaving'}, at ${at(c.at)})` : `crossing ${k}`;
};

// The kind of a step, as its badge and the handout name it.
export const kindName = e => ({crossing: e.entering ? 'entering' : 'leaving', touching: 'touching', polygon: 'along the polygon',
  window: 'along the window', closed: 'closed'}[e.kind]);

export const KIND_WORDS = {
  entering: 'along the polygon its outline passes from outside the window to inside here: a walk starts at an entering crossing',
  leaving: 'along the polygon its outline passes from inside the window to outside here: a walk along the polygon ends at a leaving crossing',
  touching: 'the outline meets the window\'s here but does not pass through it: touching is not crossing, and no walk stops here',
  'along the polygon': 'from an entering crossing the walk follows the polygon, through its corners, to the next crossing, which leaves',
  'along the window': 'from a leaving crossing the walk follows the window\'s outline clockwise, taking its corners on the way, to the next entering crossing',
  closed: 'the walk is back at the crossing it started from: its outline is a piece',
};

// The rule, in two parts, and which of its lines decides each kind of step.
export const RULE = [
  'along the polygon, where the outlines meet:',
  '  out to in: entering; in to out: leaving',
  '  one side only: touching, no crossing',
  'from each entering crossing no walk took:',
  '  along the polygon to the next crossing',
  '  along the window, clockwise, with its',
  '    corners, to the next entering crossing',
  '  back at the first: the piece closes',
];
const DECIDING = {entering: [1], leaving: [1], touching: [2], 'along the polygon': [4], 'along the window': [5, 6], closed: [7]};
export const decidingLines = e => DECIDING[kindName(e)];

// How the polygon is walked, from its orientation line.
export function walkedSaid(cycle) {
  const o = factOf(cycle, 'orientation');
  if (!o) return '';
  return o.reversed ? 'The polygon runs counterclockwise on the screen, so it is walked from its first corner backwards'
    : 'The polygon runs clockwise on the screen, so it is walked from its first corner on';
}

// With no crossing, what the program found, and the piece it makes.
const NO_CROSSING = {
  'polygon inside window': 'the polygon lies inside the window, so the polygon itself is the one piece',
  'window inside polygon': 'the window lies inside the polygon, so the window itself is the one piece',
  'apart': 'the polygon and the window share nothing: there is no piece',
};
export const noCrossingSaid = what => NO_CROSSING[what];

// Picture n of a cycle, plainly, with the program's message.
export function pictureCaption(frame, cycle, message) {
  const n = frame + 1, count = pictureCount(cycle), pass = cycle.shape.pictures[frame];
  if (frame === 0) return `${pictureOf(1, count)}: the polygon of ${plural(polygonOf(cycle).length, 'corner', 'corners')} and the window. ${message}.`;
  const what = pass === CROSSINGS ? 'the crossings' : pass === PIECES ? 'the pieces' : pass;
  return `${pictureOf(n, count)}, ${what}: ${message}.`;
}

// The crossings, explained, in parts: the entering and leaving ones and
// the touching points; how the polygon is walked, touching, and with no
// crossing what that makes.
function crossingsExplained(cycle) {
  const crossings = crossingsOf(cycle), touches = edgesOf(cycle, CROSSINGS).filter(e => e.kind === 'touching');
  const numbers = entering => crossings.filter(c => c.entering === entering).map(c => String(c.k));
  const found = [crossings.length ? `${plural(crossings.length, 'crossing', 'crossings')}: ` +
    `${numbers(true).length} entering (${listed(numbers(true))}), ${numbers(false).length} leaving (${listed(numbers(false))})` : 'no crossing',
                 ...(touches.length ? [plural(touches.length, 'touching point', 'touching points')] : [])];
  const why = walkedSaid(cycle) ? [walkedSaid(cycle) + (crossings.length ? ', and the crossings are numbered along it.' : '.')] : [];
  if (touches.length) {
    why.push(`It touches the window's outline at ${listed(touches.map(t => at(t.at)))} without crossing it: touching is not crossing.`);
  }
  const none = factOf(cycle, 'no crossing');
  if (none) why.push(`No crossing: ${noCrossingSaid(none.what)}.`);
  return [`${capital(listed(found))}.`, why.join(' ')];
}

// A walk, explained, in parts: the piece it closes; where it starts and
// each stretch.
function walkExplained(cycle, walk, window) {
  const stretches = stretchesOf(cycle, walk), piece = closedPiece(cycle, walk);
  if (!stretches.length) return [`${capital(walk)}.`];
  const ways = stretches.map(s => (s.kind === 'polygon' ? `the polygon to crossing ${s.to}`
    : `the window clockwise to crossing ${s.to}` + (s.corners.length ? `, taking ${listed(s.corners.map(c => cornerSaid(c, window)))}` : '')));
  return [`${capital(walk)}` + (piece !== null ? ` closes piece ${piece}.` : '.'),
          `It starts at crossing ${stretches[0].from}, the first entering crossing no walk has taken, and follows ${listed(ways)}` +
          (piece !== null ? `: back at crossing ${stretches[0].from}, its outline is piece ${piece}.` : '.')];
}

// The pieces, explained, in parts: each with its area, as the trace lines
// give them; how they are shown.
function piecesExplained(cycle) {
  const {count, pieces} = piecesOf(cycle);
  if (count === null) return [];
  if (!count) return ['No piece.', 'Nothing of the polygon lies in the window.'];
  return [`${capital(plural(count, 'piece', 'pieces'))}: ${listed(pieces.map(p => `piece ${p.k} of area ${p.area}`))}.`,
          `Each is filled in its own colour, beside the polygon as given, dashed.`];
}

// Picture `frame` (from 1), explained, in parts (model/sentences.js): the
// picture and what it shows, then why.
export function explainedCaption(frame, cycle, window) {
  const pass = cycle.shape.pictures[frame];
  const [what = '', ...why] = pass === CROSSINGS ? crossingsExplained(cycle) : pass === PIECES ? piecesExplained(cycle)
    : walkExplained(cycle, pass, window);
  return [`${pictureOf(frame + 1, pictureCount(cycle))}. ${what}`.trim(), ...why];
}

// Where a point of the outlines' meeting is: "crossing 3, at (350,314) on
// the bottom side, on edge 4, between corners 4 and 5".
const pointWhere = (e, cycle) =>
  `${e.kind === 'crossing' ? 'Crossing' : 'Touching point'} ${e.k}, at ${at(e.at)} ${e.place.text}, on ${onSaid(e.on, polygonOf(cycle))}`;

// Step e of its pass, with why, in parts: what it finds or where it goes,
// then why.
export function stepCaption(e, cycle, window) {
  const count = edgesOf(cycle, e.pass).length;
  if (e.pass === CROSSINGS) {
    const kind = kindName(e);
    return [`${pointWhere(e, cycle)}` + (e.kind === 'crossing' ? `: it is ${kind}.` : '.'), `${capital(KIND_WORDS[kind])}.`];
  }
  const head = `${capital(e.pass)}, step ${e.j} of ${count}: `;
  if (e.kind === 'polygon') {
    const through = e.points.length - 2;
    return [head + `along the polygon from ${crossingSaid(cycle, e.from)} to ${crossingSaid(cycle, e.to)}.`,
            'The walk follows the polygon' + (through ? ` through ${through === 1 ? 'one' : through} of its corners` : '') +
            ' to the next crossing, where the polygon leaves the window.'];
  }
  if (e.kind === 'window') {
    const back = startOf(cycle, e.pass) === e.to;
    return [head + `along the window, clockwise, from crossing ${e.from} to ${crossingSaid(cycle, e.to)}` +
            (e.corners.length ? `, taking ${listed(e.corners.map(c => cornerSaid(c, window)))}.` : '.'),
            `At crossing ${e.from} the polygon leaves, so the walk turns along the window's outline to the next entering crossing` +
            (back ? ', the one where the walk started' : '') +
            (e.corners.length ? '; the window\'s corners on the way are corners of the piece.' : '; no corner of the window lies on the way.')];
  }
  return [head + `closed, piece ${e.piece}.`, `Back at crossing ${startOf(cycle, e.pass)}, where it started, the walk closes: its outline is piece ${e.piece}.`];
}

// Where the learner is: "Crossings, point 3 of 9", "Walk 1, step 2 of 5".
export const stepWhere = (e, cycle) => `${capital(e.pass)}, ${e.pass === CROSSINGS ? 'point' : 'step'} ${e.j} of ${edgesOf(cycle, e.pass).length}`;

export function stepTitle(e) {
  if (e.pass === CROSSINGS) return `${e.kind === 'crossing' ? 'Crossing' : 'Touching point'} ${e.k}: ${at(e.at)} ${e.place.text}`;
  if (e.kind === 'closed') return `${capital(e.pass)}, step ${e.j}: closed, piece ${e.piece}`;
  return `${capital(e.pass)}, step ${e.j}: along the ${e.kind} from crossing ${e.from} to crossing ${e.to}`;
}

// The kind of each point of a piece, as the walks took it: a crossing
// ('new'), a corner of the window ('window') or of the polygon ('kept').
function pointKinds(cycle) {
  const kinds = new Map();
  for (const e of edgesOf(cycle, CROSSINGS)) if (e.kind === 'crossing') kinds.set(e.at.text, 'new');
  for (const walk of walksOf(cycle)) for (const s of stretchesOf(cycle, walk)) for (const c of s.corners) if (!kinds.has(c.text)) kinds.set(c.text, 'window');
  return kinds;
}

// The points of a trace line that the panel numbers: the polygon's corners
// as given; a piece's corners, open, marked by what the walks took each
// as, then its area; the count of pieces, as a value.
export function traceCorners(text, cycle) {
  const name = text.slice(0, text.indexOf(':'));
  if (name === cycle.shape.pictures[0]) return polygonOf(cycle).map(c => ({...c, kind: 'given'}));
  if (name === PIECES) return [{text: text.slice(name.length + 2), point: null}];
  const piece = piecesOf({lines: [text]}).pieces[0], kinds = pointKinds(cycle);
  if (!piece) return [];
  return [...piece.corners.map(c => ({...c, kind: kinds.get(c.text) || 'kept'})), {text: `area ${piece.area}`, point: null}];
}

// The points of a pass through step e, or before it: the crossings and
// touching points found, or the walk's points, each marked added where
// step e added it.
export function resultSoFar(cycle, e, decided = true) {
  if (e.pass === CROSSINGS) {
    return edgesOf(cycle, CROSSINGS).filter(s => (decided ? s.j <= e.j : s.j < e.j))
      .map(s => ({...s.at, kind: s.kind === 'crossing' ? 'new' : 'given', added: s.j === e.j}));
  }
  const kinds = pointKinds(cycle);
  return walkPoints(cycle, e.pass, decided ? e.j : e.j - 1).map(p => ({text: p.text, point: p.point, kind: kinds.get(p.text) || 'kept', added: p.stretch === e.j}));
}

// The panel's line of step e's pass, through it or before it.
export function soFar(cycle, e, decided) {
  return {name: `${e.pass} (so far, ${decided ? 'through' : 'before'} ${e.pass === CROSSINGS ? 'point' : 'step'} ${e.j})`,
          corners: resultSoFar(cycle, e, decided)};
}

// The handout's words of picture i (from 0), its heading, and the table of
// a pass's steps: {head, rows}.
export const HANDOUT_TITLE = 'clipdemo: one cycle of Weiler–Atherton clipping';
export function handoutHeading(i, pass) {
  if (i === 0) return 'Picture 1: the polygon and the window';
  return `Picture ${i + 1}: ${pass === CROSSINGS ? 'the crossings' : pass === PIECES ? 'the pieces' : pass}`;
}
export function handoutSaid(i, cycle) {
  const pass = cycle.shape.pictures[i];
  if (i === 0) return `${plural(polygonOf(cycle).length, 'corner', 'corners')}: ${polygonOf(cycle).map(c => rounded(c.point)).join('  ')}`;
  if (pass === CROSSINGS) return walkedSaid(cycle) + '.';
  if (pass === PIECES) {
    const {count, pieces} = piecesOf(cycle);
    return count ? pieces.map(p => `Piece ${p.k}, area ${p.area}: ${p.corners.map(c => rounded(c.point)).join('  ')}`).join('. ') + '.' : 'No piece.';
  }
  const piece = closedPiece(cycle, pass);
  return `${walkPoints(cycle, pass).map(p => rounded(p.point)).join('  ')}` + (piece !== null ? `: piece ${piece}.` : '');
}
// Narrow enough for the handout's column beside its picture: a point by
// its number, its place on the window by its side or corner, a stretch's
// crossings by their numbers.
export function edgeTable(edges) {
  if (!edges.length) return {head: [], rows: []};
  if (edges[0].pass === CROSSINGS) {
    return {head: ['Point', 'At', 'Window', 'Polygon', 'Kind'],
            rows: edges.map(e => [String(e.k), rounded(e.at.point), e.place.side || e.place.corner, `${e.on.what} ${e.on.number}`, kindName(e)])};
  }
  return {head: ['Step', 'Along', 'From', 'To', 'Window corners'],
          rows: edges.map(e => (e.kind === 'closed' ? [String(e.j), 'closed', '', '', `piece ${e.piece}`]
            : [String(e.j), e.kind, String(e.from), String(e.to), e.corners.map(c => rounded(c.point)).join('  ') || 'none']))};
}

// Side by side: what it returns, from its pieces' lines: "Weiler–Atherton
// returns two pieces of 6000 each".
export function returned(title, cycle) {
  const {count, pieces} = piecesOf(cycle);
  if (count === null) return `${title} has not returned its pieces yet`;
  if (!count) return `${title} returns no piece`;
  const areas = pieces.map(p => p.area);
  const of = areas.length > 1 && areas.every(a => a === areas[0]) ? `of ${areas[0]} each`
    : areas.length === 1 ? `of area ${areas[0]}` : `of areas ${listed(areas)}`;
  return `${title} returns ${counted(count, 'piece', 'pieces')} ${of}`;
}
