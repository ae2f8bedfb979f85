// The run: starts the program with the address's options, takes what it
// tells into the state, and hands it keys; with ?beside, a second run of the
// same options by the other algorithm of the pair, taken into the state's
// partner and handed the same keys. The program always explains, with the
// why of each edge, for the panel; the console shows what the address's
// own options would write of the page's run. The program says the cycle's
// shape (its algorithm and its pictures) with each picture and key wait.
import * as program from '../program.js';
import {argumentsOf, refusal, valueOf} from '../model/address.js';
import {besideOf, givesInput, takesKey, withAlgorithm} from '../model/beside.js';
import {forConsole, read} from '../model/protocol.js';
import {addPicture, cycleAt, followed, newCycle, take} from '../model/steps.js';
import {ended, notStarted, nothingBeside, stopped, unknownAlgorithm, unpaired} from '../model/sentences.js';
import {ALGORITHMS, PAIRS, algorithmOf, partnerOf, paired} from '../algorithms/algorithms.js';
import {stepsOf} from '../modes/modes.js';
import {atLastWait, newRun} from '../state.js';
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
// changed() at each of their key waits (side by side once both have come
// to theirs), at their end and after what they say on their own, waited() at each of the page's run's key waits, over()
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
      if (algorithm) readCurve(state, algorithm.asking);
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
      delivered(state);
      if (onTheWay(state)) return;
      waited();
      if (settled(state)) changed();
    },
    onEnd: status => {
      side.lines();
      tell();
      Object.assign(state.run, {ended: status, wait: null, answering: false});
      state.run.endNote = ended(status, state.run.pictures);
      delivered(state);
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
  const partner = (state.partner = {run: newRun(), cycle: newCycle(), scaled: null, keys: []});
  const side = taking(partner);
  program.start(['--explain=why', ...args], canvas, {
    // Its pictures are steps side by side too, which the view follows.
    onPicture: picture => {
      side.begin(picture.wait);
      side.lines();
      const {view} = state, last = stepsOf(state).length - 1;
      if (side.picture(picture)) Object.assign(view, followed(view, last, stepsOf(state).length));
      if (view.aim) aimAt(state);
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
      Object.assign(partner.run, {window: wait.window, seed: wait.seed});
      delivered(state);
      onTheWay(state);
      if (settled(state)) changed();
    },
    onEnd: status => {
      side.lines();
      Object.assign(partner.run, {ended: status, wait: null});
      delivered(state);
      changed();
    },
    onAbort: what => {
      partner.run.errors += `${stopped(what).join('')}\n`;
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

// Whether the page's run has yet to show the picture of the aim, and side
// by side whether the partner's has yet to show its own.
const short = ({view, cycle}) => cycle.frames.length < view.aim.frame + 1 + (view.aim.edge ? 1 : 0);
const partnerShort = ({view, partner}) =>
  view.aim.partner !== undefined && partner.run.ended === null && partner.cycle.frames.length < view.aim.partner + 1;

// On the way to the aim: whether a run has yet to come to it; if so, once
// both runs wait with no key kept for them, Enter, one key at a time, so
// that none goes past it.
function onTheWay(state) {
  const {view, partner} = state, ready = side => side.run.wait || side.run.ended !== null;
  if (!view.aim || !algorithmOf(state) || !(short(state) || (partner && partnerShort(state)))) return false;
  if (!partner || (ready(state) && ready(partner) && !partner.keys.length)) pressed(state, 'Enter');
  return true;
}

// The view at the step the aim names once its picture has come (side by
// side, both runs' pictures): the edge asked for, or where the pass has no
// such edge, the picture after it; where a mode asks first, its question
// that none of them lies past.
function aimAt(state) {
  const {view} = state, {frame, edge, partner} = view.aim, all = stepsOf(state);
  if (short(state) || partnerShort(state)) return;
  let at = all.findIndex(s => s.frame === frame && (edge ? s.edge && s.edge.j === edge : !s.edge) &&
                              (partner === undefined || s.partner === partner));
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

// A key for the program, and side by side for both runs: kept until both
// wait, then given to each that takes it (model/beside.js), one key at a
// time, so that a run at the last picture of its cycle waits there for the
// other's to come.
function pressed(state, name) {
  if (!state.partner) {
    program.press(name);
    return;
  }
  state.partner.keys.push(name);
  delivered(state);
}

// Whether side by side both runs have come to their next wait or their
// end, so that what a key brings is shown once, not at each run's wait.
const settled = ({partner, run}) => !partner || [run, partner.run].every(r => r.wait || r.ended !== null);

// The keys kept for both runs, given once both wait or have ended.
function delivered(state) {
  const {partner} = state, page = state;
  if (!partner) return;
  const ready = side => side.run.wait || side.run.ended !== null;
  while (partner.keys.length && ready(page) && ready(partner) && (page.run.ended === null || partner.run.ended === null)) {
    const name = partner.keys.shift();
    const takes = [[page, partner, 'page'], [partner, page, 'beside']]
      .filter(([side, other]) => side.run.ended === null && takesKey(name, side, other, atLastWait(side.run)));
    for (const [side, , place] of takes) {
      side.run.wait = null;
      program.press(name, place);
    }
    if (!takes.some(([side]) => side === page)) page.run.answering = false;
  }
}

// A key for the program, by its KeyboardEvent.key name, pressed at `when`.
export function press(state, name, when) {
  if (state.run.ended !== null) return;
  state.run.keyAt = when;
  state.run.answering = true;
  pressed(state, name);
}
