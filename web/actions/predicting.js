// Predicting's actions: an answer to the question shown, judged by the
// program's fields by the rule of the cycle and scored; a cycle whose
// questions are all answered kept in the browser's learning curve, once;
// predicting turned on and off, and another cycle, each asking first where
// leaving would end open questions; the curve reset and saved as CSV; and
// their wiring.
import {answersOf, judge, newAnswers, questionOf, score} from '../model/questions.js';
import {algorithmOf} from '../algorithms/algorithms.js';
import {csv, leftUnfinished, newCurve, recorded} from '../model/curve.js';
import {cycleName} from '../model/sentences.js';
import {has} from '../model/address.js';
import {stepShown, stepsOf} from '../modes/modes.js';
import {answersHere, begun, finished, openQuestion, ruleOf} from '../modes/predict.js';
import {keepCurve} from './curve.js';
import {press} from './run.js';
import {go, setMode, stopPlaying} from './playback.js';
import {download} from '../exports/download.js';
import {els} from '../elements.js';

// The cycle shown's answers, made when its first comes.
function answersOfCycle(state) {
  return answersHere(state) || newAnswers(state.cycle, ruleOf(state));
}

// The cycle shown, its questions all answered, in the learning curve:
// once, and only where the curve has no score of the same input yet.
export function recordFinished(state) {
  const answers = answersHere(state), algorithm = algorithmOf(state);
  if (!answers || answers.recorded || !finished(state)) return;
  const {asking} = algorithm, input = algorithm.clipperInput(state.run.window, state.cycle);
  const before = state.curve;
  state.curve = recorded(state.curve, {
    what: cycleName(state.run.seed, state.view.case, asking.OWN), key: input ? input.text : state.cycle.lines.join('\n'),
    date: new Date().toISOString(), rule: asking.RULES ? ruleOf(state) : null,
  }, score(Object.values(answers.given), asking));
  answers.recorded = state.curve === before ? 'before' : 'now';
  keepCurve(state);
}

// The question shown answered with `given`: one of its answers for a
// choice, a number, or bits as text. Returns whether it was taken.
export function answer(state, given) {
  const step = stepShown(state);
  if (!state.view.predict || !openQuestion(step, state)) return false;
  const judged = judge(step, given);
  if (!judged) return false;
  const answers = answersOfCycle(state);
  state.answers = {...answers, given: {...answersOf(answers, state.cycle), [questionOf(step)]: judged}};
  state.confirming = null;
  recordFinished(state);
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
  state.curve = newCurve();
  keepCurve(state);
}

// The curve as a CSV file for a teacher.
export function saveCurve(state) {
  const algorithm = algorithmOf(state);
  if (!algorithm || !state.curve.cycles.length) return;
  const {asking} = algorithm;
  download(new Blob([csv(state.curve, algorithm.name, asking.CATEGORIES, asking.CATEGORY_NAMES)], {type: 'text/csv'}),
           `clipdemo-answers-${algorithm.name}.csv`);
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

// Predicting off: the step shown stays as it is (`shown`, the one asked at
// where its questions end with it), the decision of the edge asked about at
// most, never a picture the question kept back (a pass's result before its
// count was answered).
function predictOff(state, shown = stepShown(state)) {
  const before = stepsOf(state);
  setMode(state, {predict: false});
  const all = stepsOf(state), at = shown ? all.findIndex(s => s.frame === shown.frame && s.edge === shown.edge) : -1;
  state.view.at = at >= 0 ? at : Math.min(state.view.at, before.length - 1);
  state.view.following = state.view.at === all.length - 1;
}

// The check box of predicting. Turned on in a cycle already shown past its
// first picture, it asks from the next cycle; turned off where answers
// were given and questions are open, it asks first (state.confirming).
export function setPredict(state, on) {
  if (!on && begun(state)) {
    state.confirming = 'off';
    return;
  }
  state.confirming = null;
  if (!on) return predictOff(state);
  setMode(state, {predict: true});
  if (!answersHere(state) && state.cycle.frames.length > 1) state.answers = {...newAnswers(state.cycle, ruleOf(state)), ended: 'seen'};
}

// A mode's check box: one that would turn predicting off with it turns it
// off first, as its own does, asking first as that does.
export function changeMode(state, changes) {
  if (state.view.predict && (changes.explain === false || changes.edges === false)) {
    setPredict(state, false);
    if (state.view.predict) return;
  }
  setMode(state, changes);
}

// Another cycle, asking first where answers were given and questions are open.
export function anotherAsked(state, search) {
  if (begun(state)) {
    state.confirming = 'another';
    return null;
  }
  state.confirming = null;
  return another(state, search);
}

// The answer to what leaving asked: yes ends the cycle's questions, its
// score left unfinished, and does what was asked; no keeps them.
export function leave(state, yes, search) {
  const asked = state.confirming, shown = stepShown(state);
  state.confirming = null;
  if (!yes || !asked || !begun(state)) return null;
  state.answers = {...answersHere(state), ended: 'left'};
  state.curve = leftUnfinished(state.curve);
  keepCurve(state);
  if (asked === 'off') return predictOff(state, shown);
  return another(state, search);
}

// The rule the next cycle's answers are judged by.
export function setRule(state, rule) {
  if (!answersHere(state) || !Object.keys(answersHere(state).given).length) state.view.rule = rule;
}

// Wires predicting's answers, the number field and its buttons, the way
// on, the question before leaving and the curve's buttons, through the
// page's own on(element, event, fn), which runs fn as the viewer's action
// and shows the state, its done(outcome), show() and fit(). A button that
// goes on takes no focus from a click, so that Enter and the space bar go
// on to the page's keys, not to the button again.
export function wirePredict(state, {on, done, show, fit}) {
  const {ask} = els;
  ask.box.addEventListener('mousedown', e => e.target.closest('button') && e.preventDefault());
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
  // Another polygon, by a key on the button too: the focus then goes to the
  // picture, so that the next Enter is the page's.
  on(ask.another, 'click', () => {
    if (document.activeElement === ask.another) els.view.focus({preventScroll: true});
    return anotherAsked(state, location.search);
  });
  on(ask.leaveYes, 'click', () => leave(state, true, location.search));
  on(ask.leaveNo, 'click', () => leave(state, false, location.search));
  on(ask.rule, 'change', () => setRule(state, ask.rule.value));
  on(ask.reset, 'click', () => resetCurve(state));
  on(ask.csv, 'click', () => saveCurve(state));
  // The answers on a narrow page, as they come and go, change the room
  // under the picture.
  new ResizeObserver(() => {
    fit();
    show();
  }).observe(ask.box);
}
