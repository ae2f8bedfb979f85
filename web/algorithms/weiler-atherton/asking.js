// Weiler–Atherton's questions for predicting: at each point where the
// polygon's outline meets the window's, whether it is entering, leaving or
// touching; during a walk, at each crossing and window corner it comes to,
// which point comes next among the crossings and the window's corners; and
// before the pieces' picture, how many pieces there are. The right answers
// are the program's own steps and pieces line; the sentences: the
// questions, the verdicts with their reasons, a pass's score, the score's
// and the curve's words. Pure.
import {byCategory, capital, plural, rightOf} from '../../model/sentences.js';
import {CROSSINGS, PIECES, closedPiece, crossingOf, crossingsOf, factOf, piecesOf, walksOf} from './reader.js';
import {CORNERS, at, cornerAt, cornerPoint, kindName, noCrossingSaid, onSaid} from './narration.js';
import {polygonOf} from './reader.js';

export const STORE = 'clipdemo.predict.weiler-atherton';
export const THESE = 'This polygon';
export const UNIT = ['polygon', 'polygons'];
// What a polygon of one's own is called on the curve.
export const OWN = 'your polygon';

const ALONG_POLYGON = 'next along the polygon', ALONG_WINDOW = 'next along the window', COUNTS = 'piece counts';
export const CATEGORIES = ['entering', 'leaving', 'touching', ALONG_POLYGON, ALONG_WINDOW, COUNTS];
export const CATEGORY_NAMES = {};

// The answers to a point of the outlines' meeting, in the order of the keys 1 to 3.
const KINDS = [
  {value: 'entering', adds: 'from outside in'},
  {value: 'leaving', adds: 'from inside out'},
  {value: 'touching', adds: 'meets it, does not cross'},
];
const labelled = answers => answers.map((a, k) => ({value: a.value, label: `${k + 1} ${a.value} — ${a.adds}`}));

// A walk's next point among these, by keys 1 to 9 as far as they go: each
// crossing ("crossing 3"), then each corner of the window ("top right
// corner").
function nextAnswers(cycle) {
  const answers = [...crossingsOf(cycle).map(c => ({value: `crossing ${c.k}`, said: `crossing ${c.k} (${c.entering ? 'entering' : 'leaving'})`})),
                   ...CORNERS.map(name => ({value: `${name} corner`, said: `${name} corner`}))];
  return answers.map((a, k) => ({value: a.value, label: k < 9 ? `${k + 1} ${a.said}` : a.said}));
}

// The points a window stretch comes to in order, as answers name them:
// its window corners, then the crossing it ends at.
const waypoints = (e, window) => [...e.corners.map(c => `${cornerAt(c.point, window) || c.text} corner`), `crossing ${e.to}`];

// A step's questions: a point's kind; a stretch's next points, one for
// each point it comes to, from its first crossing on; none at a close.
export function questionsOf(e, cycle) {
  if (e.pass === CROSSINGS) {
    const right = kindName(e);
    return [{name: `${CROSSINGS} ${e.j}`, pass: CROSSINGS, kind: 'choice', right, categories: [right], at: e.at.point,
             answers: labelled(KINDS), group: 'Entering, leaving or touching?'}];
  }
  if (e.kind === 'closed') return [];
  const window = cycle.shape.window, next = e.kind === 'polygon' ? [`crossing ${e.to}`] : waypoints(e, window);
  const from = [`crossing ${e.from}`, ...next.slice(0, -1)], points = [e.points[0], ...e.corners];
  return next.map((right, i) => ({
    name: `${e.pass} ${e.j} ${i + 1}`, pass: e.pass, kind: 'choice', right, categories: [e.kind === 'polygon' ? ALONG_POLYGON : ALONG_WINDOW],
    at: points[i].point, answers: nextAnswers(cycle), group: 'Which point comes next?', from: from[i], index: i,
  }));
}

// The question before the pieces' picture: how many pieces.
export function passQuestion(pass, cycle) {
  if (pass !== PIECES) return null;
  const {count} = piecesOf(cycle);
  return count === null ? null : {name: PIECES, pass: PIECES, kind: 'number', right: count, categories: [COUNTS], at: null};
}

// A point named in the caption: "crossing 3 (leaving, at (350,164))" or
// "the top right corner (419,164)".
function pointSaid(name, cycle) {
  const m = /^crossing (\d+)$/.exec(name);
  if (m) {
    const c = crossingOf(cycle, Number(m[1]));
    return c ? `crossing ${c.k} (${c.entering ? 'entering' : 'leaving'}, at ${at(c.at)})` : name;
  }
  const corner = name.replace(/ corner$/, ''), window = cycle.shape.window;
  return CORNERS.includes(corner) && window ? `the window's ${name} (${cornerPoint(corner, window).join(',')})` : `the window's ${name}`;
}

// A step's question, as the caption asks it.
export function asked(step, window, cycle) {
  const e = step.edge, q = step.ask;
  if (!e) return `The walks are done: how many pieces does the clip of the polygon have?`;
  if (e.pass === CROSSINGS) {
    return `Point ${e.j} where the polygon's outline meets the window's, at ${at(e.at)} ${e.place.text}, on ` +
      `${onSaid(e.on, polygonOf(cycle))}: entering, leaving or touching?`;
  }
  const way = e.kind === 'polygon' ? 'along the polygon' : 'along the window\'s outline, clockwise';
  return `${capital(e.pass)}, at ${pointSaid(q.from, cycle)}, going on ${way}: which point comes next, a crossing or a corner of the window?`;
}

// What a screen reader hears after a question: its answers and how to give them.
export function heard(step) {
  const q = step.ask;
  if (q.kind === 'number') return 'Type the number in the field below and press Enter.';
  const keyed = q.answers.slice(0, 9).map(a => a.label.replace(/^(\d+) /, '$1, ').replace(' — ', ': ')).join('; ');
  const more = q.answers.slice(9).map(a => a.label).join('; ');
  return `The answers: ${keyed}${more ? `; and by their buttons, ${more}` : ''}. Press 1 to ${Math.min(9, q.answers.length)}.`;
}

// Why each kind is what it is, said of the point.
const IS = {
  entering: 'the polygon passes from outside the window to inside here: this crossing is entering',
  leaving: 'the polygon passes from inside the window to outside here: this crossing is leaving',
  touching: 'the polygon\'s outline meets the window\'s here but stays on one side of it: touching is not crossing',
};

// The verdict on a step's answer, judged.
export function verdict(step, j, cycle) {
  const e = step.edge, q = step.ask;
  if (!e) return countVerdict(j, cycle);
  if (e.pass === CROSSINGS) return j.correct ? `Right: ${IS[j.right]}.` : `Not right: you said ${j.given}, but ${IS[j.right]}.`;
  const reason = e.kind === 'polygon'
    ? `from an entering crossing the walk follows the polygon to the next crossing, where it leaves the window: ${pointSaid(j.right, cycle)}`
    : `from ${q.index ? 'a corner of the window' : 'a leaving crossing'} the walk goes on clockwise along the window's outline, ` +
      `and ${pointSaid(j.right, cycle)} comes next` + (j.right.startsWith('crossing') ? ', an entering one' : ', a corner of the piece');
  return j.correct ? `Right: ${reason}.` : `Not right: you said ${pointSaid(j.given, cycle)}, but ${reason}.`;
}

// The verdict on the count of pieces, with its reason: each walk closed a
// piece, or with no crossing what the program found.
function countVerdict(j, cycle) {
  const has = `the clip has ${plural(j.right, 'piece', 'pieces')}`, walks = walksOf(cycle), none = factOf(cycle, 'no crossing');
  const said = j.correct ? `Right: ${has}.` : `Not right: you said ${j.given}; ${has}.`;
  const why = walks.length ? `Each walk closed one: ${walks.map(w => `${w} piece ${closedPiece(cycle, w)}`).join(', ')}, as the pieces line lists them.`
    : none ? `No crossing: ${noCrossingSaid(none.what)}.` : '';
  return `${said} ${why}`.trim();
}

// At a pass's last question: its score and the cycle's so far.
export function passScore(pass, ofPass, ofCycle, last) {
  return `${capital(pass)}: ${rightOf(ofPass)}. ${last ? THESE : `${THESE} so far`}: ${rightOf(ofCycle)}` +
    (ofCycle.of ? ` (${byCategory(ofCycle, CATEGORY_NAMES)})` : '') + '.' + (last ? ' Another polygon goes on to the next.' : '');
}
