// The algorithms the page shows, by the name the program says it clips by
// (its key waits' `algorithm`, as --algorithm takes it), and the one of the
// cycle shown. A new algorithm is a folder here of the files its own has
// and a line in the table.
//
// An algorithm's module is an object of this shape. Its name and title;
// readEdge(text), a decision line read into an edge {pass, j, s, p,
// corners, ...} (each corner {text, point, kind: 'kept' or 'new',
// leftOut}), null for a line that is none; readWhy(fields), what the
// decision looked at, from its why line's key=value fields. The captions:
// pictureCaption(frame, cycle, message), of a picture in the plain mode;
// explainedCaption(frame, cycle, window), of a picture after a pass,
// explained; edgeCaption(e, cycle, window), of an edge, with why; and
// edgeWhere(e, cycle), the status line at an edge. The panel at an edge:
// edgeTitle(e, window), branchBadge(e) {text, colour}, branchWords(e) [words,
// or null], RULE (its lines) and decidingLines(e). What its steps draw
// (with the pen): pictureOverlay(p, frame, cycle, window), edgeOverlay and
// edgeAskedOverlay(p, e, cycle, window), countAskedOverlay(p, pass,
// traceLineBefore, window). `asking`, predicting's: ANSWERS [{value, adds}],
// CATEGORIES, rightAnswer(e), categoriesOf(e), answerLabel(a, k),
// edgeQuestion(e, window), heardAnswers(), countQuestion(pass),
// edgeVerdict(judged), countVerdict(judged, cycle), sideScore(pass, ofPass,
// ofCycle, last). The handout's HANDOUT_TITLE, handoutHeading(i, pass,
// window) and edgeTable(edges) {head, rows}. sideAlong(segment, window), the
// pass along whose line a bridge runs, or null. Check my answer's
// differsSaid(pass), failureSaid(failure), mistakeSaid(mistake) and
// jumpLabel(pass), from the fields of the module's verdict. Its words in
// the page's fixed places, as HTML: PRIMER (How it works), PREDICT_HELP and
// ANSWER_HINT, and as text ANSWER_LABEL and ANSWER_PLACEHOLDER, the answer
// box's name and what it holds before anything is pasted.
import {sutherlandHodgman} from './sutherland-hodgman/algorithm.js';

export const ALGORITHMS = {[sutherlandHodgman.name]: sutherlandHodgman};

// The algorithm of the cycle shown, or null before the program said it.
export const algorithmOf = state => (state.cycle.shape && ALGORITHMS[state.cycle.shape.algorithm]) || null;
