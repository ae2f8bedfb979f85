// What the line clippers' overlays share, drawn with the pen: the cycle's
// segments numbered, a side line across the screen, a segment as a step
// takes it, its ends marked and labelled.
import {W, H} from '../../model/screen.js';
import {label, line, mark, numberColour} from '../../pen.js';
import {segmentsOf} from './reader.js';
import {sideLineOf} from './narration.js';

export const ORANGE = '#ff8c00', ASKED = '#00a0e0', SIDE = '#e0007a';

// Each segment of the cycle numbered by its first end, that end marked.
export function segmentsNumbered(p, cycle) {
  const given = [...segmentsOf(cycle).values()].filter(s => s.ends);
  given.forEach(s => mark(p, s.ends[0].point, 'given', 3));
  given.forEach(s => label(p, `${s.k}`, ...s.ends[0].point, numberColour('given'), [s.ends[1].point]));
}

// A side's line across the screen, dashed, named by it.
export function sideLineDrawn(p, side, window, name) {
  if (!window) return;
  const {axis, value} = sideLineOf(side, window);
  line(p, axis === 'x' ? [value, 0] : [0, value], axis === 'x' ? [value, H] : [W, value], SIDE, 3, true);
  const along = [0.2, 0.5, 0.8].map(f => (axis === 'x' ? [value, H * f] : [W * f, value]));
  label(p, name, ...along[0], '#b0005f', along.slice(1));
}

// A segment from end to end, thick in colour, dashed while asked about.
export const segmentDrawn = (p, ends, colour, dashed = false) => line(p, ends[0].point, ends[1].point, colour, 5, dashed);

// An end marked as its kind ('given', 'kept', 'new') and labelled.
export function endLabelled(p, end, kind, text, colour = '#000') {
  mark(p, end.point, kind, 5);
  label(p, text, ...end.point, colour);
}
