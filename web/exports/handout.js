// Print handout: the cycle's pictures with the explaining mode's numbered
// overlay, each with its pass, its corners and the window, and after each
// pass's picture the table of its edges as its algorithm makes it (for
// Sutherland–Hodgman: edge, S, P, case, what it added); the rule once; when
// predicting, the answers' scores; for the browser's printing.
import {els} from '../elements.js';
import {algorithmOf} from '../algorithms/algorithms.js';
import {complete, edgesOf, openCorners, passOf} from '../model/steps.js';
import {HANDOUT_ANSWERS, byCategory, curveSummary, handoutCorners, handoutWindow, runningScore} from '../model/sentences.js';
import {explain} from '../modes/explain.js';
import {explainedStep} from './explained.js';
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

export function handout(state) {
  const {cycle, run} = state, algorithm = algorithmOf(state);
  if (!complete(cycle)) return;
  els.handout.replaceChildren(make('h1', {textContent: algorithm.HANDOUT_TITLE}), make('pre', {className: 'rule', textContent: algorithm.RULE.join('\n')}),
    ...cycle.frames.map((f, i) => {
      const canvas = explainedStep(state, {frame: i, edge: null}, explain, false);
      const figure = make('figure'), text = make('figcaption');
      text.append(make('h2', {textContent: algorithm.handoutHeading(i, passOf(cycle, i), run.window)}),
                  make('p', {textContent: handoutCorners(openCorners(cycle.lines[f.line]).map(c => c.point))}),
                  make('p', {textContent: run.window ? handoutWindow(run.window) : f.message}));
      if (i > 0) text.append(table(algorithm.edgeTable(edgesOf(cycle, passOf(cycle, i)))));
      figure.append(make('img', {src: canvas.toDataURL('image/png'), alt: `Picture ${i + 1}`}), text);
      return figure;
    }));
  if (state.view.predict) {
    const s = score(Object.values(answersOf(state.answers, cycle)), algorithm.asking), answers = make('section', {className: 'answers'});
    answers.append(make('h2', {textContent: HANDOUT_ANSWERS}),
                   make('p', {textContent: runningScore(s) + (s.of ? ` ${byCategory(s)}.` : '')}),
                   make('p', {textContent: curveSummary(state.curve)}));
    els.handout.append(answers);
  }
  print();
}

// Once printed, the handout's pages go.
export const afterHandout = () => els.handout.replaceChildren();
