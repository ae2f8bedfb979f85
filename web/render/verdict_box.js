// Renders Check my answer: the input of the cycle shown, the buttons as
// it allows them, and the module's verdict on the input shown, from its
// fields: its headline, the mistake's sentence in plain words, the first
// corner that differs, the student's and the reference's lines and the
// reference's edges around the difference in monospace, and the button to
// the picture of the pass that differs. While predicting asks in the cycle
// shown it is closed, and says until when.
import {els} from '../elements.js';
import {algorithmOf} from '../algorithms/algorithms.js';
import {passStep} from '../modes/modes.js';
import {keepsClosed} from '../modes/predict.js';
import {CLOSED_WHILE_ASKED} from '../model/sentences.js';
import {NOT_YET, NO_INPUT, firstSaid, headline, inputOf, linesOf, mistakeSentence, ruleName, shortened, verdictShown} from '../model/verdict.js';

const show = (element, text) => {
  element.hidden = !text;
  element.textContent = text || '';
};

// A monospace block of lines, each its own so that a long one wraps under
// itself; hidden when there are none.
function lines(element, texts) {
  const shown = texts.filter(Boolean);
  element.hidden = !shown.length;
  element.replaceChildren(...shown.map(text => Object.assign(document.createElement('span'), {textContent: shortened(text) + '\n'})));
}

// What the verdict shows, so that a render that changes nothing of it
// builds nothing; and the student's text the box was last given.
let shown = [], written = '';

function verdict(state, v) {
  const a = els.answer, p = v.parts, at = p.pass ? passStep(state, p.pass) : -1, algorithm = algorithmOf(state);
  const key = [v, at, algorithm];
  if (key.every((k, i) => k === shown[i])) return;
  shown = key;
  a.verdict.className = p.kind;
  a.headline.textContent = (p.kind === 'agrees' ? '✓ ' : p.kind === 'differs' ? '✗ ' : '') + headline(p, v.exact, algorithm);
  const differs = p.kind === 'differs';
  show(a.sentence, differs && mistakeSentence(p, algorithm));
  show(a.first, differs && firstSaid(p, algorithm));
  show(a.drawn, differs && p.pass && algorithm.answerDrawn ? algorithm.answerDrawn(p) : '');
  lines(a.lines, differs ? linesOf(p) : []);
  lines(a.around, differs ? p.around.map(l => l.text) : []);
  a.aroundTitle.hidden = a.around.hidden;
  show(a.aroundSaid, !a.around.hidden && algorithm.aroundSaid ? algorithm.aroundSaid(v.exact) : '');
  a.jump.hidden = !p.pass;
  if (p.pass) a.jump.textContent = algorithm.jumpLabel(p.pass);
  a.jump.disabled = at < 0;
  show(a.jumpHint, p.pass && at < 0 ? NOT_YET : '');
}

export function renderAnswer(state) {
  const a = els.answer, algorithm = algorithmOf(state), q = inputOf(state, algorithm), v = verdictShown(state, algorithm);
  const closed = keepsClosed(state);
  a.box.classList.toggle('closed', closed);
  if (closed && a.box.open) a.box.open = false;
  a.closed.hidden = !closed;
  a.closed.textContent = closed ? CLOSED_WHILE_ASKED(algorithm ? algorithm.asking.UNIT[0] : 'polygon') : '';
  const input = q ? q.text.trimEnd() : NO_INPUT;
  if (a.input.textContent !== input) a.input.textContent = input;
  a.copy.disabled = a.check.disabled = !q;
  // The box's value is read only where the state's text is another: a
  // long answer is not copied out of it at every step.
  if (written !== state.answer.text && a.text.value !== state.answer.text) a.text.value = state.answer.text;
  written = state.answer.text;
  a.rule.value = ruleName(state.answer.exact);
  a.verdict.hidden = !v;
  if (v) verdict(state, v);
  else shown = [];
}
