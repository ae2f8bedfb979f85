// The pictures mode, the page's plain one: a step a picture, captioned with
// the program's message, nothing drawn over it.
//
// A mode is an object of this shape: its name, as the address names it;
// whether its steps go edge by edge; whether the panel numbers the corners
// and marks them kept or new; the caption of a step; and what it draws over
// the picture of a step (with the pen of pen.js). A mode that asks
// before it shows (predict.js) also has its steps, from all the cycle's,
// whether it holds the view at a question, what a screen reader hears of
// a step besides its caption and whether a step's decision is shown yet.
// It reads the state and changes nothing; modes.js lists it.
import {cornersOf} from '../model/protocol.js';
import {SIDES} from '../model/steps.js';
import {firstPicture, sidePicture} from '../model/narration.js';

export const pictures = {
  name: 'pictures',
  byEdges: false,
  marks: false,
  caption(step, {cycle}) {
    const f = cycle.frames[step.frame], line = cycle.lines[f.line];
    if (step.frame === 0) return firstPicture(line ? cornersOf(line).length - 1 : 0, f.message);
    return sidePicture(step.frame + 1, SIDES[step.frame - 1], f.message);
  },
  overlay() {},
};
