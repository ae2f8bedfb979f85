// Predicting's actions: an answer to the question shown, judged by the
// program's decision and scored, the cycle's score kept in the browser's
// learning curve; the curve reset; another cycle; and their wiring.
import {answersOf, judge, newAnswers, questionOf, score} from '../model/questions.js';
import {algorithmOf} from '../algorithms/algorithms.js';
import {scored} from '../model/curve.js';
import {has} from '../model/address.js';
import {stepShown} from '../modes/modes.js';
import {openQuestion} from '../modes/predict.js';
import {classAnswers} from '../classroom/asked.js';
import {keepCurve} from './curve.js';
import {press} from './run.js';
import {go, stopPlaying} from './playback.js';
import {els} from '../elements.js';

// The question shown answered with `given`: one of its answers for a
// choice, a number, or bits as text, unless the class is answering it.
// Returns whether it was taken.
export function answer(state, given) {
  const step = stepShown(state);
  if (!state.view.predict || !openQuestion(step, state) || classAnswers(state)) return false;
  const {asking} = algorithmOf(state), judged = judge(step, given);
  if (!judged) return false;
  const before = answersOf(state.answers, state.cycle);
  const fresh = !Object.keys(before).length;
  state.answers = {...newAnswers(state.cycle), given: {...before, [questionOf(step)]: judged}};
  state.curve = scored(state.curve, score(Object.values(state.answers.given), asking), fresh);
  keepCurve(state);
  return true;
}

// Keys 1 to 9 at a choice asked about: its answers in order.
export function answerKey(state, key) {
  const step = stepShown(state), q = step && step.ask;
  if (!/^[1-9]$/.test(key) || !q || q.kind !== 'choice') return false;
  const a = q.answers[Number(key) - 1];
  return !!a && answer(state, a.value);
}

export function resetCurve(state) {
  state.curve = [];
  keepCurve(state);
}

// Another polygon: where the address names what the cycle clips
// (?polygon=, ?segments=, ?case=), the address without it, whose cycles
// clip random ones; otherwise the program's next cycle, its waits of this
// one answered with Enter.
export function another(state, search) {
  stopPlaying(state);
  if (['polygon', 'segments', 'case'].some(name => has(search, name))) {
    return {open: {polygon: null, segments: null, case: null, step: null, edge: null, seed: null}};
  }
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
  // Bits typed into their field, 0 and 1 alone, Enter giving them; or each
  // bit's button tapped, Answer giving the bits the buttons show.
  ask.bitsField.addEventListener('keydown', e => {
    if (e.key !== 'Enter') return;
    e.preventDefault();
    done(answer(state, ask.bitsField.value));
  });
  ask.bitsField.addEventListener('input', () => {
    ask.bitsField.value = ask.bitsField.value.replace(/[^01]/g, '');
    show();
  });
  on(ask.bitsAnswer, 'click', () => answer(state, ask.bitsField.value.padEnd(ask.bitButtons.children.length, '0')));
  ask.bitButtons.addEventListener('click', e => {
    const b = e.target.closest('button');
    if (!b) return;
    const k = Number(b.dataset.bit), bits = ask.bitsField.value.padEnd(ask.bitButtons.children.length, '0').split('');
    bits[k] = bits[k] === '1' ? '0' : '1';
    ask.bitsField.value = bits.join('');
    show();
  });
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
