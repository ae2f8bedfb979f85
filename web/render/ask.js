// Renders predicting's elements: under the caption, the answers of the
// question shown, by its kind (a choice's buttons, as its algorithm gives
// them, a number field, or a field of bits with a button for each bit)
// marked once answered, the score so far and the way on, what leaving asks
// first, and the rule the answers are judged by; in the panel, the learning
// curve, a labelled bar for each cycle on an axis of its share right, and
// the right answers by kind of question. It reads the state and changes
// nothing of it.
import {els} from '../elements.js';
import {stepShown} from '../modes/modes.js';
import {answerAt, answersHere, openQuestion, ruleOf} from '../modes/predict.js';
import {answersOf, score} from '../model/questions.js';
import {totalsOf} from '../model/curve.js';
import {LEAVE, LEAVE_NO, LEAVE_YES, barLabel, curveCounted, notAsked, rightOf, runningScore} from '../model/sentences.js';
import {algorithmOf} from '../algorithms/algorithms.js';

// The question last asked, so that a new one is met once; what leaving
// asked last; the answers the choice's buttons and the bits' buttons were
// made for; the curve the bars were made for; the rules the list was made of.
let asked = null, leaving = null, madeChoices = null, madeBits = null, madeCurve = null, madeRules = null;

const make = (tag, props = {}) => Object.assign(document.createElement(tag), props);

const button = (text, data) => {
  const b = make('button', {type: 'button', textContent: text});
  Object.assign(b.dataset, data);
  return b;
};

function choiceButtons(box, q) {
  const labels = JSON.stringify(q.answers);
  if (madeChoices !== labels) {
    madeChoices = labels;
    box.replaceChildren(...q.answers.map(a => button(a.label, {answer: a.value})));
  }
  box.setAttribute('aria-label', q.group);
  return [...box.children];
}

// The bits' buttons, one a bit, each saying its bit's name and value.
function bitButtons(box, q, value) {
  if (madeBits !== q.bitNames.join()) {
    madeBits = q.bitNames.join();
    box.replaceChildren(...q.bitNames.map((name, k) => button(name, {bit: String(k)})));
  }
  box.setAttribute('aria-label', q.group);
  return [...box.children].map((b, k) => {
    const bit = value[k] === '1' ? '1' : '0';
    b.textContent = `${q.bitNames[k]} ${bit}`;
    b.setAttribute('aria-pressed', String(bit === '1'));
    return b;
  });
}

// The curve: a row for each cycle, oldest first, its label and a bar of
// its share right; the list scrolled to the newest. Under it the right
// answers by kind over all of them.
function drawCurve(curve, asking) {
  if (madeCurve === curve) return;
  madeCurve = curve;
  const {ask} = els;
  ask.curve.replaceChildren(...curve.cycles.map(c => {
    const share = 100 * c.right / c.of, bar = make('span', {className: 'bar'});
    bar.append(make('span', {className: 'share'}));
    bar.firstChild.style.width = `${share}%`;
    bar.setAttribute('aria-hidden', 'true');
    const li = make('li', {title: c.rule ? `by the ${c.rule} rule` : ''});
    li.append(make('span', {className: 'label', textContent: barLabel(c)}), bar);
    return li;
  }));
  ask.curve.scrollTop = ask.curve.scrollHeight;
  ask.curve.parentElement.hidden = !curve.cycles.length;
  const totals = totalsOf(curve, asking.CATEGORIES);
  ask.kinds.tBodies[0].replaceChildren(...Object.entries(totals).map(([name, t]) => {
    const tr = make('tr');
    tr.append(make('th', {scope: 'row', textContent: asking.CATEGORY_NAMES[name] || name}), make('td', {textContent: rightOf(t)}));
    return tr;
  }));
  ask.kinds.hidden = !Object.keys(totals).length;
  ask.curveText.textContent = curveCounted(curve, asking.UNIT);
  ask.reset.disabled = !curve.cycles.length && !curve.unfinished;
  ask.csv.disabled = !curve.cycles.length;
}

// The rule's list, of the algorithm's rules, where it has more than its own.
function ruleList(state, asking) {
  const {ask} = els, here = answersHere(state);
  ask.ruleRow.hidden = !asking.RULES;
  if (!asking.RULES) return;
  if (madeRules !== asking.RULES) {
    madeRules = asking.RULES;
    ask.rule.replaceChildren(...Object.entries(asking.RULES).map(([value, text]) => make('option', {value, textContent: text})));
  }
  ask.rule.value = ruleOf(state);
  ask.rule.disabled = !!here && Object.keys(here.given).length > 0;
  ask.ruleHint.textContent = ask.rule.disabled ? `Chosen before a ${asking.UNIT[0]}'s first answer.` : '';
}

// What leaving asks first, and the focus: on keeping the answers when it
// comes (by keys), on the picture once it goes from a button of its own.
function leaveAsked(state) {
  const {ask} = els, kind = state.confirming;
  ask.leave.hidden = !kind;
  if (kind) {
    ask.leaveText.textContent = LEAVE[kind];
    ask.leaveYes.textContent = LEAVE_YES[kind];
    ask.leaveNo.textContent = LEAVE_NO;
  }
  if (kind === leaving) return;
  if (kind && !state.touch) ask.leaveNo.focus({preventScroll: true});
  else if (!kind && ask.leave.contains(document.activeElement)) els.view.focus({preventScroll: true});
  leaving = kind;
}

export function renderAsk(state) {
  const {ask, body} = els, on = !!state.view.predict;
  ask.box.hidden = ask.answers.hidden = !on;
  const step = on ? stepShown(state) : null, open = step ? openQuestion(step, state) : null;
  body.classList.toggle('asking', !!open);
  body.classList.toggle('predicting', on);
  if (!on) {
    leaving = state.confirming;
    return;
  }
  // The algorithm is known once the program has shown a picture.
  const algorithm = algorithmOf(state), asking = algorithm && algorithm.asking;
  const q = step && step.ask, kind = q ? q.kind : null, judged = step ? answerAt(step, state) : null;
  ask.edge.hidden = kind !== 'choice';
  for (const b of kind === 'choice' ? choiceButtons(ask.edge, q) : []) {
    const value = b.dataset.answer;
    b.disabled = !open;
    b.classList.toggle('right', !!judged && value === judged.right);
    b.classList.toggle('wrong', !!judged && !judged.correct && value === judged.given);
  }
  ask.count.hidden = kind !== 'number';
  ask.number.disabled = ask.less.disabled = ask.more.disabled = ask.answer.disabled = !open;
  if (kind === 'number') ask.number.setAttribute('aria-label', asking.asked(step, state.run.window, state.cycle));
  if (judged && kind === 'number') ask.number.value = String(judged.given);
  ask.bits.hidden = kind !== 'bits';
  ask.bitsField.disabled = ask.bitsAnswer.disabled = !open;
  if (kind === 'bits') {
    if (judged) ask.bitsField.value = judged.given;
    ask.bitsField.maxLength = q.bits;
    ask.bitsField.setAttribute('aria-label', asking.asked(step, state.run.window, state.cycle));
    for (const b of bitButtons(ask.bitButtons, q, ask.bitsField.value)) b.disabled = !open;
  }
  const here = answersHere(state), ended = here && here.ended;
  ask.score.textContent = asking ? runningScore(score(Object.values(answersOf(state.answers, state.cycle)), asking), asking.THESE) +
    (ended ? ` ${notAsked(ended, asking.UNIT[0])}` : '') : '';
  ask.next.hidden = !step || !!open || !!ended;
  ask.another.disabled = state.run.ended !== null;
  // A new question: its field empty, and by keys the focus in it. An
  // answer that disabled the element with the focus hands it to the
  // picture, where Enter and → go on as the page's keys.
  if (open !== asked) {
    const had = document.activeElement, field = kind === 'number' ? ask.number : kind === 'bits' ? ask.bitsField : null;
    if (open && field) {
      field.value = '';
      if (kind === 'bits') bitButtons(ask.bitButtons, q, '');
      if (!state.touch) field.focus({preventScroll: true});
    } else if (!open && had && had.disabled && ask.box.contains(had)) {
      els.view.focus({preventScroll: true});
    }
    asked = open;
  }
  leaveAsked(state);
  if (!asking) return;
  ruleList(state, asking);
  drawCurve(state.curve, asking);
}
