// Save picture: the picture shown, as the PNG file clipdemo-NNNN.png, NNNN
// its number since the program started.
import {els} from '../elements.js';
import {stepShown} from '../modes/modes.js';
import {download} from './download.js';
import {imageOf} from '../program.js';

export function savePicture(state) {
  const step = stepShown(state);
  if (!step) return;
  const frame = state.cycle.frames[step.frame], number = String(frame.number).padStart(4, '0');
  els.screen.getContext('2d').putImageData(imageOf(frame.picture), 0, 0);
  els.screen.toBlob(blob => download(blob, `clipdemo-${number}.png`), 'image/png');
}
