// The pictures mode, the page's plain one: a step a picture, captioned with
// the program's message, nothing drawn over it.
//
// A mode is an object of this shape: its name, as the address names it;
// whether its steps go edge by edge; whether the panel numbers the corners
// and marks them kept or new; the caption of a step; and what it draws over
// the picture of a step (with the pen of pen.js); and, when it has them,
// the caption's parts, the short line of what happens first and why after
// it (model/sentences.js), which Present sets apart. A mode that asks
// before it shows (predict.js) also has its steps, from all the cycle's,
// whether it holds the view at a question, what a screen reader hears of
// a step besides its caption and whether a step's decision is shown yet.
// It reads the state and changes nothing, and asks the cycle's algorithm
// (algorithms.js) what its steps say and draw; modes.js lists it.
import {algorithmOf} from '../algorithms/algorithms.js';

export const pictures = {
  name: 'pictures',
  byEdges: false,
  marks: false,
  parts: (step, state) => [pictures.caption(step, state)],
  caption(step, state) {
    return algorithmOf(state).pictureCaption(step.frame, state.cycle, state.cycle.frames[step.frame].message);
  },
  overlay() {},
};
