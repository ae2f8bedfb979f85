// Cohen–Sutherland's words: the outcodes' bits and what they say of an end,
// the rule and its decisions, the captions of its pictures and tests, why
// each test decided what it did, where a step is, the panel's ends so far,
// the handout's table and what it computes intersections for. A pass is
// named by its segment, "segment K"; each of its steps is a test. Pure.
import {plural, rounded} from '../../model/sentences.js';
import {edgesOf} from '../../model/steps.js';
import {at, endsMarked, explainedCaption, fromTo, handoutHeading as heading, sideLineSaid, whereStep} from '../line-clipping/narration.js';
import {numberOf, pictureOf, segmentOf} from '../line-clipping/reader.js';

// The bits of an outcode, in the order the program writes them.
export const BITS = ['top', 'bottom', 'right', 'left'];

// The sides whose bits an outcode sets, in that order.
export const sidesOf = code => BITS.filter((side, i) => code[i] === '1');

// Where an outcode says an end lies: "in the window", "beyond the top side",
// "beyond the bottom and right sides".
export function codeSaid(code) {
  const sides = sidesOf(code);
  return sides.length ? `beyond the ${sides.join(' and ')} side${sides.length > 1 ? 's' : ''}` : 'in the window';
}

// The bits two outcodes have in common, as sides.
export const commonSides = ([a, b]) => BITS.filter((side, i) => a[i] === '1' && b[i] === '1');

// The segment's ends after test e: as tested when it accepts, the end moved
// to where it landed, none when it rejects.
export function afterTest(e) {
  if (e.decision === 'reject') return [];
  return e.ends.map((end, i) => (e.moved && e.moved.end === i ? e.moved.to : end));
}

export const RULE = [
  'repeat:',
  '  code 1, code 2 = the ends\' outcodes',
  '  if both are 0000: accept the segment',
  '  if they share a bit: reject it',
  '  take an end outside (end 1 if both are)',
  '  move it to the side line of its first bit',
  '    (top, bottom, right, left); test again',
];
const DECIDING = {accept: [2], reject: [3], move: [4, 5]};
export const decidingLines = e => DECIDING[e.decision];

export const DECISION_WORDS = {
  accept: 'both outcodes are 0000: the segment lies in the window and is kept as it is now',
  reject: 'the outcodes share a bit: both ends lie beyond one side, so nothing of the segment reaches the window',
  move: 'neither: an end outside moves along the segment to the side line its first bit names, and the ends are tested again',
};

// The decision as the panel's badge names it.
export const decisionName = e => (e.decision === 'move' ? `move end ${e.moved.end + 1} to ${e.moved.side}` : e.decision);

// End i of test e and its outcode: "end 1 (353,145), 1000, beyond the top side".
const endSaid = (e, i) => `end ${i + 1} ${at(e.ends[i])}, ${e.codes[i]}, ${codeSaid(e.codes[i])}`;

// Why test e decided as it did, from its outcodes and where it moved an end.
export function reasons(e, window) {
  if (e.decision === 'accept') return `Both outcodes are 0000: the segment lies in the window and is accepted ${fromTo(e.ends)}.`;
  if (e.decision === 'reject') {
    const common = commonSides(e.codes);
    return `Both outcodes have the ${common.join(' and ')} bit: both ends lie beyond the ${common[0]} side, so no part of the ` +
      'segment reaches the window, and it is rejected.';
  }
  const {end, side, to, code} = e.moved, sides = sidesOf(e.codes[end]);
  const which = e.codes.every(c => c !== '0000') ? `both ends lie outside, and end ${end + 1} goes first` : `end ${end + 1} lies outside`;
  const first = sides.length > 1 ? `the first of its bits in the order top, bottom, right, left is the ${side} side's` : `its bit is the ${side} side's`;
  return `Not both 0000 and no bit in common, so the segment is cut: ${which}; ${first}, so it moves along the segment to ` +
    `${sideLineSaid(side, window)}, at ${at(to)}, where its outcode is ${code}: ${codeSaid(code)}.`;
}

// Test e of its segment's `count`, its outcodes and why it decided so.
export const testCaption = (e, count, window) =>
  `Segment ${numberOf(e.pass)}, test ${e.j} of ${count}: ${endSaid(e, 0)}; ${endSaid(e, 1)}. ${reasons(e, window)}`;

export const testWhere = (e, count) => whereStep(e, 'test', count);

export const testTitle = e => `Segment ${numberOf(e.pass)}: test ${e.j}, end 1 ${at(e.ends[0])} and end 2 ${at(e.ends[1])}`;

// Picture `frame` (from 1) explained: the first test's outcodes, how many
// tests and moves, and what is kept.
export function pictureExplained(frame, cycle) {
  const tests = edgesOf(cycle, pictureOf(frame)), moves = tests.filter(e => e.decision === 'move').length;
  const codes = tests.length ? `outcodes ${tests[0].codes.join(' and ')}, ` : '';
  return explainedCaption(frame, cycle, `${codes}${plural(tests.length, 'test', 'tests')}, ${plural(moves, 'move', 'moves')}`);
}

// The panel's line of test e's segment: its ends before the test, or once
// decided after it, each marked as given or computed.
export function soFar(cycle, e, decided) {
  const given = segmentOf(cycle, numberOf(e.pass)).ends;
  return {name: `${e.pass} (so far, ${decided ? 'through' : 'before'} test ${e.j})`, corners: endsMarked(decided ? afterTest(e) : e.ends, given)};
}

// The segment after test e, the end it moved marked added; a rejection as
// its word.
export function resultSoFar(cycle, e) {
  if (e.decision === 'reject') return [{text: 'rejected', point: null, kind: 'value', added: true}];
  const given = segmentOf(cycle, numberOf(e.pass)).ends;
  return endsMarked(afterTest(e), given).map((c, i) => ({...c, added: !!e.moved && e.moved.end === i}));
}

// How many intersections it computed of segment k: one a move.
export const intersections = (cycle, k) => edgesOf(cycle, pictureOf(k)).filter(e => e.decision === 'move').length;
export const INTERSECTIONS = 'one for each move of an end to a side line';

export const HANDOUT_TITLE = 'clipdemo: one cycle of Cohen–Sutherland line clipping';
export const handoutHeading = (i, pass, window) => heading(i, pass, window, 'the segments, the window and the nine regions');
export const edgeTable = tests => ({
  head: ['Test', 'End 1', 'End 2', 'Outcodes', 'Decision'],
  rows: tests.map(e => [String(e.j), rounded(e.ends[0].point), rounded(e.ends[1].point), e.codes.join(' '),
    e.decision === 'move' ? `${decisionName(e)}: ${rounded(e.moved.to.point)}, ${e.moved.code}` : e.decision]),
});

// The heading's words of what it does.
export const ABOUT = 'each segment\'s ends given four-bit outcodes, accepted, rejected, or an end moved to a side';
