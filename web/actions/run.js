// The run: starts the program with the address's options, takes what it
// tells into the state, and hands it keys; with ?beside, a second run of the
// same options by the other algorithm of the pair, taken into the state's
// partner and handed the same keys. The program always explains, with the
// why of each edge, for the panel; the console shows what the address's
// own options would write of the page's run. The program says the cycle's
// shape (its algorithm and its pictures) with each picture and key wait.
import * as program from '../program.js';
import {argumentsOf, refusal, valueOf} from '../model/address.js';
import {besideOf, givesInput, withAlgorithm} from '../model/beside.js';
import {forConsole, read} from '../model/protocol.js';
import {addPicture, cycleAt, followed, newCycle, take} from '../model/steps.js';
import {ended, notStarted, nothingBeside, stopped, unknownAlgorithm, unpaired} from '../model/sentences.js';
import {ALGORITHMS, PAIRS, algorithmOf, partnerOf, paired} from '../algorithms/algorithms.js';
import {stepsOf} from '../modes/modes.js';
import {newRun} from '../state.js';
import {readCases, takeLesson} from '../model/lesson_lines.js';
import {readCurve} from './curve.js';

// What a run tells, taken into `side` ({run, cycle}): the lines told since
// its last picture or wait, read at the next into the cycle they belong to,
// by its shape and its algorithm: a cycle begins with its first picture,
// and the lines before it are its. heard(reading, text) hears each line
// read; begun(wait) each cycle begun.
function taking(side, {heard = () => {}, begun = () => {}} = {}) {
  let pending = [];
  return {
    line: text => pending.push(text),
    lines() {
      const {shape} = side.cycle, algorithm = shape && ALGORITHMS[shape.algorithm];
      for (const text of pending) {
        const reading = read(text, algorithm ? shape : null, algorithm);
        heard(reading, text);
        if (shape && !algorithm) continue; // lines the page cannot read, of an algorithm it does not show
        if (reading.kind === 'lesson') side.cycle.lesson = takeLesson(side.cycle.lesson, text);
        else if (reading.kind === 'output') side.run.output += text + '\n';
        else take(side.cycle, reading);
      }
      pending = [];
    },
    // The cycle of a picture: at the cycle's first, a new one, of the shape
    // its wait says.
    begin(wait) {
      const cycle = cycleAt(side.cycle, wait);
      if (cycle === side.cycle) return;
      program.release(side.cycle.frames.map(f => f.picture));
      side.cycle = cycle;
      begun(wait);
    },
    // The picture, once its lines are in: false for one of an algorithm the
    // page does not show.
    picture(picture) {
      if (!algorithmOf(side)) return false;
      const message = picture.texts.reduce((low, t) => (!low || t.y > low.y ? t : low), null);
      addPicture(side.cycle, {picture, message: message ? message.text : '', number: ++side.run.pictures});
      return true;
    },
  };
}

// Starts the program afresh with the options of the address's query search,
// on the canvas, and with ?beside its partner on the partner's canvas;
// changed() at each of their key waits, once both have come to theirs
// after a key, at their end and after what they say on their own, waited() at each of the page's run's key waits, over()
// when it has ended, reseeded(seed) when ?beside asks for a cycle the
// program chose (no seed, polygon, segments or case), for both to start
// again with its seed. A picture and its lines come before the wait that
// shows them, so that all a key brings is shown once.
export function start(state, search, canvas, partnerCanvas, {changed, waited, over, reseeded}) {
  const beside = besideOf(search), args = beside && beside.names ? withAlgorithm(argumentsOf(search), beside.names[0]) : argumentsOf(search);
  program.release(state.cycle.frames.map(f => f.picture));
  if (state.partner) program.release(state.partner.cycle.frames.map(f => f.picture));
  program.stop('beside');
  Object.assign(state, {run: newRun(), cycle: newCycle(), note: null, partner: null});
  Object.assign(state.view, {at: 0, following: true, intoNext: false, aim: aimOf(state.view, search)});
  const refused = refusal(search);
  if (refused) {
    Object.assign(state.run, {ended: 2, errors: `clipdemo: ${refused}\n`, endNote: ended(2, 0)});
    over();
    changed();
    return;
  }
  // The console's lines, logged together at the program's next wait, end
  // or error: one message a key costs the browser far less than one a line.
  let told = [];
  const tell = () => {
    if (told.length) console.log(told.join('\n'));
    told = [];
  };
  let unknown = null;
  const side = taking(state, {
    heard: (reading, text) => forConsole(args, reading) && told.push(text),
    // A cycle begun: the view at its first step, the address's step within
    // it; with ?beside, the partner started once the algorithm is known.
    begun: wait => {
      Object.assign(state.view, {at: 0, following: true});
      const algorithm = ALGORITHMS[wait.algorithm];
      if (algorithm) readCurve(state, algorithm.asking.STORE);
      else if (unknown !== wait.algorithm) state.run.errors += unknownAlgorithm((unknown = wait.algorithm)) + '\n';
      if (state.view.aim) state.view.aim = within(state.view.aim, wait.pictures.length);
      if (!beside || state.partner || !algorithm) return;
      const name = beside.names ? beside.names[1] : partnerOf(wait.algorithm);
      // Nothing to show beside: said, and the page shows the one alone.
      const none = beside.bad !== null || (beside.names && !paired(...beside.names)) ? unpaired(beside.bad ?? beside.names.join(','), PAIRS)
        : !name ? nothingBeside(algorithm.title, PAIRS) : null;
      if (none) {
        state.run.errors += none + '\n';
        state.view.beside = false;
      } else if (!givesInput(search) && wait.seed !== null) {
        reseeded(wait.seed);
      } else {
        startPartner(state, withAlgorithm(args, name), partnerCanvas, changed);
      }
    },
  });
  program.start(['--explain=why', ...args], canvas, {
    onPicture: picture => {
      side.begin(picture.wait);
      side.lines();
      const {view} = state, last = stepsOf(state).length - 1;
      if (!side.picture(picture)) return;
      if (!state.cases) state.cases = readCases(program.caseList() || '');
      Object.assign(view, followed(view, last, stepsOf(state).length));
      if (view.aim) aimAt(state);
    },
    onLine: side.line,
    onError: text => {
      side.lines();
      tell();
      console.warn(text);
      state.run.errors += text + '\n';
      changed();
    },
    // A wait shows what the program waits for; its end, once it took a
    // key, shows nothing new until the picture the key brings. On the way
    // to the step the address asks for, a wait is answered with Enter.
    onWait: wait => {
      if (wait) side.lines();
      tell();
      state.run.wait = wait;
      if (!wait) return;
      state.run.answering = false;
      state.run.window = wait.window;
      state.run.seed = wait.seed;
      const {aim} = state.view;
      if (aim && algorithmOf(state) && state.cycle.frames.length < aim.frame + 1 + (aim.edge ? 1 : 0)) {
        pressed(state, 'Enter');
        return;
      }
      waited();
      if (!answering(state.partner)) changed();
    },
    onEnd: status => {
      side.lines();
      tell();
      Object.assign(state.run, {ended: status, wait: null, answering: false});
      state.run.endNote = ended(status, state.run.pictures);
      over();
      changed();
    },
    onAbort: what => {
      tell();
      state.note = stopped(what);
      state.run.answering = false;
      changed();
    },
    onNoStart: what => {
      state.note = notStarted(what);
      changed();
    },
  });
}

// The partner's run beside the page's: the same options but the algorithm,
// its pictures, lines, waits and end taken into state.partner; changed()
// at each.
function startPartner(state, args, canvas, changed) {
  const partner = (state.partner = {run: newRun(), cycle: newCycle(), scaled: null});
  const side = taking(partner);
  program.start(['--explain=why', ...args], canvas, {
    onPicture: picture => {
      side.begin(picture.wait);
      side.lines();
      side.picture(picture);
    },
    onLine: side.line,
    onError: text => {
      partner.run.errors += text + '\n';
      changed();
    },
    onWait: wait => {
      if (wait) side.lines();
      partner.run.wait = wait;
      if (!wait) return;
      Object.assign(partner.run, {window: wait.window, seed: wait.seed, answering: false});
      if (!answering(state)) changed();
    },
    onEnd: status => {
      side.lines();
      Object.assign(partner.run, {ended: status, wait: null, answering: false});
      changed();
    },
    onAbort: what => {
      partner.run.errors += `${stopped(what).join('')}\n`;
      partner.run.answering = false;
      changed();
    },
  }, 'beside');
}

// The step the address asks for: ?step=N, the program answered up to its
// picture N of the first cycle; with &edge=J, edge by edge, on to the
// picture after the pass whose edge J it is, which the view shows. null
// for none.
function aimOf(view, search) {
  const step = Number(valueOf(search, 'step')), edge = Number(valueOf(search, 'edge'));
  if (!Number.isInteger(step) || step < 1) return null;
  return {frame: step - 1, edge: view.edges && Number.isInteger(edge) && edge > 0 ? edge : null};
}

// The aim within a cycle of `count` pictures: at most its last, which no
// pass follows.
function within({frame, edge}, count) {
  return frame >= count - 1 ? {frame: count - 1, edge: null} : {frame, edge};
}

// The view at the step the address asked for once its picture has come: the
// edge asked for, or where the pass has no such edge, the picture after it;
// where a mode asks first, its question that none of them lies past.
function aimAt(state) {
  const {view, cycle} = state, {frame, edge} = view.aim, all = stepsOf(state);
  if (cycle.frames.length < frame + 1 + (edge ? 1 : 0)) return;
  let at = all.findIndex(s => s.frame === frame && (edge ? s.edge && s.edge.j === edge : !s.edge));
  if (at < 0) at = all.findIndex(s => s.frame === frame + 1 && !s.edge);
  if (at < 0) at = all.length - 1;
  Object.assign(view, {at, following: at === all.length - 1, aim: null});
}

// The page shows what the program told up to now: the time to its first
// picture, and from a key to the picture it brought.
export function picturesShown(state, now) {
  const {run} = state;
  if (run.shown === run.pictures) return;
  if (!run.shown) run.firstPicture = now;
  else if (run.keyAt !== null) run.keyToPicture.push(now - run.keyAt);
  run.keyAt = null;
  run.shown = run.pictures;
}

// Whether a run, the page's or the partner's ({run}), has a key it has not
// yet answered with its next wait or its end.
const answering = side => !!side && side.run.answering;

// A key for the program, and for the partner beside it.
function pressed(state, name) {
  program.press(name);
  if (!state.partner || state.partner.run.ended !== null) return;
  state.partner.run.answering = true;
  program.press(name, 'beside');
}

// A key for the program, by its KeyboardEvent.key name, pressed at `when`.
export function press(state, name, when) {
  if (state.run.ended !== null) return;
  state.run.keyAt = when;
  state.run.answering = true;
  pressed(state, name);
}
