// What the line clippers' words share: a segment and its ends, the
// captions of a cycle's pictures, the panel's ends of a trace line marked
// as given, kept or new, the handout's words of a picture, Check my
// answer's input, and the words of the two side by side (?beside): how many
// intersections each computed, and where they differ. A pass is named by
// the segment it clips, "segment K". Pure.
import {capital, pictureOf as pictureNumbered, plural, rounded} from '../../model/sentences.js';
import {pictureCount} from '../../model/steps.js';
import {endsOf, numberOf, segmentOf, segmentsOf} from './reader.js';

// A number of the lines' as the captions show it: three significant digits.
export const short = text => String(Number(Number(text).toPrecision(3)));

// "(353,145)"; a segment "from (353,145) to (550,392)".
export const at = end => `(${rounded(end.point)})`;
export const fromTo = ends => `from ${at(ends[0])} to ${at(ends[1])}`;

// The line of a side of the window [x1, y1, x2, y2]: its axis and value,
// {axis: 'y', value: 164}; and in words, "the top side line, y = 164", or
// before the window is known "the top side line".
export function sideLineOf(side, window) {
  const [axis, k] = {top: ['y', 1], bottom: ['y', 3], right: ['x', 2], left: ['x', 0]}[side];
  return {axis, value: window[k]};
}
export function sideLineSaid(side, window) {
  if (!window) return `the ${side} side line`;
  const {axis, value} = sideLineOf(side, window);
  return `the ${side} side line, ${axis} = ${value}`;
}

// What is kept of segment s, as its clipped line says: "kept from … to …",
// "rejected", or null before it is clipped.
export function keptSaid(s) {
  if (!s.clipped) return null;
  return s.clipped.kept && s.clipped.ends ? `kept ${fromTo(s.clipped.ends)}` : 'rejected: nothing of it is kept';
}

// Picture n of a cycle: the segments and the window, or after a segment,
// with the program's message.
export function pictureCaption(frame, cycle, message) {
  const n = frame + 1, count = pictureCount(cycle);
  if (frame === 0) return `${pictureNumbered(1, count)}: ${plural(count - 1, 'segment', 'segments')} and the window. ${message}.`;
  return `${pictureNumbered(n, count)}, after segment ${frame}: ${message}.`;
}

// Picture `frame` (from 1) explained: segment `frame` as given, what the
// algorithm says of its steps, and what is kept of it.
export function explainedCaption(frame, cycle, steps) {
  const s = segmentOf(cycle, frame);
  return `${pictureNumbered(frame + 1, pictureCount(cycle))}. Segment ${frame}` + (s.ends ? ` ${fromTo(s.ends)}` : '') +
    `: ${steps}; ${keptSaid(s) || 'not clipped yet'}.`;
}

// The ends of segment k's clipped line: each the end as given, kept ('kept'),
// or a point the algorithm computed ('new'); as given, 'given'.
export function traceCorners(text, cycle) {
  const colon = text.indexOf(':'), [kind, k] = text.slice(0, colon).split(' '), ends = endsOf(text.slice(colon + 2));
  if (!ends) return [];
  if (kind === 'segment') return ends.map(e => ({...e, kind: 'given'}));
  const given = segmentOf(cycle, Number(k)).ends;
  return ends.map((e, i) => ({...e, kind: given && given[i].text === e.text ? 'kept' : 'new'}));
}

// The ends of a point the algorithm has reached, marked: as given, or a
// point it computed.
export const endsMarked = (ends, given) => ends.map((e, i) => ({...e, kind: given && given[i].text === e.text ? 'given' : 'new'}));

// The handout's words of picture i (from 0): the segments as given, or
// segment i and what is kept of it.
export function handoutSaid(i, cycle) {
  if (i === 0) {
    return [...segmentsOf(cycle).values()].filter(s => s.ends).map(s => `${s.k}: ${rounded(s.ends[0].point)} ${rounded(s.ends[1].point)}`).join('  ');
  }
  const s = segmentOf(cycle, i);
  return s.ends ? `${capital(keptSaid(s) || 'not clipped yet')}.` : '';
}

export const handoutHeading = (i, pass, window, first) =>
  i === 0 ? `Picture 1: ${first}` : `Picture ${i + 1}: after ${pass}`;

// Check my answer's input for the window and the cycle's segments as
// given: {window, given, text}, the segments "X1,Y1 X2,Y2; …" as the
// module's comparison takes them, text the lines a student's program reads;
// null before the program has said both.
export function clipperInput(window, cycle) {
  const segments = [...segmentsOf(cycle).values()].filter(s => s.ends);
  if (!window || !segments.length) return null;
  const w = window.join(','), texts = segments.map(s => `${s.ends[0].text} ${s.ends[1].text}`);
  return {window: w, given: texts.join('; '), text: `window: ${w}\n` + texts.map(t => `segment: ${t}\n`).join('')};
}

// The status line at a step of a segment: "Segment 9, test 2 of 4".
export const whereStep = (e, what, count) => `Segment ${numberOf(e.pass)}, ${what} ${e.j} of ${count}`;

// Side by side: what each of the two did differently, from their own
// lines: how many intersections each computed (its intersections(cycle,
// k), a segment's count, and INTERSECTIONS, what it computes one for), and
// where their kept ends differ. `shown` is [{algorithm, cycle}, …], the
// first's segments the cycle's.
export function besideSaid(shown) {
  const ks = [...segmentsOf(shown[0].cycle).keys()];
  const counts = shown.map(({algorithm, cycle}) => ks.map(k => algorithm.intersections(cycle, k)));
  const total = counts.map(c => c.reduce((a, b) => a + b, 0));
  const said = shown.map(({algorithm}, i) => `${algorithm.title} computed ${plural(total[i], 'intersection', 'intersections')}, ${algorithm.INTERSECTIONS}`);
  const differ = ks.filter((k, i) => counts[0][i] !== counts[1][i])
    .map(k => `segment ${k} (${counts.map(c => c[ks.indexOf(k)]).join(' and ')})`);
  const ends = ks.flatMap(k => {
    const clips = shown.map(({cycle}) => segmentOf(cycle, k).clipped);
    if (!clips.every(Boolean)) return [];
    const texts = clips.map(c => (c.ends ? c.ends.map(e => e.text).join(' ') : 'none'));
    return texts[0] === texts[1] ? [] : [`segment ${k}, ${shown.map(({algorithm}, i) => `${texts[i]} by ${algorithm.title}`).join(', ')}`];
  });
  return `${said.join('; ')}.` +
    (differ.length ? ` They differ on ${differ.join(', ')}.` : ' They computed as many on every segment.') +
    (ends.length ? ` Where they kept other ends: ${ends.join('; ')}.` : ' Both kept the same ends of every segment, to the bit.');
}
