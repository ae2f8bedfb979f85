// Sutherland–Hodgman on the page, as the table of algorithms holds it
// (algorithms.js describes the shape): the polygon clipped by each side of
// the window in turn, top, right, bottom, left, each a pass whose edges are
// decided by the four branches of the rule.
import {cornersOf} from '../../model/protocol.js';
import {edgesOf, openCorners, passOf, pictureCount} from '../../model/steps.js';
import {clipperInput} from '../../model/verdict.js';
import {besideReturned, polygonReturned} from '../../model/lesson_sentences.js';
import {readEdge, readPassWhy, readWhy} from './reader.js';
import {BRANCH_WORDS, HANDOUT_TITLE, ROUNDING, RULE, branchName, decidingLines, edgeDecided, edgeTable, edgeTitle,
        handoutHeading, handoutSaid, pictureCaption, reasons, resultSoFar, sideAlong, sideCounts, sideExplained, soFar,
        traceCorners, whereEdge} from './narration.js';
import {DRAWN, answerOverlay, askedOverlay, edgeOverlay, pictureOverlay} from './overlay.js';
import * as asking from './asking.js';
import {answerDrawn, differsSaid, failureSaid, jumpLabel, mistakeSaid} from './mistakes.js';
import {ANSWER_HINT, ANSWER_LABEL, ANSWER_PLACEHOLDER, INPUT_COPIED, INPUT_TO_COPY, PLACES, PREDICT_HELP, PRIMER, aroundSaid} from './primer.js';

// The light colour of each branch's badge in the panel.
const BADGES = {inside: '#bfe8bf', outside: '#ddd', leaves: '#ffd0a0', enters: '#b8d4ff'};

export const sutherlandHodgman = {
  // Side by side with Weiler–Atherton: what each returns, its one polygon
  // the last pass's result with the bridges its lesson finds.
  returned: cycle => polygonReturned(sutherlandHodgman, cycle, openCorners(cycle.lines[cycle.lines.length - 1])),
  beside: besideReturned,
  name: 'sutherland-hodgman',
  title: 'Sutherland–Hodgman',
  clips: 'polygon',
  lesson: true,
  readEdge,
  readWhy,
  readPassWhy,
  traceLine: (name, pictures) => pictures.includes(name),
  pictureCaption(frame, cycle, message) {
    const line = cycle.lines[cycle.frames[frame].line];
    return pictureCaption(frame + 1, pictureCount(cycle), passOf(cycle, frame), line ? cornersOf(line).length - 1 : 0, message);
  },
  explainedCaption(frame, cycle, window) {
    const side = passOf(cycle, frame), {kept, added, byRounding, leftOut} = sideCounts(cycle, side);
    return sideExplained(frame + 1, pictureCount(cycle), side, window, kept, added, byRounding, leftOut);
  },
  edgeCaption: (e, cycle, window) => [edgeDecided(e, edgesOf(cycle, e.pass).length, window), reasons(e).join(' ')],
  edgeWhere: (e, cycle) => whereEdge(e, edgesOf(cycle, e.pass).length),
  traceCorners,
  soFar,
  resultSoFar,
  EMPTY: 'nothing is left',
  edgeTitle,
  branchBadge: e => ({text: branchName(e), colour: BADGES[e.branch]}),
  branchWords: e => [BRANCH_WORDS[e.branch], e.rounding ? ROUNDING : null],
  RULE,
  decidingLines,
  pictureOverlay,
  edgeOverlay,
  askedOverlay,
  asking,
  HANDOUT_TITLE,
  handoutHeading,
  handoutSaid,
  edgeTable,
  sideAlong,
  clipperInput: (window, cycle) => clipperInput(window, cycle.lines[0]),
  CORNER: 'corner',
  differsSaid,
  failureSaid,
  mistakeSaid,
  answerOverlay,
  answerDrawn: v => answerDrawn(v, DRAWN),
  aroundSaid,
  jumpLabel,
  PRIMER,
  PREDICT_HELP,
  ANSWER_HINT,
  ANSWER_LABEL,
  ANSWER_PLACEHOLDER,
  INPUT_COPIED,
  INPUT_TO_COPY,
  PLACES,
};
