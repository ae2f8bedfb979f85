// Check my answer's words: the input the page gives a student's own
// clipper (the window and what the cycle shown clips, as --check writes
// them on its standard input), the module's verdict on the lines the
// student pasted read from its fields, and the sentences the page makes of
// them. The comparison itself is the module's; the input, the words of
// what differs and of each mistake are the algorithm's (algorithms.js). Pure.
import {cornersOf} from './protocol.js';
import {capital} from './sentences.js';

// A polygon clipper's input for the window [x1, y1, x2, y2] and the cycle's
// first trace line, the polygon as given: {window, given, text}, the window
// and what it clips as the module's comparison takes them, text the lines a
// student's program reads; null before the program has said both.
export function clipperInput(window, firstLine) {
  const corners = firstLine ? cornersOf(firstLine).map(c => c.text).join(' ') : '';
  if (!window || !corners) return null;
  const w = window.join(',');
  return {window: w, given: corners, text: `window: ${w}\npolygon: ${corners}\n`};
}

// The input of the cycle shown in the state, clipped by `algorithm`, or null.
export const inputOf = (state, algorithm) => (algorithm ? algorithm.clipperInput(state.run.window, state.cycle) : null);

// The verdict on the input shown, {parts, exact}, or null: one on an
// earlier input is not shown.
export function verdictShown(state, algorithm) {
  const q = inputOf(state, algorithm), {verdict, asked} = state.answer;
  return q && verdict && asked === q.text ? verdict : null;
}

// A text the student's program wrote, as one line: quoted, its control
// characters named ("\n") or in hex; its first `most` characters, and ...
// for the rest, as --check quotes a corner that does not read.
export const quoted = (text, most = Infinity) => {
  const t = String(text), shown = t.length > most ? t.slice(0, most) : t;
  return '"' + shown.replace(/[\x00-\x1f\x7f]/g, c =>
    ({'\n': '\\n', '\t': '\\t', '\r': '\\r'}[c] || `\\x${c.charCodeAt(0).toString(16).padStart(2, '0')}`)) + (shown === t ? '' : '...') + '"';
};

// The most characters of a corner that does not read quoted, as --check's.
export const CORNER_QUOTED = 240;

// A line of a verdict as the page shows it: a student's line of more than
// SHOWN characters cut there, with how many more it has.
export const SHOWN = 2000;
export const shortened = line => (line.length > SHOWN ? `${line.slice(0, SHOWN)} … (${line.length - SHOWN} characters more)` : line);

const list = v => (Array.isArray(v) ? v.map(String) : null);
const text = v => (typeof v === 'string' ? v : null);

// The module's verdict, the JSON text compare() returns (or null when no
// module runs), in parts: {kind: 'agrees'}, {kind: 'refused', what: 'window',
// 'polygon', 'segments' or 'answer', limit: the most bytes of an answer
// the page judges, read: the most --check reads of a program's output}, {kind: 'gone'}, {kind: 'unread'} for a text that is no
// verdict, or {kind: 'differs', pass, failure, wrote, yours, reference,
// first, mistake, around}: the pass that differs (the verdict's "side"), or
// why the student's lines did not read ({reason, pass, passes, corner,
// said}, of its "side" and "sides") and what they were;
// the student's corners of the pass and the reference's, closed; the first
// corner that differs {index, yours, reference}; the mistake the program
// names {name, order, side}; the reference's decision lines around it, each
// read by the algorithm's readEdge, {text, edge} (edge null for a line it
// does not read): the one before, the one that made the first corner that
// differs (madeBy), the one after, round the polygon, as the program
// gives them. A field missing is null; fields of other names are none of
// these.
export function readVerdict(json, algorithm) {
  if (json === null || json === undefined) return {kind: 'gone'};
  let v;
  try {
    v = JSON.parse(json);
  } catch (e) {
    return {kind: 'unread'};
  }
  if (!v || typeof v !== 'object') return {kind: 'unread'};
  const size = n => (Number.isSafeInteger(n) && n > 0 ? n : null);
  if (v.refused !== undefined) return {kind: 'refused', what: text(v.refused), limit: size(v.limit), read: size(v.read)};
  if (v.agrees === true) return {kind: 'agrees'};
  const failure = v.failure && typeof v.failure === 'object' ? {
    reason: text(v.failure.reason), pass: text(v.failure.side), passes: list(v.failure.sides),
    corner: text(v.failure.corner), said: text(v.failure.said),
  } : null;
  const d = v.first_difference && typeof v.first_difference === 'object' ? v.first_difference : null;
  const around = (list(v.reference_edges) || []).map(line => ({text: line, edge: algorithm.readEdge(line)}));
  return {
    kind: 'differs', pass: text(v.side), failure, wrote: text(v.wrote), yours: list(v.yours), reference: list(v.reference),
    first: d ? {index: Number.isInteger(d.index) ? d.index : null, yours: text(d.yours), reference: text(d.reference)} : null,
    mistake: v.mistake && typeof v.mistake === 'object' && text(v.mistake.name)
      ? {name: v.mistake.name, order: list(v.mistake.order), side: text(v.mistake.side)} : null,
    around,
    madeBy: d && around.length ? around[Math.min(1, around.length - 1)] : null,
  };
}

// A number of bytes, in MB or KB where it is whole ones.
const bytes = n => (n % 1048576 === 0 ? `${n / 1048576} MB` : n % 1024 === 0 ? `${n / 1024} KB` : `${n} bytes`);

const RULES = {textbook: 'by the textbook rule (real numbers, within 0.01)', exact: "by this program's own rule, to the bit"};

export const ruleName = exact => (exact ? 'exact' : 'textbook');

// What differs of a verdict that differs, in the algorithm's words.
const whatDiffers = (v, algorithm) => (v.failure ? algorithm.failureSaid(v.failure) : v.pass ? algorithm.differsSaid(v.pass) : 'your answer differs');

// The verdict's headline, which the page shows above its parts.
export function headline(v, exact, algorithm) {
  if (v.kind === 'agrees') return `Your answer agrees with the reference, ${RULES[ruleName(exact)]}.`;
  if (v.kind === 'refused' && v.what === 'answer') {
    return `Your answer is longer than the page judges${v.limit ? `, ${bytes(v.limit)}` : ''}, so that a check stays within a click: ` +
      `it is not checked.${v.read ? ` --check reads ${bytes(v.read)} of a program's output.` : ''}`;
  }
  if (v.kind === 'refused') return `The page could not check this answer: the ${v.what} does not read.`;
  if (v.kind === 'gone') return 'The program has ended: start it again to check an answer.';
  if (v.kind === 'unread') return 'The page could not read the program\'s verdict on this answer.';
  return capital(whatDiffers(v, algorithm)) + '.';
}

// The sentence naming the mistake, or null.
export const mistakeSentence = (v, algorithm) => (v.mistake ? algorithm.mistakeSaid(v.mistake) : null);

// The first corner that differs, as a sentence, or null; a corner as the
// algorithm names it (its CORNER: "corner", "end").
export const firstSaid = (v, algorithm) =>
  v.first && `The first ${algorithm.CORNER} that differs: yours ${v.first.yours || `no ${algorithm.CORNER}`}, ` +
    `the reference's ${v.first.reference || `no ${algorithm.CORNER}`}.`;

// The lines of a verdict that differs: the student's and the reference's
// polygons of the pass, and what the student's program wrote.
export function linesOf(v) {
  const polygon = corners => `${v.pass}:` + corners.map(c => ' ' + c).join('');
  return [v.pass && v.yours && `yours:     ${polygon(v.yours)}`, v.pass && v.reference && `reference: ${polygon(v.reference)}`,
          v.wrote && `it wrote:  ${quoted(v.wrote)}`].filter(Boolean);
}

// What the live region says of a verdict, once: the headline, the first
// corner that differs and the mistake's sentence.
export function announcement(v, exact, algorithm) {
  if (v.kind !== 'differs') return headline(v, exact, algorithm);
  return [`Your answer differs: ${whatDiffers(v, algorithm)}.`, firstSaid(v, algorithm), mistakeSentence(v, algorithm)].filter(Boolean).join(' ');
}

export const NOT_YET = 'The program has not shown that picture yet: Next (Enter) goes on to it.';
export const NO_INPUT = 'What to clip comes with the program\'s first picture.';
