// The learning curve: each cycle whose questions were all answered, with
// what it clipped (its seed, its case or the viewer's own), when, the rule
// its answers were judged by and their score by category; and how many
// cycles were left with questions open. The browser keeps it from one visit
// to the next as text, which is read back only where every value is one a
// score can have. Pure: the caller reads and writes the text.

// The cycles it keeps, the last ones.
export const KEPT = 50;

// The most questions a score counts, far more than any cycle asks; and the
// longest text a name of a cycle may be.
const MOST = 100000, LONGEST = 20000;

// A curve: {cycles, unfinished}, each cycle {what, key, date, rule, right,
// of, by}: what the curve calls it ("seed 3"), what tells it from every
// other (the input a clipper of one's own reads), the time its last answer
// was given (ISO 8601), 'textbook', 'exact' or null, its right answers of
// how many, and by category {right, of}.
export const newCurve = () => ({cycles: [], unfinished: 0});

const count = n => Number.isSafeInteger(n) && n >= 0 && n <= MOST;
const tally = t => !!t && typeof t === 'object' && count(t.right) && count(t.of) && t.right <= t.of;
const text = (s, most) => typeof s === 'string' && s.length > 0 && s.length <= most;
const DATE = /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d+)?Z$/;

// A kept cycle as it was written, or null for one that is none: a score
// out of range, a category not of `categories`, a date that is none.
function cycleOf(c, categories) {
  if (!c || typeof c !== 'object' || !text(c.what, 200) || !text(c.key, LONGEST) || !tally(c) || c.of === 0) return null;
  if (typeof c.date !== 'string' || !DATE.test(c.date) || !Number.isFinite(Date.parse(c.date))) return null;
  if (![null, 'textbook', 'exact'].includes(c.rule ?? null)) return null;
  if (!c.by || typeof c.by !== 'object' || Array.isArray(c.by)) return null;
  const by = {};
  for (const [name, t] of Object.entries(c.by)) {
    if (!categories.includes(name) || !tally(t) || t.of > c.of) return null;
    by[name] = {right: t.right, of: t.of};
  }
  return {what: c.what, key: c.key, date: c.date, rule: c.rule ?? null, right: c.right, of: c.of, by};
}

// The curve from its text, its cycles' categories among `categories`; an
// empty one from text that is none (nothing kept yet, or written by
// something else). A cycle that does not read is left out, and so is one
// whose key an earlier one has.
export function decode(text, categories) {
  let data;
  try {
    data = JSON.parse(text);
  } catch (e) {
    return newCurve();
  }
  if (!data || typeof data !== 'object' || !Array.isArray(data.cycles)) return newCurve();
  const cycles = [], keys = new Set();
  for (const c of data.cycles.slice(-KEPT)) {
    const read = cycleOf(c, categories);
    if (!read || keys.has(read.key)) continue;
    keys.add(read.key);
    cycles.push(read);
  }
  return {cycles, unfinished: count(data.unfinished) ? data.unfinished : 0};
}

export const encode = curve => JSON.stringify({cycles: curve.cycles.slice(-KEPT), unfinished: curve.unfinished});

// Whether the curve has a cycle of this key.
export const hasKey = (curve, key) => curve.cycles.some(c => c.key === key);

// The curve with a cycle whose questions were all answered, {what, key,
// date, rule} and its score {right, of, by}, after its others; a cycle
// whose key it has already keeps its first score. A new curve.
export function recorded(curve, cycle, {right, of, by}) {
  if (hasKey(curve, cycle.key)) return curve;
  return {...curve, cycles: [...curve.cycles, {...cycle, right, of, by}].slice(-KEPT)};
}

// The curve with one more cycle left with questions open.
export const leftUnfinished = curve => ({...curve, unfinished: Math.min(MOST, curve.unfinished + 1)});

// The right answers by category over all the curve's cycles, the
// categories in `categories`' order, those never asked left out.
export function totalsOf(curve, categories) {
  const by = {};
  for (const name of categories) {
    const cs = curve.cycles.filter(c => c.by[name]);
    if (cs.length) by[name] = {right: cs.reduce((n, c) => n + c.by[name].right, 0), of: cs.reduce((n, c) => n + c.by[name].of, 0)};
  }
  return by;
}

// A field of a CSV line, quoted where it holds a comma, a quote or a line
// end.
const field = v => (/[",\r\n]/.test(String(v)) ? `"${String(v).replace(/"/g, '""')}"` : String(v));

// The curve as CSV, for a teacher's spreadsheet: a line a cycle, oldest
// first, with the algorithm, what it clipped, its date, the rule, its right
// answers of how many and the same of each category (named by `names`, or
// by itself); empty where a category was not asked.
export function csv(curve, algorithm, categories, names) {
  const head = ['algorithm', 'cycle', 'date', 'rule', 'right', 'of',
                ...categories.flatMap(n => [`${names[n] || n} right`, `${names[n] || n} of`])];
  const rows = curve.cycles.map(c => [algorithm, c.what, c.date, c.rule || '', c.right, c.of,
                                      ...categories.flatMap(n => (c.by[n] ? [c.by[n].right, c.by[n].of] : ['', '']))]);
  return [head, ...rows].map(r => r.map(field).join(',')).join('\r\n') + '\r\n';
}
