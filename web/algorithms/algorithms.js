// The algorithms the page shows, by the name the program says it clips by
// (its key waits' `algorithm`, as --algorithm takes it), and the one of the
// cycle shown. A new algorithm is a folder here of the files its own has
// and a line in the table.
//
// An algorithm's module is an object of this shape. Its name and title;
// what it clips, clips: 'polygon' (one the viewer may draw and drag) or
// 'segments'; lesson, whether the concave lesson (true pieces, bridges, the
// challenge) is its. Its lines: readEdge(text), a decision line read into
// an edge {pass, j, ...} (j null where the line gives no number: its place
// in its pass), null for a line that is none; where it has them,
// readFact(text), a line of its cycle that is no step read into a fact
// {name, ...} (the cycle's facts), null for none; readWhy(fields), what the
// decision looked at, from its why line's key=value fields, and, where its
// passes have why lines of their own, readPassWhy(fields);
// traceLine(name, pictures), whether a line "NAME: ..." is one of its trace
// lines in a cycle of these pictures. The captions:
// pictureCaption(frame, cycle, message), of a picture in the plain mode;
// explainedCaption(frame, cycle, window), of a picture after a pass,
// explained; edgeCaption(e, cycle, window), of an edge, with why (either a
// text or its parts, [what happens, why...], model/sentences.js); and
// edgeWhere(e, cycle), the status line at an edge. The panel: the corners
// of a trace line it numbers, traceCorners(text, cycle) [{text, point,
// kind}] (kind 'given', 'kept' or 'new'; point null for a value listed as
// text), and at an edge its pass's line soFar(cycle, e, decided) {name,
// corners}, EMPTY, what a line without corners says; edgeTitle(e, window),
// branchBadge(e) {text, colour}, branchWords(e) [words, or null], RULE (its
// lines), decidingLines(e, cycle) and resultSoFar(cycle, e), the corners so far,
// each marked added or not. What its steps draw (with the pen):
// pictureOverlay(p, frame, cycle, window), edgeOverlay(p, e, cycle,
// window), askedOverlay(p, step, cycle, window, given), a step's question
// while asked (given: the cycle's answers so far). `asking`, predicting's
// (model/questions.js says its questions): questionsOf(e, cycle),
// passQuestion(pass, cycle), CATEGORIES and CATEGORY_NAMES, THESE, UNIT
// and OWN (what the score and the curve call a cycle's answers, and a
// cycle of the viewer's own), where it has rules to judge by, RULES {rule:
// words} (questionsOf then takes the rule as its third), STORE (the name
// the browser keeps the curve under), asked(step, window, cycle) and
// heard(step), a question as the caption says it and what a screen reader
// hears after it, verdict(step, judged, cycle), and passScore(pass, ofPass,
// ofCycle, last). The handout's HANDOUT_TITLE, handoutHeading(i, pass,
// window), handoutSaid(i, cycle), what picture i shows, and edgeTable(edges)
// {head, rows}. sideAlong(segment, window), the pass along whose line a
// bridge runs, or null. Check my answer's clipperInput(window, cycle), the
// input {window, given, text} (model/verdict.js), CORNER, what its verdict
// calls a corner, and differsSaid(pass), failureSaid(failure),
// mistakeSaid(mistake) and jumpLabel(pass), from the fields of the module's
// verdict, and where a verdict's pass is no picture of its own,
// verdictPicture(pass, cycle), the picture that shows it; where it draws an
// answer that differs over the reference's picture, answerOverlay(p,
// verdict, step), at the picture after the pass that differs and at its
// edges, and answerDrawn(verdict), what it draws; where the reference's
// lines around a difference need words by the rule, aroundSaid(exact). Its words in the page's fixed places, as HTML: PRIMER (How it
// works), PREDICT_HELP and ANSWER_HINT, and as text ANSWER_LABEL and
// ANSWER_PLACEHOLDER, the answer box's name and what it holds before
// anything is pasted, INPUT_COPIED and INPUT_TO_COPY, what copying the
// input says, and PLACES, its words for the page's other fixed places by
// their element's id, where they are not the page's own.
import {sutherlandHodgman} from './sutherland-hodgman/algorithm.js';
import {cohenSutherland} from './cohen-sutherland/algorithm.js';
import {liangBarsky} from './liang-barsky/algorithm.js';
import {weilerAtherton} from './weiler-atherton/algorithm.js';

export const ALGORITHMS = Object.fromEntries([sutherlandHodgman, cohenSutherland, liangBarsky, weilerAtherton].map(a => [a.name, a]));

// The pairs shown side by side (?beside): two algorithms that clip the same
// input, each of whose modules gives the pair's words of what each did
// differently, beside(shown), `shown` [{algorithm, cycle}, …]; polygon
// clippers each say what they return, returned(cycle). A bare ?beside
// shows an algorithm beside the other of its pair.
export const PAIRS = [[cohenSutherland.name, liangBarsky.name], [sutherlandHodgman.name, weilerAtherton.name]];

export function partnerOf(name) {
  const pair = PAIRS.find(p => p.includes(name));
  return pair ? pair.find(n => n !== name) : null;
}
export const paired = (a, b) => a !== b && PAIRS.some(p => p.includes(a) && p.includes(b));

// The algorithm of the cycle shown, or null before the program said it.
export const algorithmOf = state => (state.cycle.shape && ALGORITHMS[state.cycle.shape.algorithm]) || null;
