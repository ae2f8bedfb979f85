// The classroom's actions: the page in a room (clipdemo --serve) joins it,
// the teacher's page sends where it is as it changes, asks the class the
// Predict question shown, reveals its spread and right answer, asks it
// again and downloads the results; a student's page follows the teacher's,
// step by step and with the teacher's answers, and answers the question
// asked. What the server tells is taken into state.classroom (room.js).
import {
  againMessage, answered, answering, answerMessage, askMessage, classQuestion, followMessage, givenOf, hello, newRoom,
  resultsMessage, revealMessage, rightOf, roomOf, take, typedAnswer,
} from './room.js';
import {answersAt, followAddress, modesOf, picturesFor, placeIn, readFollow, runOf, sameRun} from './follow.js';
import {askedQuestion, askingSteps, atAsked, questionShown} from './asked.js';
import {connect} from './connection.js';
import {answersOf, judge, newAnswers} from '../model/questions.js';
import {complete} from '../model/steps.js';
import {changed, has, valueOf} from '../model/address.js';
import {stepsOf} from '../modes/modes.js';
import {answersHere, asksHere, ruleOf} from '../modes/predict.js';
import {answer} from '../actions/predicting.js';
import {setMode, stopPlaying} from '../actions/playback.js';
import {press} from '../actions/run.js';
import {download} from '../exports/download.js';
import {els} from '../elements.js';

let link = null;  // the room's socket, once the page is in a room

const send = message => !!link && link.send(message);

// The browser's storage of this origin, kept for good (local) or for the
// tab (session), or null where it refuses it.
function storage(kind) {
  try {
    return window[kind];
  } catch (e) {
    return null;
  }
}
function keep(kind, name, value) {
  try {
    const s = storage(kind);
    if (s && value) s.setItem(name, value);
  } catch (e) { /* full or refused: it lasts for this visit */ }
}
const kept = (kind, name) => {
  const s = storage(kind);
  return s ? s.getItem(name) : null;
};

// A student's id is kept by the browser for the room; the teacher's key
// for the tab, so that the page stays the teacher's through its loads of
// another address (a case, a polygon drawn), which keep no fragment, and
// the address bar, which the class may see, never shows it.
const ID = code => `clipdemo.classroom.${code.toUpperCase()}`;
const KEY = code => `clipdemo.classroom.${code.toUpperCase()}.key`;

// The teacher's page shown: where it is, sent to the students when it has
// changed since it was last sent. While predicting asks, the question of
// the step shown and the answers given so far go with the address; a cycle
// it asks nothing of (shown before predicting was turned on, or its
// questions ended) is stepped edge by edge, and so are the students'.
export function teacherShown(state) {
  const room = state.classroom;
  if (!room || !room.teacher || state.view.aim || state.run.ended !== null || !stepsOf(state).length) return;
  const asks = asksHere(state), q = questionShown(state);
  const given = asks ? Object.values(answersOf(state.answers, state.cycle)).map(j => j.given) : [];
  const search = state.view.predict && !asks ? changed('', location.search, {predict: null, edges: true}) : location.search;
  const address = followAddress(search, q ? q.name : null, given);
  if (address === null || address === room.sent) return;
  if (send(followMessage(room, address))) room.sent = address;
}

// Ask the class the question shown, unless it is the room's already
// (Ask again asks it again).
export function askClass(state) {
  const q = questionShown(state), asked = classQuestion(q);
  if (asked && !atAsked(state) && send(askMessage(state.classroom, asked))) state.classroom.asked = {question: q, cycle: state.cycle};
}

// Reveal: the round closed with the program's answer, which the teacher's
// page gives once the server has told it revealed (revealed(), where it
// shows that question still open), so that the picture and its caption
// show the decision and its reason to everyone.
export function reveal(state) {
  const room = state.classroom, q = askedQuestion(state);
  if (q && answering(room)) send(revealMessage(room, rightOf(q)));
}
function revealed(state) {
  const q = askedQuestion(state);
  if (q && atAsked(state)) answer(state, q.right);
}

export const askAgain = state => send(againMessage(state.classroom));
export const askResults = state => send(resultsMessage(state.classroom));

// A student's answer in the protocol's numbers (a choice's index or a
// number), sent while the round is open; whether it was.
export function studentAnswer(state, given) {
  const room = state.classroom;
  if (!room || room.teacher || !answering(room)) return false;
  const q = room.question, fits = q.kind === 'choice' ? given >= 0 && given < q.choices : given >= 0 && given <= 9999;
  if (!Number.isInteger(given) || !fits || !send(answerMessage(room, given))) return false;
  state.classroom = answered(room, given);
  return true;
}

// A student's key: 1 to 9 a choice of the question asked. Every other key
// does nothing on a student's page.
export function studentKey(state, key) {
  return /^[1-9]$/.test(key) && studentAnswer(state, Number(key) - 1);
}

// Whether this page follows another: a student's, which nothing on it steers.
export const follows = state => !!state.classroom && !state.classroom.teacher;

// A student's own answers in the run followed (runOf, follow.js), by
// question, once revealed: those its page shows as its own.
function keepMine(room, m) {
  const round = room.question && room.question.rounds.find(r => r.round === m.round), run = runOf(readFollow(room.follow || '').search);
  const yours = round && round.revealed ? round.revealed.yours ?? round.yours : null;
  const mine = room.mine && room.mine.run === run ? room.mine : {run, given: {}};
  if (yours !== null) room.mine = {...mine, given: {...mine.given, [m.question]: yours}};
}

// A student's page where the teacher's is: the answers of the cycle as the
// teacher gave them, but the student's own where they answered the class
// (each judged by the program's answers, as predicting judges them; the
// learning curve left alone), the step the teacher shows, and, while the
// program has not come to it, the program answered with Enter. Called at
// each of the program's key waits and when the teacher moves.
export function follow(state) {
  const room = state.classroom;
  if (!follows(state) || !room.follow) return;
  const {place, given} = readFollow(room.follow), {view, run, cycle} = state;
  const mine = room.mine && room.mine.run === runOf(location.search) ? room.mine.given : {};
  const judged = {};
  for (const [step, value] of answersAt(askingSteps(state), given)) {
    const name = step.ask.name, j = judge(step, name in mine ? givenOf(step.ask, mine[name]) : value);
    if (!j) break;
    judged[name] = j;
  }
  const before = answersOf(state.answers, cycle);
  if (JSON.stringify(before) !== JSON.stringify(judged)) state.answers = {...(answersHere(state) || newAnswers(cycle, ruleOf(state))), given: judged};
  const at = placeIn(stepsOf(state), place);
  if (at >= 0) Object.assign(view, {at, following: false});
  else if (run.wait && !run.answering && !view.aim && !complete(cycle) && cycle.frames.length < picturesFor(place)) {
    press(state, 'Enter', performance.now());
  }
}

// A follow address told: the address the page's own, its modes the view's,
// the program started again where it makes another run, its case and
// challenge the view's too (loaded again where it is another layout, side
// by side or not).
function followed(state, restart) {
  const {search} = readFollow(state.classroom.follow), here = location.pathname;
  if (has(search, 'beside') !== has(location.search, 'beside')) return location.replace(here + search);
  const again = !sameRun(search, location.search);
  if (search !== location.search) history.replaceState(null, '', here + search);
  const {pieces, exact, rule, ...modes} = modesOf(search);
  stopPlaying(state);
  setMode(state, modes);
  Object.assign(state.view, {pieces, exact, rule});
  if (!again) return follow(state);
  Object.assign(state.view, {case: valueOf(search, 'case'), challenge: has(search, 'challenge')});
  restart();
}

// The page in the room its address names, if any: the room joined, its
// socket opened, each message taken and the page shown after it.
// restart() starts the program again from the page's address; show()
// shows the state.
export function joinRoom(state, {restart, show}) {
  const where = roomOf(location.pathname, location.hash);
  if (!where) return;
  if (where.key) {
    keep('sessionStorage', KEY(where.code), where.key);
    history.replaceState(null, '', location.pathname + location.search);
  }
  const key = where.key || kept('sessionStorage', KEY(where.code));
  state.classroom = {...newRoom({...where, key}, kept('localStorage', ID(where.code))), sent: null, asked: null, mine: null, mistyped: false};
  els.body.classList.add(state.classroom.teacher ? 'teacher' : 'student');
  link = connect(where.code, {
    hello: () => hello(state.classroom),
    message: m => {
      state.classroom = take(state.classroom, m);
      if (m.type === 'asked') state.classroom.mistyped = false;
      if (m.type === 'welcome') {
        if (!state.classroom.teacher) keep('localStorage', ID(where.code), state.classroom.student);
        state.classroom.sent = null;
        teacherShown(state);
      }
      if (m.type === 'revealed' && follows(state)) {
        keepMine(state.classroom, m);
        follow(state);
      }
      if (m.type === 'revealed' && state.classroom.teacher) revealed(state);
      if (m.type === 'follow' && follows(state)) followed(state, restart);
      if (m.type === 'results' && state.classroom.teacher && typeof m.csv === 'string') {
        download(new Blob([m.csv], {type: 'text/csv'}), `classroom-${where.code.toUpperCase()}.csv`);
      }
      show();
    },
    lost: how => {
      state.classroom = {...state.classroom, link: how};
      show();
    },
  });
}

// Wires the room panel's buttons and a student's answers, through the
// page's own on(element, event, fn), which runs fn as the viewer's action
// and shows the state, and its done(outcome).
export function wireRoom(state, {on, done}) {
  const {room: r, class: c} = els;
  on(r.ask, 'click', () => askClass(state));
  on(r.reveal, 'click', () => reveal(state));
  on(r.again, 'click', () => askAgain(state));
  on(r.results, 'click', () => askResults(state));
  on(r.large, 'click', () => { state.classroom.large = !state.classroom.large; });
  on(c.choices, 'click', e => {
    const b = e.target.closest('button');
    return !!b && studentAnswer(state, Number(b.dataset.answer));
  });
  const typed = () => {
    const given = typedAnswer(askedQuestion(state), c.number.value);
    state.classroom.mistyped = given === null;
    return given !== null && studentAnswer(state, given);
  };
  on(c.answer, 'click', typed);
  c.number.addEventListener('keydown', e => {
    if (e.key !== 'Enter') return;
    e.preventDefault();
    done(typed());
  });
}
