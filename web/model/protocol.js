// The lines the program writes with --explain=why, read by the cycle's shape
// and its algorithm's reader: a trace line (a name the algorithm's trace
// writes, then the corners of what it names), one decision (a step of one
// of the cycle's pictures, as the algorithm's reader reads it), what that
// decision looked at (a why line: its head and then key=value fields), a
// line of the cycle's lesson after its last pass (the true pieces, the
// bridges, the areas), or a fact of the cycle the algorithm's reader reads
// that is no step of it; any other line is the program's own output. Pure.
const LESSON_LINE = /^(pieces|piece \d+|bridges|area): /;
const WHY_HEAD = /^why (\S+) edge (\d+):(.*)$/;
const PASS_WHY_HEAD = /^why (\S+):(.*)$/;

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
// {kind: 'edge', edge}, {kind: 'why', pass, j, why} (j null for what a
// whole pass looked at, read by the algorithm's readPassWhy), {kind:
// 'trace', name, text}, {kind: 'lesson', text}, {kind: 'fact', fact} or
// {kind: 'output', text}. The algorithm's trace lines come first: an
// algorithm whose trace writes pieces has them as its own.
export function read(text, shape, algorithm) {
  const known = !!shape && !!algorithm, colon = text.indexOf(':');
  if (known && colon > 0 && algorithm.traceLine(text.slice(0, colon), shape.pictures)) return {kind: 'trace', name: text.slice(0, colon), text};
  if (LESSON_LINE.test(text)) return {kind: 'lesson', text};
  if (!known) return {kind: 'output', text};
  const names = shape.pictures, why = WHY_HEAD.exec(text);
  if (why && names.includes(why[1])) return {kind: 'why', pass: why[1], j: Number(why[2]), why: algorithm.readWhy(fieldsOf(why[3]))};
  const passWhy = PASS_WHY_HEAD.exec(text);
  if (passWhy && names.includes(passWhy[1]) && algorithm.readPassWhy) {
    return {kind: 'why', pass: passWhy[1], j: null, why: algorithm.readPassWhy(fieldsOf(passWhy[2]))};
  }
  const edge = algorithm.readEdge(text);
  if (edge && names.includes(edge.pass)) return {kind: 'edge', edge};
  const fact = algorithm.readFact ? algorithm.readFact(text) : null;
  if (fact) return {kind: 'fact', fact};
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
  return args.includes('--trace') && !['edge', 'why', 'lesson', 'fact'].includes(reading.kind);
}
