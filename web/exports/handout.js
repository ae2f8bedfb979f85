// Print handout: the cycle's pictures, each with its side, its corners and
// the window, and when predicting the answers' scores, for the browser's
// printing.
import {els} from '../elements.js';
import {W, H} from '../screen.js';
import {SIDES, complete, openCorners} from '../model/steps.js';
import {HANDOUT_TITLE, handoutCorners, handoutHeading, handoutWindow} from '../model/narration.js';
import {answersOf, score} from '../model/predict.js';
import {HANDOUT_ANSWERS, byCategory, curveSummary, runningScore} from '../model/asking.js';

const make = (tag, props = {}) => Object.assign(document.createElement(tag), props);

export function handout(state) {
  const {cycle, run} = state;
  if (!complete(cycle)) return;
  const canvas = make('canvas', {width: W, height: H});
  els.handout.replaceChildren(make('h1', {textContent: HANDOUT_TITLE}), ...cycle.frames.map((f, i) => {
    canvas.getContext('2d').putImageData(f.image, 0, 0);
    const figure = make('figure'), text = make('figcaption');
    text.append(make('h2', {textContent: handoutHeading(i, SIDES[i - 1], run.window)}),
                make('p', {textContent: handoutCorners(openCorners(cycle.lines[f.line]).map(c => c.point))}),
                make('p', {textContent: run.window ? handoutWindow(run.window) : f.message}));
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
