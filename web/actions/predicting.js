// Predicting's actions: an answer to the question shown, judged by the
// program's decision and scored, the polygon's score kept in the browser's
// learning curve; the curve read and reset; another polygon; and their
// wiring.
import {answersOf, judge, newAnswers, questionOf, score} from '../model/questions.js';
import {algorithmOf} from '../algorithms/algorithms.js';
import {STORE, decode, encode, scored} from '../model/curve.js';
import {has} from '../model/address.js';
import {stepShown} from '../modes/modes.js';
import {openQuestion} from '../modes/predict.js';
import {press} from './run.js';
import {go, stopPlaying} from './playback.js';
import {els} from '../elements.js';

// The browser's storage, or null where it has none or refuses it (a
// private window, a page from disk in some browsers).
function storage() {
  try {
    return window.localStorage;
  } catch (e) {
    return null;
  }
}

export function readCurve(state) {
  const s = storage();
  state.curve = decode(s ? s.getItem(STORE) : null);
}

function keep(state) {
  const s = storage();
  try {
    if (s) s.setItem(STORE, encode(state.curve));
  } catch (e) { /* full or refused: the curve lasts for this visit */ }
}

// The question shown answered with `given`: one of its algorithm's answers
// for an edge, a number for a pass. Returns whether it was taken.
export function answer(state, given) {
  const step = stepShown(state);
  if (!state.view.predict || !openQuestion(step, state)) return false;
  const {asking} = algorithmOf(state), judged = judge(step, state.cycle, given, asking);
  if (!judged) return false;
  const before = answersOf(state.answers, state.cycle);
  const fresh = !Object.keys(before).length;
  state.answers = {...newAnswers(state.cycle), given: {...before, [questionOf(step)]: judged}};
  state.curve = scored(state.curve, score(Object.values(state.answers.given), asking), fresh);
  keep(state);
  return true;
}

// Keys 1 to 9 at an edge asked about: its answers in order.
export function answerKey(state, key) {
  const step = stepShown(state);
  if (!/^[1-9]$/.test(key) || !step || !step.edge) return false;
  const a = algorithmOf(state).asking.ANSWERS[Number(key) - 1];
  return !!a && answer(state, a.value);
}

export function resetCurve(state) {
  state.curve = [];
  keep(state);
}

// Another polygon: where the address names the polygon (?polygon=, ?case=),
// the address without it, whose cycles clip random ones; otherwise the
// program's next cycle, its waits of this one answered with Enter.
export function another(state, search) {
  stopPlaying(state);
  if (has(search, 'polygon') || has(search, 'case')) return {open: {polygon: null, case: null, step: null, edge: null, seed: null}};
  if (state.run.ended !== null) return null;
  state.view.leaving = state.cycle;
  if (state.run.wait) press(state, 'Enter', performance.now());
  return null;
}

// Wires predicting's answers, the number field and its buttons, and the way
// on, through the page's own on(element, event, fn), which runs fn as the
// viewer's action and shows the state, its done(outcome), show() and fit().
export function wirePredict(state, {on, done, show, fit}) {
  const {ask} = els;
  on(ask.edge, 'click', e => e.target.closest('button') && answer(state, e.target.closest('button').dataset.answer));
  const counted = () => answer(state, ask.number.value.trim() === '' ? NaN : Number(ask.number.value));
  ask.number.addEventListener('keydown', e => {
    if (e.key !== 'Enter') return;
    e.preventDefault();
    done(counted());
  });
  on(ask.answer, 'click', counted);
  const stepNumber = by => () => {
    ask.number.value = String(Math.max(0, (Number(ask.number.value) || 0) + by));
    if (!state.touch) ask.number.focus({preventScroll: true});
  };
  ask.less.addEventListener('click', stepNumber(-1));
  ask.more.addEventListener('click', stepNumber(1));
  on(ask.next, 'click', () => go(state, state.view.at + 1));
  on(ask.another, 'click', () => another(state, location.search));
  on(ask.reset, 'click', () => resetCurve(state));
  // The answers on a narrow page, as they come and go, change the room
  // under the picture.
  new ResizeObserver(() => {
    fit();
    show();
  }).observe(ask.box);
}
