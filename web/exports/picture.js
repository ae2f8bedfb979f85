// Save picture: the picture shown, as the PNG file clipdemo-NNNN.png, NNNN
// its number since the program started. Save picture as shown: the view at
// the screen's resolution with what the page draws over it (the mode's
// marks, the bridges, the true pieces) and the step's caption below it, as
// clipdemo-NNNN-shown.png, for a slide.
import {els} from '../elements.js';
import {modeOf, stepShown} from '../modes/modes.js';
import {download} from './download.js';
import {imageOf} from '../program.js';
import {W} from '../model/screen.js';
import {bandLines, explainedStep} from './explained.js';

const numberOf = (state, step) => String(state.cycle.frames[step.frame].number).padStart(4, '0');

export function savePicture(state) {
  const step = stepShown(state);
  if (!step) return;
  els.screen.getContext('2d').putImageData(imageOf(state.cycle.frames[step.frame].picture), 0, 0);
  els.screen.toBlob(blob => download(blob, `clipdemo-${numberOf(state, step)}.png`), 'image/png');
}

export function saveShown(state) {
  const step = stepShown(state);
  if (!step || !els.view.width) return;
  const mode = modeOf(state.view), band = bandLines(state, step, mode);
  const canvas = explainedStep(state, step, mode, {scale: els.view.width / W, band, source: els.view});
  canvas.toBlob(blob => download(blob, `clipdemo-${numberOf(state, step)}-shown.png`), 'image/png');
}
