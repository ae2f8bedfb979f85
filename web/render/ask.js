// Renders predicting's elements: under the caption, the answers of the
// question shown (an edge's, as its algorithm gives them, or a pass's number
// field) marked once answered, the polygon's score so far and the way on;
// in the panel, the learning curve. It reads the state and changes nothing
// of it.
import {els} from '../elements.js';
import {stepShown} from '../modes/modes.js';
import {answerAt, openQuestion} from '../modes/predict.js';
import {answersOf, score} from '../model/questions.js';
import {curveSummary, runningScore} from '../model/sentences.js';
import {algorithmOf} from '../algorithms/algorithms.js';

const SVG = 'http://www.w3.org/2000/svg';

// The question last asked, so that a new one is met once; the answers the
// buttons were made for.
let asked = null, made = null;

function answerButtons(edge, asking) {
  if (made !== asking) {
    made = asking;
    edge.replaceChildren(...asking.ANSWERS.map((a, k) => {
      const b = Object.assign(document.createElement('button'), {type: 'button', textContent: asking.answerLabel(a, k)});
      b.dataset.answer = a.value;
      return b;
    }));
  }
  return [...edge.children];
}

// The curve as bars, a polygon's right answers of its questions each.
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
  const judged = step ? answerAt(step, state) : null, edge = !!(step && step.edge), count = !!(step && step.count);
  ask.edge.hidden = !edge;
  for (const b of asking ? answerButtons(ask.edge, asking) : []) {
    const value = b.dataset.answer;
    b.disabled = !open;
    b.classList.toggle('right', !!judged && edge && value === judged.right);
    b.classList.toggle('wrong', !!judged && edge && !judged.correct && value === judged.given);
  }
  ask.count.hidden = !count;
  ask.number.disabled = ask.less.disabled = ask.more.disabled = ask.answer.disabled = !open;
  if (count) ask.number.setAttribute('aria-label', asking.countQuestion(step.count));
  if (judged && count) ask.number.value = String(judged.given);
  ask.score.textContent = runningScore(asking ? score(Object.values(answersOf(state.answers, state.cycle)), asking) : {right: 0, of: 0});
  ask.next.hidden = !step || !!open;
  ask.another.disabled = state.run.ended !== null;
  // A new question: the number field empty, and by keys the focus in it;
  // an answer given by its button: the focus on the way on.
  if (open !== asked) {
    const had = document.activeElement;
    if (open && count) {
      ask.number.value = '';
      if (!state.touch) ask.number.focus({preventScroll: true});
    } else if (!open && had && (had.disabled || had === body)) {
      if (ask.box.contains(had) || had === ask.number) ask.next.focus({preventScroll: true});
    }
    asked = open;
  }
  drawCurve(ask.curve, state.curve);
  ask.curveText.textContent = curveSummary(state.curve);
  ask.reset.disabled = !state.curve.length;
}
