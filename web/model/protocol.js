// The lines the program writes with --explain=why, read by the cycle's shape
// and its algorithm's reader: a trace line (a picture's name, then its
// polygon's corners), one edge's decision (its first word the name of the
// picture it leads to), what that decision looked at (a why line: its head
// and then key=value fields), or a line of the cycle's lesson after its
// last pass (the true pieces, the bridges, the areas); any other line is
// the program's own output. Pure.
const LESSON_LINE = /^(pieces|piece \d+|bridges|area): /;
const WHY_HEAD = /^why (\S+) edge (\d+):(.*)$/;

// A why line's fields, blank-separated key=value, in any order: {key:
// value}, the value as text; a part without "=" is none.
export function fieldsOf(text) {
  const fields = {};
  for (const part of text.split(' ')) {
    const eq = part.indexOf('=');
    if (eq > 0 && !Object.hasOwn(fields, part.slice(0, eq))) fields[part.slice(0, eq)] = part.slice(eq + 1);
  }
  return fields;
}

// One line, of a cycle of `shape` ({algorithm, pictures}, or null before the
// program said it) clipped by `algorithm` (its module, algorithms.js):
// {kind: 'edge', edge}, {kind: 'why', pass, j, why}, {kind: 'trace', name,
// text}, {kind: 'lesson', text} or {kind: 'output', text}.
export function read(text, shape, algorithm) {
  if (LESSON_LINE.test(text)) return {kind: 'lesson', text};
  const names = shape ? shape.pictures : [];
  const colon = text.indexOf(':');
  if (colon > 0 && names.includes(text.slice(0, colon))) return {kind: 'trace', name: text.slice(0, colon), text};
  if (!algorithm) return {kind: 'output', text};
  const why = WHY_HEAD.exec(text);
  if (why && names.includes(why[1])) return {kind: 'why', pass: why[1], j: Number(why[2]), why: algorithm.readWhy(fieldsOf(why[3]))};
  const edge = names.includes(text.split(' ')[0]) ? algorithm.readEdge(text) : null;
  if (edge && names.includes(edge.pass)) return {kind: 'edge', edge};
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
  return args.includes('--trace') && reading.kind !== 'edge' && reading.kind !== 'why' && reading.kind !== 'lesson';
}
