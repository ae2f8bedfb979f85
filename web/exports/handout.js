// Print handout: the cycle's pictures with the explaining mode's numbered
// overlay, each with its side, its corners and the window, and after each
// side's picture a table of its edges (edge, S, P, case, what it added);
// the rule once; when predicting, the answers' scores; for the browser's
// printing.
import {els} from '../elements.js';
import {SIDES, complete, openCorners} from '../model/steps.js';
import {HANDOUT_TITLE, RULE, caseName, handoutAdded, handoutCorners, handoutHeading, handoutWindow, rounded} from '../model/narration.js';
import {explain} from '../modes/explain.js';
import {explainedStep} from './explained.js';
import {answersOf, score} from '../model/questions.js';
import {HANDOUT_ANSWERS, byCategory, curveSummary, runningScore} from '../model/asking.js';

const make = (tag, props = {}) => Object.assign(document.createElement(tag), props);

function row(cells, tag = 'td') {
  const tr = make('tr');
  tr.append(...cells.map(text => make(tag, {textContent: text})));
  return tr;
}

// The table of a side's edges.
function edgeTable(edges) {
  const table = make('table');
  table.append(row(['Edge', 'S', 'P', 'Case', 'Added'], 'th'),
               ...edges.map(e => row([String(e.j), rounded(e.s), rounded(e.p), caseName(e), handoutAdded(e)])));
  return table;
}

export function handout(state) {
  const {cycle, run} = state;
  if (!complete(cycle)) return;
  els.handout.replaceChildren(make('h1', {textContent: HANDOUT_TITLE}), make('pre', {className: 'rule', textContent: RULE.join('\n')}),
    ...cycle.frames.map((f, i) => {
      const canvas = explainedStep(state, {frame: i, edge: null}, explain, false);
      const figure = make('figure'), text = make('figcaption');
      text.append(make('h2', {textContent: handoutHeading(i, SIDES[i - 1], run.window)}),
                  make('p', {textContent: handoutCorners(openCorners(cycle.lines[f.line]).map(c => c.point))}),
                  make('p', {textContent: run.window ? handoutWindow(run.window) : f.message}));
      if (i > 0) text.append(edgeTable(cycle.edges[SIDES[i - 1]] || []));
      figure.append(make('img', {src: canvas.toDataURL('image/png'), alt: `Picture ${i + 1}`}), text);
      return figure;
    }));
  if (state.view.predict) {
    const s = score(Object.values(answersOf(state.answers, cycle))), answers = make('section', {className: 'answers'});
    answers.append(make('h2', {textContent: HANDOUT_ANSWERS}),
                   make('p', {textContent: runningScore(s) + (s.of ? ` ${byCategory(s)}.` : '')}),
                   make('p', {textContent: curveSummary(state.curve)}));
    els.handout.append(answers);
  }
  print();
}

// Once printed, the handout's pages go.
export const afterHandout = () => els.handout.replaceChildren();
