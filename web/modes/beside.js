// Side by side (?beside): the partner's run as the modes read a state, the
// step it shows beside the page's, and what the caption says of both: each
// algorithm's caption of its picture, and at both cycles' last pictures,
// once both have come to them, the pair's words of what each did differently.
import {ALGORITHMS, algorithmOf} from '../algorithms/algorithms.js';
import {complete, pictureCount} from '../model/steps.js';
import {modeOf} from './modes.js';
import {captionOf} from './caption.js';

// The partner as the modes read a state: its cycle and run, the page's view.
export const partnerView = state => ({cycle: state.partner.cycle, run: state.partner.run, view: state.view, answers: null});

// The partner's step beside the page's (model/beside.js), once it has come.
export const partnerStep = (state, step) =>
  (step && state.partner && algorithmOf(state.partner) && step.partner !== null && step.partner !== undefined &&
   state.partner.cycle.frames[step.partner] ? {frame: step.partner, edge: null} : null);

// What the caption says beside: {first, second, said}, each algorithm's
// title and caption, and the pair's words at the last step of both cycles;
// null without a partner.
export function besideCaption(step, state) {
  if (!state.partner) return null;
  const mode = modeOf(state.view), first = algorithmOf(state), other = partnerStep(state, step);
  const second = other ? ALGORITHMS[state.partner.cycle.shape.algorithm] : null;
  const both = second && complete(state.cycle) && complete(state.partner.cycle) && step.frame === pictureCount(state.cycle) - 1 &&
    other.frame === pictureCount(state.partner.cycle) - 1;
  return {
    first: `${first.title}: ${mode.caption(step, state)}`,
    second: second ? `${second.title}: ${captionOf(other, partnerView(state), {mode}).text}` : '',
    said: both ? first.beside([{algorithm: first, cycle: state.cycle}, {algorithm: second, cycle: state.partner.cycle}]) : '',
  };
}
