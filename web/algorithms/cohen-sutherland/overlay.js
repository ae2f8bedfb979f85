// What Cohen–Sutherland's steps draw over the picture, with the pen: the
// nine regions' outcodes and the segments numbered; after a segment its
// ends' first outcodes and each end it moved, numbered by its move; at a
// test the regions of its two ends tinted, the segment as tested, its ends'
// outcodes, and for a move the side line and where the end lands; while
// asked, the segment and the outcodes answered so far.
import {W, H} from '../../model/screen.js';
import {label, mark} from '../../pen.js';
import {edgesOf} from '../../model/steps.js';
import {ASKED, ORANGE, endLabelled, segmentDrawn, segmentsNumbered, sideLineDrawn} from '../line-clipping/overlay.js';
import {pictureOf, segmentOf} from '../line-clipping/reader.js';
import {afterTest, decisionName} from './narration.js';

// The region an outcode names, [x, y, w, h] of the screen, in the window
// [x1, y1, x2, y2]: its bits top, bottom, right, left.
function region(code, [x1, y1, x2, y2]) {
  const xs = code[3] === '1' ? [0, x1] : code[2] === '1' ? [x2, W] : [x1, x2];
  const ys = code[0] === '1' ? [0, y1] : code[1] === '1' ? [y2, H] : [y1, y2];
  return [xs[0], ys[0], xs[1] - xs[0], ys[1] - ys[0]];
}

const CODES = ['1001', '1000', '1010', '0001', '0000', '0010', '0101', '0100', '0110'];

// The nine regions' outcodes, each in its region's middle.
function regionsNamed(p, window) {
  for (const code of CODES) {
    const [x, y, w, h] = region(code, window);
    label(p, code, x + w / 2, y + h / 2, '#4a4a8a', [[x + w / 4, y + h / 2], [x + 3 * w / 4, y + h / 2]]);
  }
}

// The regions of these outcodes tinted.
function regionsTinted(p, codes, window) {
  const {ctx} = p;
  ctx.fillStyle = 'rgba(0, 160, 224, 0.13)';
  for (const code of new Set(codes)) ctx.fillRect(...region(code, window));
}

// Picture `frame` explained: the first, the regions' outcodes and the
// segments numbered; one after a segment, its ends as given with the first
// test's outcodes, and each end it moved, numbered by its move.
export function pictureOverlay(p, frame, cycle, window) {
  if (frame === 0) {
    if (window) regionsNamed(p, window);
    segmentsNumbered(p, cycle);
    return;
  }
  const tests = edgesOf(cycle, pictureOf(frame)), s = segmentOf(cycle, frame);
  if (!tests.length || !s.ends) return;
  s.ends.forEach((end, i) => endLabelled(p, end, 'given', `end ${i + 1}: ${tests[0].codes[i]}`));
  tests.filter(e => e.moved).forEach((e, k) => endLabelled(p, e.moved.to, 'new', `move ${k + 1}: ${e.moved.side}, ${e.moved.code}`, '#a35600'));
}

// Test e: the regions of its ends tinted, the segment as tested, its ends'
// outcodes; a move's side line and where the end lands; what is left.
export function edgeOverlay(p, e, cycle, window) {
  if (window) regionsTinted(p, e.codes, window);
  if (e.moved) sideLineDrawn(p, e.moved.side, window, `${e.moved.side} side line`);
  segmentDrawn(p, e.ends, ORANGE);
  e.ends.forEach((end, i) => endLabelled(p, end, 'given', `end ${i + 1}: ${e.codes[i]}`));
  if (e.moved) endLabelled(p, e.moved.to, 'new', `end ${e.moved.end + 1} → ${e.moved.code}`, '#a35600');
  else afterTest(e).forEach(end => mark(p, end.point, 'kept', 7));
  const [a, b] = e.ends.map(end => end.point);
  label(p, `test ${e.j}: ${decisionName(e)}`, (a[0] + b[0]) / 2, (a[1] + b[1]) / 2, '#000', [a, b]);
}

// A test asked about: the segment as tested, its ends, the outcodes
// answered so far of it (`given` the cycle's answers), its decision not yet.
export function askedOverlay(p, step, cycle, window, given) {
  const e = step.edge;
  segmentDrawn(p, e.ends, ASKED, true);
  e.ends.forEach((end, i) => {
    const asked = e.j === 1 && !(`${e.pass} ${e.j} end ${i + 1}` in given);
    endLabelled(p, end, 'given', `end ${i + 1}: ${asked ? '????' : e.codes[i]}`);
  });
  const [a, b] = e.ends.map(end => end.point);
  label(p, `test ${e.j}: ?`, (a[0] + b[0]) / 2, (a[1] + b[1]) / 2, '#000', [a, b]);
}
