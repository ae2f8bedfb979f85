// Check my answer's words: the input the page gives a student's own
// clipper (the window and the polygon of the cycle shown, as --check writes
// them on its standard input), the module's verdict on the four lines the
// student pasted read into its parts, and the sentences the page says of
// it. The comparison itself is the module's; this reads its text. Pure.
import {SIDES} from './steps.js';

// The input for the window [x1, y1, x2, y2] and the cycle's polygon
// trace line: {window, corners, text}, the window and corners as the
// module's comparison takes them, text the two lines a student's program
// reads; null before the program has said both.
export function clipperInput(window, polygonLine) {
  if (!window || !polygonLine || !polygonLine.startsWith('polygon:')) return null;
  const corners = polygonLine.slice('polygon:'.length).trim(), w = window.join(',');
  return {window: w, corners, text: `window: ${w}\npolygon: ${corners}\n`};
}

// The input of the cycle shown in the state, or null.
export const inputOf = state => clipperInput(state.run.window, state.cycle.lines[0]);

// The verdict on the input shown, {parts, exact}, or null: one on an
// earlier polygon is not shown.
export function verdictShown(state) {
  const q = inputOf(state), {verdict, asked} = state.answer;
  return q && verdict && asked === q.text ? verdict : null;
}

const FIRST = /^the first corner that differs: yours (.*), the reference's (.*)$/;

// The module's verdict, as compare() returns it (or null when no module
// runs), in parts: {kind: 'agrees'}, {kind: 'refused', why}, {kind: 'gone'},
// or {kind: 'differs', what, side, yours, reference, first, around,
// sentence, wrote, rest}: what differs in words, the side when it is a
// side that differs, the student's and the reference's line of it, the
// first corner that differs {yours, reference}, the reference's --explain
// lines of the edges around it, the sentence naming the mistake, what the
// student's program wrote when it did not read, and any line not known.
export function readVerdict(text) {
  if (text === null || text === undefined) return {kind: 'gone'};
  const [head, ...lines] = text.replace(/\n$/, '').split('\n');
  if (head === 'agrees') return {kind: 'agrees'};
  if (head === 'refused') return {kind: 'refused', why: lines.join(' ')};
  const v = {kind: 'differs', what: '', side: null, yours: null, reference: null, first: null, around: [],
             sentence: null, wrote: null, rest: []};
  const title = (lines.shift() || '').replace(/^[^:]*: /, '').replace(/\.$/, '');
  v.what = title;
  const side = /^the (\w+) side differs$/.exec(title);
  if (side && SIDES.includes(side[1])) v.side = side[1];
  let inAround = false;
  for (const line of lines) {
    if (inAround && line.startsWith('    ')) {
      v.around.push(line.trim());
      continue;
    }
    inAround = false;
    const l = line.trim(), first = FIRST.exec(l);
    if (/^(window|polygon):/.test(l)) continue; // the input, which the page shows already
    else if (l.startsWith('yours:')) v.yours = l.slice('yours:'.length).trim();
    else if (l.startsWith('reference:')) v.reference = l.slice('reference:'.length).trim();
    else if (first) v.first = {yours: first[1], reference: first[2]};
    else if (l === "the reference's edges around it:") inAround = true;
    else if (l.startsWith('it wrote: ')) v.wrote = l.slice('it wrote: '.length);
    else if (l && !v.sentence && v.first) v.sentence = l;
    else if (l) v.rest.push(l);
  }
  return v;
}

const RULES = {textbook: 'by the textbook rule (real numbers, within 0.01)', exact: "by this program's own rule, to the bit"};

export const ruleName = exact => (exact ? 'exact' : 'textbook');

// What differs, as a sentence: "The left side differs."
const said = what => what.charAt(0).toUpperCase() + what.slice(1) + '.';

// The verdict's headline, which the page shows above its parts.
export function headline(v, exact) {
  if (v.kind === 'agrees') return `Your answer agrees with the reference, ${RULES[ruleName(exact)]}.`;
  if (v.kind === 'refused') return `The page could not check this answer: ${v.why}`;
  if (v.kind === 'gone') return 'The program has ended: start it again to check an answer.';
  return said(v.what);
}

// What the live region says of a verdict, once: the headline, the first
// corner that differs and the mistake's sentence.
export function announcement(v, exact) {
  if (v.kind !== 'differs') return headline(v, exact);
  const parts = [`Your answer differs: ${v.what}.`];
  if (v.first) parts.push(`The first corner that differs: yours ${v.first.yours}, the reference's ${v.first.reference}.`);
  if (v.sentence) parts.push(v.sentence);
  return parts.join(' ');
}

// The button that shows the picture after the side that differs.
export const jumpLabel = side => `Show the ${side} side's picture`;
export const NOT_YET = 'The program has not shown that picture yet: Next (Enter) goes on to it.';
export const NO_INPUT = 'The polygon comes with the program\'s first picture.';
export const COPIED = 'Copied the two input lines for your clipper.';
export const TO_COPY = 'The page may not write to the clipboard here: select the two lines and copy them.';
