// Print handout: the cycle's pictures with the explaining mode's numbered
// overlay as the screen shows it (the bridges, the true pieces when shaded),
// at twice the screen's pixels with labels of 9 points or more as printed,
// each with its pass, what it shows (for Sutherland–Hodgman its corners),
// what the concave lesson says of it and the window, and after each pass's
// picture the table of its
// edges as its algorithm makes it (for Sutherland–Hodgman: edge, S, P,
// case, what it added); the rule once; when predicting, the answers'
// scores; for the browser's printing.
import {els} from '../elements.js';
import {algorithmOf} from '../algorithms/algorithms.js';
import {complete, edgesOf, passOf} from '../model/steps.js';
import {HANDOUT_ANSWERS, byCategory, curveSummary, handoutWindow, runningScore} from '../model/sentences.js';
import {explain} from '../modes/explain.js';
import {explainedStep, explaining} from './explained.js';
import {lessonCaption} from '../modes/lesson_shown.js';
import {answersOf, score} from '../model/questions.js';

const make = (tag, props = {}) => Object.assign(document.createElement(tag), props);

function row(cells, tag = 'td') {
  const tr = make('tr');
  tr.append(...cells.map(text => make(tag, {textContent: text})));
  return tr;
}

// A table {head, rows} of texts.
function table({head, rows}) {
  const t = make('table');
  t.append(row(head, 'th'), ...rows.map(cells => row(cells)));
  return t;
}

// The picture's labels, 13 CSS pixels at this unit, are 9.2 points on a
// picture printed 100 mm wide (page.css): 20.8 of its 640 pixels.
const LABELS = 1.6;

export function handout(state) {
  const {cycle, run} = state, algorithm = algorithmOf(state), shown = explaining(state);
  if (!complete(cycle)) return;
  els.handout.replaceChildren(make('h1', {textContent: algorithm.HANDOUT_TITLE}), make('pre', {className: 'rule', textContent: algorithm.RULE.join('\n')}),
    ...cycle.frames.map((f, i) => {
      const step = {frame: i, edge: null}, canvas = explainedStep(shown, step, explain, {scale: 2, unit: LABELS});
      const figure = make('figure'), text = make('figcaption'), lesson = lessonCaption(step, shown).trim();
      text.append(make('h2', {textContent: algorithm.handoutHeading(i, passOf(cycle, i), run.window)}),
                  make('p', {textContent: algorithm.handoutSaid(i, cycle)}),
                  ...(lesson ? [make('p', {className: 'lesson', textContent: lesson})] : []),
                  make('p', {textContent: run.window ? handoutWindow(run.window) : f.message}));
      if (i > 0) text.append(table(algorithm.edgeTable(edgesOf(cycle, passOf(cycle, i)))));
      figure.append(make('img', {src: canvas.toDataURL('image/png'), alt: `Picture ${i + 1}`}), text);
      return figure;
    }));
  if (state.view.predict) {
    const {asking} = algorithm, s = score(Object.values(answersOf(state.answers, cycle)), asking), answers = make('section', {className: 'answers'});
    answers.append(make('h2', {textContent: HANDOUT_ANSWERS}),
                   make('p', {textContent: runningScore(s, asking.THESE) + (s.of ? ` ${byCategory(s, asking.CATEGORY_NAMES)}.` : '')}),
                   make('p', {textContent: curveSummary(state.curve, asking.UNIT)}));
    els.handout.append(answers);
  }
  print();
}

// Once printed, the handout's pages go.
export const afterHandout = () => els.handout.replaceChildren();
