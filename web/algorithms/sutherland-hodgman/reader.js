// Sutherland–Hodgman's lines read: an edge's decision, "top edge 3: S P:
// BRANCH[ by rounding]: ADDED", the fields of its why line and of a side's.
// Pure.

// The branches of the rule, and what each adds, in order: its start S
// kept, a crossing point new.
const ADDS = {inside: ['kept'], outside: [], leaves: ['kept', 'new'], enters: ['new']};
const EDGE_LINE = /^(\S+) edge (\d+): (\S+),(\S+) (\S+),(\S+): (inside|outside|leaves|enters)( by rounding)?: (.*)$/;

// An edge line's decision, {pass, j, branch, rounding, s, p, corners, text},
// each corner {text, point, kind: 'kept' or 'new', leftOut: for want of
// room}; null for a line that is none.
export function readEdge(text) {
  const m = EDGE_LINE.exec(text);
  if (!m) return null;
  const [, pass, j, x0, y0, x1, y1, branch, rounding, added] = m;
  const corners = [];
  for (const token of added === 'nothing' ? [] : added.split(' ')) {
    if (token === '(left') continue;
    if (token === 'out)') {
      if (corners.length) corners[corners.length - 1].leftOut = true;
      continue;
    }
    corners.push({text: token, point: token.split(',').map(Number), kind: ADDS[branch][corners.length] || 'new', leftOut: false});
  }
  return {pass, j: Number(j), branch, rounding: !!rounding, s: [Number(x0), Number(y0)], p: [Number(x1), Number(y1)], corners, text};
}

const number = text => (text !== '' && Number.isFinite(Number(text)) ? Number(text) : undefined);
const WHERE = ['inside', 'on', 'outside'];

// An end's field, "T,R,WHERE": its tested coordinate, it rounded and where
// it lies; undefined when it does not read.
function end(value) {
  const [t, r, at, more] = (value || '').split(',');
  return more === undefined && number(t) !== undefined && number(r) !== undefined && WHERE.includes(at) ? {t: Number(t), r: Number(r), at} : undefined;
}

const BRANCHES = Object.keys(ADDS);

// What an edge's decision looked at, from its why line's fields (protocol.js
// fieldsOf): {axis, line, s, p, crossed, outside, same, textbook}: the side
// line's axis and value (line=AXIS,VALUE); each end (S=, P=) as end() reads
// it; where the crossing point lies (crossed=none, edge, beyond-S or
// beyond-P) and how far outside the window (outside=); for each added
// corner the entry of the side's result it repeats, 0 for none (same=N,N);
// the branch the textbook's algorithm takes in real numbers (textbook=). A
// field missing or not read is left out; fields of other names are none of
// these.
export function readWhy(fields) {
  const why = {}, [axis, value, more] = (fields.line || '').split(',');
  if ((axis === 'x' || axis === 'y') && number(value) !== undefined && more === undefined) Object.assign(why, {axis, line: Number(value)});
  if (end(fields.S)) why.s = end(fields.S);
  if (end(fields.P)) why.p = end(fields.P);
  if (['none', 'edge', 'beyond-S', 'beyond-P'].includes(fields.crossed)) why.crossed = fields.crossed;
  if (number(fields.outside) !== undefined) why.outside = Number(fields.outside);
  if (fields.same !== undefined && /^(\d+(,\d+)*)?$/.test(fields.same)) why.same = fields.same ? fields.same.split(',').map(Number) : [];
  if (BRANCHES.includes(fields.textbook)) why.textbook = fields.textbook;
  return why;
}

const count = text => (/^\d{1,6}$/.test(text || '') ? Number(text) : undefined);

// What a side looked at, from its why line's fields: {textbook, distinct},
// the corners the textbook's algorithm leaves after it in real numbers, and
// of them those that do not repeat the corner before; each left out where
// it does not read.
export function readPassWhy(fields) {
  const why = {};
  if (count(fields.textbook) !== undefined) why.textbook = count(fields.textbook);
  if (count(fields.distinct) !== undefined) why.distinct = count(fields.distinct);
  return why;
}
