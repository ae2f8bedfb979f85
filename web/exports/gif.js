// Save cycle: the cycle's pictures as one animated GIF, made by the
// program's encoder as --record=FILE.gif makes it, named after its first.
import {gif} from '../program.js';
import {complete} from '../model/steps.js';
import {download} from './download.js';

export function saveCycle(state) {
  const {frames} = state.cycle;
  if (!complete(state.cycle)) return;
  const bytes = gif(frames.map(f => f.picture));
  if (!bytes) return;
  download(new Blob([bytes], {type: 'image/gif'}), `clipdemo-${String(frames[0].number).padStart(4, '0')}.gif`);
}
