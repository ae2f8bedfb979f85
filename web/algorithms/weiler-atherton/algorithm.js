// Weiler–Atherton on the page, as the table of algorithms holds it
// (algorithms.js describes the shape): the polygon, its crossings with the
// window found point by point, a walk a pass whose steps are its stretches
// along the polygon and the window and its close, and the pieces; its
// overlays, its mistakes' sentences and its primer's words are its files'
// exports.
import {clipperInput} from '../../model/verdict.js';
import {besideReturned} from '../../model/lesson_sentences.js';
import {PIECES, closedPiece, readEdge, readFact, readWhy, traceLine, walksOf} from './reader.js';
import {HANDOUT_TITLE, KIND_WORDS, RULE, decidingLines, edgeTable, explainedCaption, handoutHeading, handoutSaid, kindName,
        pictureCaption, resultSoFar, returned, soFar, stepCaption, stepTitle, stepWhere, traceCorners} from './narration.js';
import {askedOverlay, edgeOverlay, pictureOverlay} from './overlay.js';
import * as asking from './asking.js';
import {differsSaid, failureSaid, jumpLabel, mistakeSaid} from './mistakes.js';
import {ANSWER_HINT, ANSWER_LABEL, ANSWER_PLACEHOLDER, INPUT_COPIED, INPUT_TO_COPY, PLACES, PREDICT_HELP, PRIMER} from './primer.js';

// The light colour of each kind's badge in the panel.
const BADGES = {entering: '#bfe8bf', leaving: '#ffc8c8', touching: '#ddd', 'along the polygon': '#b8d4ff', 'along the window': '#f0c0f0',
                closed: '#ffe9a8'};

const TITLE = 'Weiler–Atherton';

export const weilerAtherton = {
  name: 'weiler-atherton',
  title: TITLE,
  clips: 'polygon',
  lesson: false,
  readEdge,
  readWhy,
  readFact,
  traceLine,
  pictureCaption,
  explainedCaption,
  edgeCaption: stepCaption,
  edgeWhere: stepWhere,
  traceCorners,
  soFar,
  resultSoFar,
  EMPTY: 'none',
  edgeTitle: stepTitle,
  branchBadge: e => ({text: kindName(e), colour: BADGES[kindName(e)]}),
  branchWords: e => [KIND_WORDS[kindName(e)], null],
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
  sideAlong: () => null,
  // Side by side with Sutherland–Hodgman: what each returns.
  returned: cycle => returned(TITLE, cycle),
  beside: besideReturned,
  clipperInput: (window, cycle) => clipperInput(window, cycle.lines[0]),
  CORNER: 'corner',
  differsSaid,
  failureSaid,
  mistakeSaid,
  jumpLabel,
  // A verdict's piece is shown by the walk that closed it, else by the pieces' picture.
  verdictPicture: (piece, cycle) => walksOf(cycle).find(w => `piece ${closedPiece(cycle, w)}` === piece) || PIECES,
  PRIMER,
  PREDICT_HELP,
  ANSWER_HINT,
  ANSWER_LABEL,
  ANSWER_PLACEHOLDER,
  INPUT_COPIED,
  INPUT_TO_COPY,
  PLACES,
};
