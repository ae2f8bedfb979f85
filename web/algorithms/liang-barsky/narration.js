// Liang–Barsky's words: the rule and its kinds of step, the captions of its
// pictures and steps, why each side raised t_enter, lowered t_leave or
// neither, where a step is, the panel's values so far, the handout's table
// and what it computes intersections for. A pass is named by its segment,
// "segment K"; each of its steps is a side of the window, then its result.
// Pure.
import {plural} from '../../model/sentences.js';
import {edgesOf} from '../../model/steps.js';
import {at, endsMarked, explainedCaption, fromTo, handoutHeading as heading, short, sideLineOf, whereStep} from '../line-clipping/narration.js';
import {numberOf, pictureOf, segmentOf} from '../line-clipping/reader.js';

export const RULE = [
  't_enter = 0, t_leave = 1',
  'for each side (left, right, top, bottom):',
  '  p·t ≤ q; if p = 0 and q < 0: reject',
  '  if p ≠ 0: t = q / p',
  '    if p < 0: t_enter = max(t_enter, t)',
  '    if p > 0: t_leave = min(t_leave, t)',
  '  if t_enter > t_leave: reject',
  'keep A + t·(B − A), t_enter ≤ t ≤ t_leave',
];
const DECIDING = {entering: [3, 4], leaving: [3, 5], 'parallel inside': [2], 'parallel outside': [2], accept: [7]};

// The steps of e's segment, and those before e.
const stepsOf = (cycle, e) => edgesOf(cycle, e.pass);
const before = (cycle, e) => stepsOf(cycle, e).filter(s => s.j < e.j);

// The lines of the rule that decided step e: a rejection's, by the side
// that rejected it, parallel and outside, or by t_enter past t_leave.
export function decidingLines(e, cycle) {
  if (e.kind !== 'reject') return DECIDING[e.kind];
  const last = before(cycle, e).pop();
  return last && last.kind === 'parallel outside' ? [2] : [6];
}

export const KIND_WORDS = {
  entering: 'p < 0: the segment enters the window across this side, and t_enter is the largest such t',
  leaving: 'p > 0: the segment leaves the window across this side, and t_leave is the smallest such t',
  'parallel inside': 'p = 0: the segment runs parallel to this side, on the window\'s side of it (q ≥ 0)',
  'parallel outside': 'p = 0: the segment runs parallel to this side, beyond it (q < 0): it is rejected',
  accept: 't_enter ≤ t_leave: the part of the segment between them is kept',
  reject: 'nothing of the segment is kept',
};

// t_enter and t_leave before step e, as the step before it left them, or
// as the rule starts them; {text, value} each.
function valuesBefore(cycle, e) {
  const last = before(cycle, e).pop();
  return last ? [last.tEnter, last.tLeave] : [{text: '0', value: 0}, {text: '1', value: 1}];
}

// How a step left one of the two: "raises t_enter from 0 to 0.28", "t_enter stays 0".
const changed = (name, how, from, to) => (from.text === to.text ? `${name} stays ${short(to.text)}` : `${how} ${name} from ${short(from.text)} to ${short(to.text)}`);

const pq = e => `p = ${e.p ? e.p.text : '?'}, q = ${e.q ? e.q.text : '?'}`;

// Why step e decided as it did, from its fields and those of the step before.
export function reasons(e, cycle) {
  const [enter, leave] = valuesBefore(cycle, e), s = segmentOf(cycle, numberOf(e.pass));
  if (e.kind === 'entering') return `${pq(e)}, t = q/p = ${short(e.t.text)}. p < 0: the segment enters across this side, so ${changed('t_enter', 'it raises', enter, e.tEnter)}; t_leave is ${short(e.tLeave.text)}.`;
  if (e.kind === 'leaving') return `${pq(e)}, t = q/p = ${short(e.t.text)}. p > 0: the segment leaves across this side, so ${changed('t_leave', 'it lowers', leave, e.tLeave)}; t_enter is ${short(e.tEnter.text)}.`;
  if (e.kind === 'parallel inside') return `${pq(e)}. p = 0: the segment runs parallel to this side, and q ≥ 0: it lies on the window's side of it, so nothing changes.`;
  if (e.kind === 'parallel outside') return `${pq(e)}. p = 0: the segment runs parallel to this side, and q < 0: it lies wholly beyond it, so it is rejected.`;
  const values = `t_enter = ${short(e.tEnter.text)}, t_leave = ${short(e.tLeave.text)}`;
  if (e.kind === 'reject') {
    const last = before(cycle, e).pop();
    return last && last.kind === 'parallel outside' ? `${values}: it lies beyond the ${last.side} side, so nothing of it is kept.`
      : `${values}: t_enter > t_leave, the segment would leave the window before it enters, so nothing of it is kept.`;
  }
  const kept = s.clipped && s.clipped.ends;
  return `${values}: t_enter ≤ t_leave, so the part of the segment from t = ${short(e.tEnter.text)} to t = ${short(e.tLeave.text)} is kept` +
    (kept ? `, ${fromTo(kept)}.` : '.');
}

// What step e is of its segment: "the left side, x = 219" or "the result".
function stepName(e, window) {
  if (!e.side) return 'the result';
  if (!window) return `the ${e.side} side`;
  const {axis, value} = sideLineOf(e.side, window);
  return `the ${e.side} side, ${axis} = ${value}`;
}

export const stepCaption = (e, count, cycle, window) =>
  `Segment ${numberOf(e.pass)}, step ${e.j} of ${count}, ${stepName(e, window)}: ${reasons(e, cycle)}`;

export const stepWhere = (e, count) => whereStep(e, 'step', count);

export const stepTitle = (e, window) => `Segment ${numberOf(e.pass)}: ${stepName(e, window)}` + (e.side ? `, ${pq(e)}` : '');

// Picture `frame` (from 1) explained: its t_enter and t_leave, after how
// many sides, and what is kept.
export function pictureExplained(frame, cycle) {
  const steps = edgesOf(cycle, pictureOf(frame)), result = steps[steps.length - 1], sides = steps.filter(s => s.side).length;
  const values = result ? `t_enter ${short(result.tEnter.text)}, t_leave ${short(result.tLeave.text)}, after ${plural(sides, 'side', 'sides')}` : 'not decided yet';
  return explainedCaption(frame, cycle, values);
}

// t_enter and t_leave as the panel lists them, the one step e changed
// marked added.
function values(cycle, e) {
  const [enter, leave] = valuesBefore(cycle, e);
  return [['t_enter', e.tEnter, enter], ['t_leave', e.tLeave, leave]]
    .map(([name, now, was]) => ({text: `${name}=${now.text}`, point: null, kind: 'value', added: now.text !== was.text}));
}

// The segment's ends kept, marked as given or computed, once its result is
// in; none when rejected.
function keptEnds(cycle, e) {
  const s = segmentOf(cycle, numberOf(e.pass));
  return s.clipped && s.clipped.ends ? endsMarked(s.clipped.ends, s.ends).map(c => ({...c, added: true})) : [];
}

// The panel's line of step e's segment: t_enter and t_leave before it, or
// once decided after it; after the result, the ends kept.
export function soFar(cycle, e, decided) {
  const name = `${e.pass} (so far, ${decided ? 'through' : 'before'} ${e.side ? `the ${e.side} side` : 'the result'})`;
  if (decided && !e.side) return {name, corners: keptEnds(cycle, e)};
  const corners = decided ? values(cycle, e) : valuesBefore(cycle, e).map((v, i) => ({text: `${['t_enter', 't_leave'][i]}=${v.text}`, point: null, kind: 'value'}));
  return {name, corners};
}

// The segment after step e: t_enter and t_leave, the one it changed marked;
// after the result, the ends kept, or its rejection as its word.
export function resultSoFar(cycle, e) {
  if (e.side) return values(cycle, e);
  const kept = keptEnds(cycle, e);
  return kept.length ? kept : [{text: 'rejected', point: null, kind: 'value', added: true}];
}

// How many intersections it computed of segment k: one an end it kept
// other than the end given there.
export function intersections(cycle, k) {
  const s = segmentOf(cycle, k);
  return s.clipped && s.clipped.ends && s.ends ? s.clipped.ends.filter((end, i) => end.text !== s.ends[i].text).length : 0;
}
export const INTERSECTIONS = 'one for each end it kept other than the ends given';

export const HANDOUT_TITLE = 'clipdemo: one cycle of Liang–Barsky line clipping';
export const handoutHeading = (i, pass, window) => heading(i, pass, window, 'the segments and the window');
export const edgeTable = steps => ({
  head: ['Step', 'p', 'q', 't', 'Kind', 't_enter', 't_leave'],
  rows: steps.map(e => [e.side || 'result', e.p ? e.p.text : '', e.q ? e.q.text : '', e.t ? short(e.t.text) : '', e.kind,
    short(e.tEnter.text), short(e.tLeave.text)]),
});

export const ABOUT = 'each segment as A + t·(B − A), each side raising t_enter or lowering t_leave, what lies between kept';

// The ends of segment e's given as A and B, for the questions.
export const abSaid = (cycle, e) => {
  const s = segmentOf(cycle, numberOf(e.pass));
  return s.ends ? `from A ${at(s.ends[0])} to B ${at(s.ends[1])}` : '';
};
