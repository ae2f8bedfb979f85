// The page's state, one object: the run of the program, the cycle it is in,
// the view of it (the step shown, the mode, playing), the run beside it and
// the tool in use. Actions change it; the renderers read it.
import {has, valueOf} from './model/address.js';
import {newCycle} from './model/steps.js';
import {newCurve} from './model/curve.js';

// The run as a new start of the program finds it.
export const newRun = () => ({
  pictures: 0,        // pictures the program has shown since it started
  shown: 0,           // of them, those the page has shown
  ended: null,        // its exit status once it has ended
  firstPicture: null, // milliseconds from the navigation to the first picture
  keyToPicture: [],   // milliseconds from a key to the picture it brought, shown
  keyAt: null,        // when the last key was pressed, while no picture followed
  answering: false,   // whether a key handed to the program waits for its next wait or its end
  wait: null,         // the key wait the program is at, as it said it: {wait, last, window, seed, algorithm, pictures}
  window: null,       // the clipping window [x1, y1, x2, y2], as the program said it
  seed: null,         // the seed of the cycle's random polygon, as the program said it; null for a given one
  output: '',         // what it wrote that is not a trace line
  errors: '',         // what it wrote on standard error
  endNote: null,      // what the status line says once it has ended, as parts (model/sentences.js)
});

// Whether the program waits at the last wait of its cycle.
export const atLastWait = run => !!(run.wait && run.wait.last);

export function makeState(search) {
  const beside = has(search, 'beside');
  return {
    run: newRun(),
    cycle: newCycle(),
    // With ?beside, the run of the other algorithm of the pair, stepped with
    // the page's: {run, cycle, scaled}, as the page's own are, once started.
    partner: null,
    view: {
      at: 0,            // the step shown, in the mode's steps
      following: true,  // whether the step shown follows the program's new pictures
      intoNext: false,  // whether the next new steps are to be shown from their first
      throughLast: false, // whether the program's last wait of the cycle is to be answered with Enter
      aim: null,        // the step the address or End asks for, {frame, edge}, side by side with the partner's picture {partner}, until the programs have come to it
      playing: null,    // the timer of Play
      // Side by side, the two step by pictures together: neither edge by
      // edge nor predicting; false once the page finds nothing to show
      // beside the program's algorithm.
      beside,
      explain: has(search, 'explain') || (!beside && (has(search, 'edges') || has(search, 'predict'))),
      edges: !beside && (has(search, 'edges') || has(search, 'predict')),
      predict: !beside && has(search, 'predict'), // whether the page asks before it shows each edge and pass
      // The rule the answers of a cycle not begun are judged by, where the
      // algorithm has more than its own: 'textbook' (?predict), or 'exact'
      // (?predict=exact), the program's own.
      rule: valueOf(search, 'predict') === 'exact' ? 'exact' : 'textbook',
      leaving: null,    // the cycle whose waits are answered with Enter up to the next one
      exact: has(search, 'exact'), // whether the panel shows the exact numbers
      pieces: has(search, 'pieces'),       // whether the true pieces are shaded
      challenge: has(search, 'challenge'), // whether the polygon answers the challenge
      case: valueOf(search, 'case'),       // the named case shown, or null
      full: false,      // whether the picture is in full screen
    },
    // The tool of the pointer: null, or {name: 'draw', corners, hover} or
    // {name: 'drag', what, index, to, corners}; touch: the last pointer was a finger.
    tool: null,
    touch: false,
    grabbable: false,   // whether the pointer is over a corner that dragging takes
    // Check my answer: the student's lines, the rule, and the module's last
    // verdict (model/verdict.js) with the input it answered.
    answer: {text: '', exact: false, verdict: null, asked: null},
    note: null,         // what the status line says for now, as parts (model/sentences.js)
    cases: null,        // the named cases, [{name, about}], once the program has said them
    // The picture of the step shown as the program's module scales it for the
    // view's canvas (actions/view_picture.js): {frame, w, h, strip}, strip
    // the part of it that differs from the view's last picture in the
    // module's room now, {image, x, y}, or null once all are drawn.
    scaled: null,
    answers: null,      // the answers given of the cycle predicted (model/questions.js)
    // What leaving the cycle predicted asks first while its questions are
    // open: null, 'off' (predicting turned off) or 'another' (another cycle).
    confirming: null,
    curve: newCurve(),  // the cycles predicted whose questions were all answered (model/curve.js)
    curveStore: null,   // the name the browser keeps the curve under, the algorithm's, once it is known
    // In a room of clipdemo --serve, the room as the server told it
    // (classroom/room.js), with the teacher's `sent`, the follow address
    // sent last, `asked`, {question, cycle}, the Predict question this page
    // asked the class and the cycle it asked it in, and `large`, whether the
    // QR code fills the screen; a student's `mine`, {run, given}, its
    // answers revealed in the run followed, by question, and `mistyped`,
    // whether what it typed last in the round is no answer.
    classroom: null,
  };
}
