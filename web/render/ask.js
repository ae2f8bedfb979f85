// Renders predicting's elements: under the caption, the answers of the
// question shown, by its kind (a choice's buttons, as its algorithm gives
// them, a number field, or a field of bits with a button for each bit)
// marked once answered, the score so far and the way on; in the panel, the
// learning curve. It reads the state and changes nothing of it.
import {els} from '../elements.js';
import {stepShown} from '../modes/modes.js';
import {answerAt, openQuestion} from '../modes/predict.js';
import {answersOf, score} from '../model/questions.js';
import {curveSummary, runningScore} from '../model/sentences.js';
import {algorithmOf} from '../algorithms/algorithms.js';

const SVG = 'http://www.w3.org/2000/svg';

// The question last asked, so that a new one is met once; the answers the
// choice's buttons and the bits' buttons were made for.
let asked = null, madeChoices = null, madeBits = null;

const button = (text, data) => {
  const b = Object.assign(document.createElement('button'), {type: 'button', textContent: text});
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

// The curve as bars, a cycle's right answers of its questions each.
function drawCurve(svg, curve) {
  const n = Math.max(curve.length, 10), w = 200 / n;
  svg.replaceChildren(...curve.map((p, k) => {
    const bar = document.createElementNS(SVG, 'rect'), h = p.of ? 48 * p.right / p.of : 0;
    Object.entries({x: k * w + w * 0.15, y: 49 - h, width: w * 0.7, height: Math.max(h, 0.5)}).forEach(([a, v]) => bar.setAttribute(a, v));
    return bar;
  }));
}

export function renderAsk(state) {
  const {ask, body} = els, on = !!state.view.predict;
  ask.box.hidden = ask.answers.hidden = !on;
  const step = on ? stepShown(state) : null, open = step ? openQuestion(step, state) : null;
  body.classList.toggle('asking', !!open);
  if (!on) return;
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
  ask.score.textContent = asking ? runningScore(score(Object.values(answersOf(state.answers, state.cycle)), asking), asking.THESE) : '';
  ask.next.hidden = !step || !!open;
  ask.another.disabled = state.run.ended !== null;
  // A new question: its field empty, and by keys the focus in it; an
  // answer given by its button: the focus on the way on.
  if (open !== asked) {
    const had = document.activeElement, field = kind === 'number' ? ask.number : kind === 'bits' ? ask.bitsField : null;
    if (open && field) {
      field.value = '';
      if (kind === 'bits') bitButtons(ask.bitButtons, q, '');
      if (!state.touch) field.focus({preventScroll: true});
    } else if (!open && had && (had.disabled || had === body)) {
      if (ask.box.contains(had) || had === ask.number) ask.next.focus({preventScroll: true});
    }
    asked = open;
  }
  drawCurve(ask.curve, state.curve);
  ask.curveText.textContent = asking ? curveSummary(state.curve, asking.UNIT) : '';
  ask.reset.disabled = !state.curve.length;
}
