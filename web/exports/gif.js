// Save cycle: the cycle's pictures as one animated GIF, made by the
// program's encoder as --record=FILE.gif makes it, named after its first.
// Save cycle explained: each step of the mode shown (the explaining mode's
// when it is the plain one) with what the page draws over it, the bridges
// and the true pieces too, and its caption in a band below the picture,
// every frame as tall as the tallest band; the overlay's colours taken to
// the nearest of the picture's 16, for the encoder writes the program's
// palette.
import {gif, gifOfIndices, paletteOf} from '../program.js';
import {complete} from '../model/steps.js';
import {modeOf, stepsOf} from '../modes/modes.js';
import {explain} from '../modes/explain.js';
import {bandHeight, bandLines, explainedStep, explaining} from './explained.js';
import {H} from '../model/screen.js';
import {download} from './download.js';

const nameOf = (cycle, more = '') => `clipdemo-${String(cycle.frames[0].number).padStart(4, '0')}${more}.gif`;

export function saveCycle(state) {
  const {frames} = state.cycle;
  if (!complete(state.cycle)) return;
  const bytes = gif(frames.map(f => f.picture));
  if (!bytes) return;
  download(new Blob([bytes], {type: 'image/gif'}), nameOf(state.cycle));
}

// RGBA pixels as indices of the nearest colour of the palette.
function indexed(rgba, palette) {
  const out = new Uint8Array(rgba.length / 4), near = new Map();
  for (let i = 0; i < out.length; ++i) {
    const key = rgba[4 * i] << 16 | rgba[4 * i + 1] << 8 | rgba[4 * i + 2];
    let k = near.get(key);
    if (k === undefined) {
      let best = Infinity;
      palette.forEach(([r, g, b], j) => {
        const d = (r - rgba[4 * i]) ** 2 + (g - rgba[4 * i + 1]) ** 2 + (b - rgba[4 * i + 2]) ** 2;
        if (d < best) [best, k] = [d, j];
      });
      near.set(key, k);
    }
    out[i] = k;
  }
  return out;
}

export function saveExplained(state) {
  const {cycle} = state;
  if (!complete(cycle)) return;
  const mode = modeOf(state.view).marks ? modeOf(state.view) : explain;
  const steps = stepsOf(state).length && mode === modeOf(state.view) ? stepsOf(state) : cycle.frames.map((f, i) => ({frame: i, edge: null}));
  const like = cycle.frames[0].picture, palette = paletteOf(like), shown = explaining(state);
  // A band of at most the screen's height, which the encoder takes below it.
  const bands = steps.map(step => bandLines(shown, step, mode)), most = Math.floor((H - 12) / 16);
  const rows = bandHeight(Math.min(most, Math.max(...bands.map(b => b.length))));
  const frames = steps.map((step, i) => {
    const canvas = explainedStep(shown, step, mode, {unit: 1.1, band: bands[i].slice(0, most), rows});
    return indexed(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data, palette);
  });
  const bytes = gifOfIndices(like, frames);
  if (bytes) download(new Blob([bytes], {type: 'image/gif'}), nameOf(cycle, '-explained'));
}
