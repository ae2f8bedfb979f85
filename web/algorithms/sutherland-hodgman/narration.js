// Sutherland–Hodgman's words: the window's sides and their lines, the
// branches of the rule and the rule itself, the captions of its pictures
// and edges, why each edge was decided as it was, where a step is, the
// panel's corners of a trace line and of a side's result so far, the
// handout's words and table, and the side a bridge runs along. A pass is
// named by the side it clips by. Pure.
import {capital, pictureOf, plural, rounded, tenth} from '../../model/sentences.js';
import {edgesOf, openCorners, resultOf} from '../../model/steps.js';

export const SIDES = ['top', 'right', 'bottom', 'left'];

// A side's line in the window [x1, y1, x2, y2]: [axis, value], or null
// before the program has said the window.
export function sideLine(window, side) {
  if (!window) return null;
  const [x1, y1, x2, y2] = window;
  return {top: ['y', y1], right: ['x', x2], bottom: ['y', y2], left: ['x', x1]}[side] || null;
}

// "top side, y = 164", or "top side" before the window is known.
export function sideName(side, window) {
  const l = sideLine(window, side);
  return l ? `${side} side, ${l[0]} = ${l[1]}` : `${side} side`;
}

// The side of the window a segment [[x0, y0], [x1, y1]] runs along, or null.
export function sideAlong([a, b], window) {
  return SIDES.find(side => {
    const l = sideLine(window, side);
    if (!l) return false;
    const k = l[0] === 'x' ? 0 : 1;
    return a[k] === l[1] && b[k] === l[1];
  }) || null;
}

// An edge along the side line: both its ends on it, as the program said.
const along = e => !!(e.why && e.why.s && e.why.p) && e.why.s.at === 'on' && e.why.p.at === 'on';

// The branch's name; an edge along the side line touches it, which the rule
// takes as entering.
export const branchName = e => (along(e) ? 'touches (enters)' : e.branch + (e.rounding ? ' by rounding' : ''));

export const BRANCH_WORDS = {
  inside: 'the side line does not cross the edge and it lies on the window\'s side, so its start S is kept',
  outside: 'the side line does not cross the edge and it lies beyond it, so nothing is kept',
  leaves: 'the edge crosses the side line going out, so its start S is kept, then the crossing point',
  enters: 'the edge crosses the side line coming in, so only the crossing point is added',
};
export const ROUNDING = 'by rounding: both ends lie on one side of the side line, but rounded to whole pixels one reaches it, so the edge counts as crossing and the crossing point lies on its extended line';

// One pass of the rule, and which of its lines decides each branch (the
// second also decides a crossing by rounding).
export const RULE = [
  'for each edge S→P of the polygon:',
  '  if the side line is between S and P, rounded:',
  '    if S is strictly inside: add S',
  '    add the crossing point',
  '  else if S or P is inside: add S',
  '  else: add nothing',
];
const DECIDING = {inside: [4], outside: [5], leaves: [2, 3], enters: [3]};

// The lines of the rule that decided edge e.
export const decidingLines = e => [...DECIDING[e.branch], ...(e.rounding ? [1] : [])];

// The list's room: 100 entries, the last for the closing repeat.
const ROOM = 100;

// Picture n of `count`: the polygon of `corners` corners and the window,
// or after a side, with the program's message.
export const pictureCaption = (n, count, side, corners, message) =>
  n === 1 ? `${pictureOf(1, count)}: the polygon of ${corners} corners and the window. ${message}.`
          : `${pictureOf(n, count)}, after the ${side} side: ${message}.`;

// Picture n of `count`, after a side, explained, in parts: how many of its
// corners it kept and added; how many of its edges crossed by rounding, and
// how many corners the lists had no room for.
export const sideExplained = (n, count, side, window, kept, added, byRounding = 0, leftOut = 0) => [
  `${pictureOf(n, count)}. ${capital(sideName(side, window))}: kept ${plural(kept, 'corner', 'corners')}, ` +
  `added ${plural(added, 'crossing point', 'crossing points')}.`,
  byRounding ? `${plural(byRounding, 'edge', 'edges')} crossed the side line only by rounding: an end rounded to whole pixels reached it (Edge by edge shows how).` : '',
  leftOut ? `${plural(leftOut, 'corner was', 'corners were')} left out: the list holds ${ROOM} entries, ${ROOM - 1} corners and the closing repeat of the first.` : '',
].filter(Boolean);

// What a side's edges kept and added: {kept, added, byRounding, leftOut}.
export function sideCounts(cycle, side) {
  const result = resultOf(cycle, side), kept = result.filter(c => c.kind === 'kept').length, edges = edgesOf(cycle, side);
  return {kept, added: result.length - kept, byRounding: edges.filter(e => e.rounding).length,
          leftOut: edges.flatMap(e => e.corners).filter(c => c.leftOut).length};
}

// A point as the page says it: to a tenth, or at an edge decided by
// rounding, where a tenth hides what decided it, as the program wrote it.
const pointSaid = (e, point, text = point.join(',')) => (e.rounding ? text : rounded(point));

// One edge of a side's `count`, and what it adds.
export function edgeDecided(e, count, window) {
  const added = e.corners.length
    ? 'adds ' + e.corners.map(c => `${c.kind === 'kept' ? 'its start' : 'the crossing point'} (${pointSaid(e, c.point, c.text)})${c.leftOut ? ', left out for want of room' : ''}`).join(' and ')
    : 'adds nothing';
  return `${capital(sideName(e.pass, window))}, edge ${e.j} of ${count}, from S (${pointSaid(e, e.s)}) to P (${pointSaid(e, e.p)}): ` +
    `${branchName(e)}; it ${added}.`;
}

export const edgeTitle = (e, window) =>
  `${capital(sideName(e.pass, window))}: edge ${e.j}, from S (${rounded(e.s)}) to P (${rounded(e.p)})`;

// Where the learner is: at an edge of a side's `count`.
export const whereEdge = (e, count) => `${capital(e.pass)} side, edge ${e.j} of ${count}`;

// An end's tested coordinate, and what it rounds to where that differs:
// "S.y = 313.6 rounds to 314"; exact, as the program wrote it, where it
// rounded to the side line though it lies off it.
function endSaid(name, axis, {t, r}, exact = false) {
  const shown = exact ? String(t) : tenth(t);
  return `${name}.${axis} = ${shown}` + (shown === String(r) ? '' : ` rounds to ${r}`);
}

// Why the rule decided edge e as it did, in sentences, from what the
// program said its decision looked at (e.why); none without it, or without
// the side line, an end or where the crossing lies.
export function reasons(e) {
  const w = e.why;
  if (!w || w.axis === undefined || !w.s || !w.p || !w.crossed) return [];
  const {axis, line, outside = 0, same = []} = w, sideLine = `the side line ${axis} = ${line}`;
  const said = [];
  if (e.s.join() === e.p.join()) said.push('S and P are the same point: the edge has no length, and the rule takes it as any other edge.');
  if (w.crossed === 'none') {
    said.push(`${capital(endSaid('S', axis, w.s))} and ${endSaid('P', axis, w.p)}: rounded, both lie on one side of ${sideLine}, so the edge does not cross it.`);
    said.push(e.branch === 'inside' ? 'Both ends are on the window\'s side, so S is kept.' : 'Both ends lie beyond the side line, so nothing is kept.');
    if (e.branch === 'inside') said.push('P is not added now: P comes with the next edge, as its S.');
  } else {
    const onLine = [['S', w.s], ['P', w.p]].filter(([, end]) => end.r === line).map(([n, end]) => endSaid(n, axis, end, e.rounding));
    if (along(e)) {
      said.push(`S and P both lie on ${sideLine}: the edge runs along the side and touches it, it does not enter. The rule takes it as crossing, and the crossing point it adds is S itself.`);
    } else if (onLine.length) {
      said.push(`${capital(onLine.join(' and '))}, on the side line, so the crossing case applies` +
        (e.rounding ? ', although both exact ends lie on one side of it.' : '.'));
    } else {
      said.push(`${capital(endSaid('S', axis, w.s))} and ${endSaid('P', axis, w.p)}: ${sideLine} lies between them, so the crossing case applies.`);
    }
    if (!along(e)) {
      if (w.s.at === 'inside') said.push('S is strictly on the window\'s side, so S is kept, then the crossing point.');
      else if (w.s.at === 'on') said.push('S touches the side line: on it is not strictly inside, so S is not kept itself; only the crossing point is added, at S.');
      else said.push('S lies beyond the side line, so only the crossing point is added.');
    }
    if (w.p.at !== 'outside') said.push('P is not added now: P comes with the next edge, as its S.');
    if (w.crossed !== 'edge') {
      said.push(`The crossing point lies on the edge's line extended beyond ${w.crossed === 'beyond-S' ? 'S' : 'P'}, ` +
        (outside > 0 ? `${tenth(outside)} px outside the window.` : 'within the window\'s side.'));
    } else if (outside > 0) {
      said.push(`The crossing point lies ${tenth(outside)} px outside the window, along the side line; a later side cuts it away.`);
    }
  }
  e.corners.forEach((c, k) => {
    const name = c.kind === 'kept' ? 'S' : 'The crossing point';
    if (same[k]) said.push(`${name} (${rounded(c.point)}) repeats corner ${same[k]} of the side's result: a duplicate corner.`);
    if (c.leftOut) said.push(`${name} (${rounded(c.point)}) is left out: the list holds ${ROOM} entries, ${ROOM - 1} corners and the closing repeat of the first.`);
  });
  return said;
}

// The corners of a trace line that the panel numbers, open, each marked as
// its side's result marks it (kept or new), the polygon's as given.
export function traceCorners(text, cycle) {
  const name = text.slice(0, text.indexOf(':')), kinds = name === cycle.shape.pictures[0] ? [] : resultOf(cycle, name).map(c => c.kind);
  return openCorners(text).map((c, k) => ({...c, kind: kinds[k] || 'given'}));
}

// The panel's line of edge e's side: its result through the edge, or
// before it while its decision is not shown yet: {name, corners}.
export function soFar(cycle, e, decided) {
  return {name: `${e.pass} (so far, ${decided ? 'through' : 'before'} edge ${e.j})`,
          corners: resultOf(cycle, e.pass, decided ? {through: e.j} : {before: e.j})};
}

// The side's result through edge e, each corner marked added when the edge
// added it.
export function resultSoFar(cycle, e) {
  const result = resultOf(cycle, e.pass, {through: e.j}), added = e.corners.filter(c => !c.leftOut).length;
  return result.map((c, k) => ({...c, added: k >= result.length - added}));
}

// The handout's words for picture i (from 0) of the cycle, and its table of
// a side's edges: {head, rows}, each row the edge, S, P, its branch and what
// it added.
export const HANDOUT_TITLE = 'clipdemo: one cycle of Sutherland–Hodgman clipping';
export const handoutCorners = corners =>
  corners.length ? `${plural(corners.length, 'corner', 'corners')}: ` + corners.map(rounded).join('  ') : 'Nothing is left.';
export const handoutSaid = (i, cycle) => handoutCorners(openCorners(cycle.lines[cycle.frames[i].line]).map(c => c.point));
export const handoutHeading = (i, side, window) =>
  i === 0 ? 'Picture 1: the polygon and the window' : `Picture ${i + 1}: after the ${sideName(side, window)}`;
const handoutAdded = e => (e.corners.length ? e.corners.map(c => `${c.kind === 'kept' ? 'S' : '◆'} ${rounded(c.point)}${c.leftOut ? ' (left out)' : ''}`).join(', ') : 'nothing');
export const edgeTable = edges => ({
  head: ['Edge', 'S', 'P', 'Case', 'Added'],
  rows: edges.map(e => [String(e.j), rounded(e.s), rounded(e.p), branchName(e), handoutAdded(e)]),
});
