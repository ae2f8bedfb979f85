// The run: starts the program with the address's options, takes what it
// tells into the state, and hands it keys. The program always explains, with
// the why of each edge, for the panel; the console shows what the address's
// own options would write. The program says the cycle's shape (its
// algorithm and its pictures) with each picture and key wait.
import * as program from '../program.js';
import {argumentsOf, refusal, valueOf} from '../model/address.js';
import {forConsole, read} from '../model/protocol.js';
import {addPicture, cycleAt, followed, newCycle, take} from '../model/steps.js';
import {ended, stopped, unknownAlgorithm} from '../model/sentences.js';
import {ALGORITHMS, algorithmOf} from '../algorithms/algorithms.js';
import {stepsOf} from '../modes/modes.js';
import {newRun} from '../state.js';
import {readCases, takeLesson} from '../model/lesson_lines.js';


// Starts the program afresh with the options of the address's query search,
// on the canvas; changed() at each of its key waits, at its end and after
// what it says on its own, waited() at each of its key waits, over() when
// it has ended. A picture and its lines come before the wait that shows
// them, so that all a key brings is shown once.
export function start(state, search, canvas, {changed, waited, over}) {
  const args = argumentsOf(search);
  program.release(state.cycle.frames.map(f => f.picture));
  Object.assign(state, {run: newRun(), cycle: newCycle(), note: null});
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
  // The lines told since the program's last picture or wait, read at the
  // next into the cycle they belong to, by its shape and its algorithm: a
  // cycle begins with its first picture, and the lines before it are its.
  let pending = [], unknown = null;
  const takeLines = () => {
    const {shape} = state.cycle, algorithm = shape && ALGORITHMS[shape.algorithm];
    for (const text of pending) {
      const reading = read(text, algorithm ? shape : null, algorithm);
      if (forConsole(args, reading)) told.push(text);
      if (shape && !algorithm) continue; // lines the page cannot read, of an algorithm it does not show
      if (reading.kind === 'lesson') state.cycle.lesson = takeLesson(state.cycle.lesson, text);
      else if (reading.kind === 'output') state.run.output += text + '\n';
      else take(state.cycle, reading);
    }
    pending = [];
  };
  // The cycle of a picture: at the cycle's first, a new one, of the shape
  // its wait says; the address's step within it.
  const begin = wait => {
    const cycle = cycleAt(state.cycle, wait);
    if (cycle === state.cycle) return;
    program.release(state.cycle.frames.map(f => f.picture));
    state.cycle = cycle;
    Object.assign(state.view, {at: 0, following: true});
    if (!ALGORITHMS[wait.algorithm] && unknown !== wait.algorithm) state.run.errors += unknownAlgorithm((unknown = wait.algorithm)) + '\n';
    if (state.view.aim) state.view.aim = within(state.view.aim, wait.pictures.length);
  };
  program.start(['--explain=why', ...args], canvas, {
    onPicture: picture => {
      begin(picture.wait);
      takeLines();
      if (!algorithmOf(state)) return;
      const {run, view} = state;
      const message = picture.texts.reduce((low, t) => (!low || t.y > low.y ? t : low), null);
      if (!state.cases) state.cases = readCases(program.caseList() || '');
      const last = stepsOf(state).length - 1;
      addPicture(state.cycle, {picture, message: message ? message.text : '', number: ++run.pictures});
      Object.assign(view, followed(view, last, stepsOf(state).length));
      if (view.aim) aimAt(state);
    },
    onLine: text => pending.push(text),
    onError: text => {
      takeLines();
      tell();
      console.warn(text);
      state.run.errors += text + '\n';
      changed();
    },
    // A wait shows what the program waits for; its end, once it took a
    // key, shows nothing new until the picture the key brings. On the way
    // to the step the address asks for, a wait is answered with Enter.
    onWait: wait => {
      if (wait) takeLines();
      tell();
      state.run.wait = wait;
      if (!wait) return;
      state.run.answering = false;
      state.run.window = wait.window;
      state.run.seed = wait.seed;
      const {aim} = state.view;
      if (aim && algorithmOf(state) && state.cycle.frames.length < aim.frame + 1 + (aim.edge ? 1 : 0)) {
        program.press('Enter');
        return;
      }
      waited();
      changed();
    },
    onEnd: status => {
      takeLines();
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
  });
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

// A key for the program, by its KeyboardEvent.key name, pressed at `when`.
export function press(state, name, when) {
  if (state.run.ended !== null) return;
  state.run.keyAt = when;
  state.run.answering = true;
  program.press(name);
}
