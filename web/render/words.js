// Renders the algorithm's words in the page's fixed places, once the
// program has said which it is: the primer of How it works, How to predict
// and Check my answer's hint, its box's name and placeholder; and where the
// algorithm has words of its own for them (its PLACES: by element id its
// text, by "ID@NAME" its attribute), the page's other fixed words, which
// are otherwise the page's own.
import {els} from '../elements.js';
import {algorithmOf} from '../algorithms/algorithms.js';

// The algorithm whose words are shown, and the page's own words of each
// place an algorithm changed.
let shown = null;
const own = new Map();

export function renderWords(state) {
  const algorithm = algorithmOf(state);
  if (!algorithm || algorithm === shown) return;
  shown = algorithm;
  els.primer.innerHTML = algorithm.PRIMER;
  els.ask.help.innerHTML = algorithm.PREDICT_HELP;
  els.answer.hint.innerHTML = algorithm.ANSWER_HINT;
  els.answer.label.textContent = algorithm.ANSWER_LABEL;
  els.answer.text.placeholder = algorithm.ANSWER_PLACEHOLDER;
  for (const place of new Set([...own.keys(), ...Object.keys(algorithm.PLACES)])) {
    const [id, name] = place.split('@'), element = document.getElementById(id);
    if (!own.has(place)) own.set(place, name ? element.getAttribute(name) : element.textContent);
    const words = algorithm.PLACES[place] ?? own.get(place);
    if (name) element.setAttribute(name, words);
    else element.textContent = words;
  }
}
