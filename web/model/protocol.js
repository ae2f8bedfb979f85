// The lines the program writes with --explain=why, read: a trace line (the
// polygon, or what a side left of it, with its corners), one edge's
// decision, or what that decision looked at; any other line is the
// program's own output. Pure.
const TRACE_LINE = /^(polygon|top|right|bottom|left):/;
const WHY_LINE = /^why (top|right|bottom|left) edge (\d+): line=([xy]),(\S+) S=(\S+),(-?\d+),(inside|on|outside) P=(\S+),(-?\d+),(inside|on|outside) crossed=(none|edge|beyond-S|beyond-P) outside=(\S+) same=([\d,]*)$/;
const EDGE_LINE = /^(top|right|bottom|left) edge (\d+): (\S+),(\S+) (\S+),(\S+): (inside|outside|leaves|enters)( by rounding)?: (.*)$/;

// What each case adds, in order: its start S kept, a crossing point new.
const ADDS = {inside: ['kept'], outside: [], leaves: ['kept', 'new'], enters: ['new']};

// An edge line's decision: {side, j, kase, rounding, s, p, corners}, each
// corner {text, point, kind: 'kept' or 'new', leftOut: for want of room}.
function edgeOf(m) {
  const [, side, j, x0, y0, x1, y1, kase, rounding, added] = m;
  const corners = [];
  for (const token of added === 'nothing' ? [] : added.split(' ')) {
    if (token === '(left') continue;
    if (token === 'out)') {
      corners[corners.length - 1].leftOut = true;
      continue;
    }
    corners.push({text: token, point: token.split(',').map(Number), kind: ADDS[kase][corners.length] || 'new', leftOut: false});
  }
  return {side, j: Number(j), kase, rounding: !!rounding, s: [Number(x0), Number(y0)], p: [Number(x1), Number(y1)], corners};
}

// A why line: {side, j, axis, line, s: {t, r, at}, p: {t, r, at}, crossed,
// outside, same}: the side line's axis and value; each end's tested
// coordinate, it rounded and where it lies ('inside', 'on' or 'outside');
// where the crossing point lies ('none', 'edge', 'beyond-S' or 'beyond-P')
// and how far outside the window; for each added corner the entry of the
// side's result it repeats, 0 for none.
function whyOf(m) {
  const [, side, j, axis, line, st, sr, sat, pt, pr, pat, crossed, outside, same] = m;
  return {side, j: Number(j), axis, line: Number(line), s: {t: Number(st), r: Number(sr), at: sat}, p: {t: Number(pt), r: Number(pr), at: pat},
          crossed, outside: Number(outside), same: same ? same.split(',').map(Number) : []};
}

// One line: {kind: 'edge', edge}, {kind: 'why', why}, {kind: 'trace', name,
// text} or {kind: 'output', text}.
export function read(text) {
  const why = WHY_LINE.exec(text);
  if (why) return {kind: 'why', why: whyOf(why)};
  const edge = EDGE_LINE.exec(text);
  if (edge) return {kind: 'edge', edge: edgeOf(edge)};
  const trace = TRACE_LINE.exec(text);
  if (trace) return {kind: 'trace', name: trace[1], text};
  return {kind: 'output', text};
}

// A trace line's corners, each {text, point}; closed, as the trace writes
// them (the last repeats the first), or none.
export function cornersOf(line) {
  const text = line.slice(line.indexOf(':') + 1).trim();
  return text ? text.split(' ').map(c => ({text: c, point: c.split(',').map(Number)})) : [];
}

// Whether the console shows a line: what the address's own options would
// have the program write, for the page always runs it with --explain=why.
export function forConsole(args, reading) {
  if (args.includes('--explain=why')) return true;
  if (args.includes('--explain')) return reading.kind !== 'why';
  return args.includes('--trace') && reading.kind !== 'edge' && reading.kind !== 'why';
}
