// Renders the algorithm's words in the page's fixed places, once the
// program has said which it is: the primer of How it works, How to predict
// and Check my answer's hint, its box's name and placeholder.
import {els} from '../elements.js';
import {algorithmOf} from '../algorithms/algorithms.js';

// The algorithm whose words are shown.
let shown = null;

export function renderWords(state) {
  const algorithm = algorithmOf(state);
  if (!algorithm || algorithm === shown) return;
  shown = algorithm;
  els.primer.innerHTML = algorithm.PRIMER;
  els.ask.help.innerHTML = algorithm.PREDICT_HELP;
  els.answer.hint.innerHTML = algorithm.ANSWER_HINT;
  els.answer.label.textContent = algorithm.ANSWER_LABEL;
  els.answer.text.placeholder = algorithm.ANSWER_PLACEHOLDER;
}
