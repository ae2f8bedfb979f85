// The learning curve: the right answers of each cycle answered, kept by
// the browser from one visit to the next, as text. Pure: the caller reads
// and writes the text.

// The polygons it keeps, the last ones.
export const KEPT = 50;

// The curve from its text: [{right, of}], oldest first; an empty one from
// text that is none (nothing kept yet, or written by something else).
export function decode(text) {
  let data;
  try {
    data = JSON.parse(text);
  } catch (e) {
    return [];
  }
  if (!data || !Array.isArray(data.polygons)) return [];
  return data.polygons
    .filter(p => Array.isArray(p) && p.length === 2 && p.every(n => Number.isInteger(n) && n >= 0) && p[0] <= p[1])
    .slice(-KEPT).map(([right, of]) => ({right, of}));
}

export const encode = curve => JSON.stringify({polygons: curve.slice(-KEPT).map(p => [p.right, p.of])});

// The curve with the score {right, of} of its last polygon, or of a new
// polygon after it; a new curve.
export function scored(curve, {right, of}, fresh) {
  const next = fresh || !curve.length ? curve.slice() : curve.slice(0, -1);
  next.push({right, of});
  return next.slice(-KEPT);
}
