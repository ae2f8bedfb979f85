// What the line clippers' lines share, read as fields: their trace lines,
// "segment K: X1,Y1 X2,Y2", each segment as given at the cycle's start, and
// "clipped K: X1,Y1 X2,Y2" or "clipped K: none", what is kept of it after
// its picture; a decision line's head, "segment K WHAT: ", and the fields
// after it, separated by ": "; and a cycle's segments, as given and as
// clipped, from its trace lines. Pure.

const TRACE = /^(segment|clipped) (\d+)$/;

// Whether "NAME: ..." is a trace line of a cycle of these pictures: of a
// segment the cycle has a picture of.
export function traceLine(name, pictures) {
  const m = TRACE.exec(name);
  return !!m && pictures.includes(`segment ${m[2]}`);
}

// An end "X,Y": {text, point}, or null when it does not read.
export function endOf(text) {
  const point = (text || '').split(',').map(Number);
  return point.length === 2 && text.split(',').every(v => v !== '' && Number.isFinite(Number(v))) ? {text, point} : null;
}

// Two ends "X1,Y1 X2,Y2", or null.
export function endsOf(text) {
  const parts = (text || '').split(' '), ends = parts.map(endOf);
  return parts.length === 2 && ends.every(Boolean) ? ends : null;
}

// A decision line of a segment: {k, what, fields}, its number, the words of
// its head after "segment K " and the fields after it; null for none.
export function decisionOf(text) {
  const m = /^segment (\d+) ([^:]+): (.*)$/.exec(text);
  return m ? {k: Number(m[1]), what: m[2], fields: m[3].split(': ')} : null;
}

// The picture of segment k, by name.
export const pictureOf = k => `segment ${k}`;

// The number of the segment a picture is of: "segment K", K.
export const numberOf = pass => Number(pass.slice('segment '.length));

// The cycle's segments as the trace gives them: by number, {k, ends} as
// given and, once clipped, clipped: {kept, ends} (ends null when none kept).
export function segmentsOf(cycle) {
  const segments = new Map();
  for (const line of cycle.lines) {
    const colon = line.indexOf(':'), m = TRACE.exec(line.slice(0, colon)), value = line.slice(colon + 2);
    if (!m) continue;
    const k = Number(m[2]), s = segments.get(k) || {k, ends: null, clipped: null};
    if (m[1] === 'segment') s.ends = endsOf(value);
    else s.clipped = {kept: value !== 'none', ends: value === 'none' ? null : endsOf(value)};
    segments.set(k, s);
  }
  return segments;
}

// Segment k as given and clipped, or an empty one before the trace said it.
export const segmentOf = (cycle, k) => segmentsOf(cycle).get(k) || {k, ends: null, clipped: null};
