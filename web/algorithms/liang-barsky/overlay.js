// What Liang–Barsky's steps draw over the picture, with the pen: the
// segments numbered; a segment as a number line, its line drawn on past its
// ends, A at t = 0 and B at t = 1, each side's t marked by its name (green
// where the segment enters, red where it leaves, plain while asked),
// t_enter and t_leave; at a side its side line; at the result the part kept.
import {W, H} from '../../model/screen.js';
import {label, mark} from '../../pen.js';
import {edgesOf} from '../../model/steps.js';
import {short} from '../line-clipping/narration.js';
import {ASKED, ORANGE, endLabelled, segmentDrawn, segmentsNumbered, sideLineDrawn} from '../line-clipping/overlay.js';
import {numberOf, pictureOf, segmentOf} from '../line-clipping/reader.js';

const ENTERS = '#007a00', LEAVES = '#c00000';

// The point at t on the line from A to B, as the number line places it.
const along = ([a, b], t) => [a.point[0] + t * (b.point[0] - a.point[0]), a.point[1] + t * (b.point[1] - a.point[1])];
const onScreen = ([x, y]) => x >= 0 && x <= W && y >= 0 && y <= H;

// Segment s as a number line: its line thin and dashed from the least t
// to the largest of its steps (and 0 and 1), A and B; each of these steps'
// t marked, coloured by kind unless plain; t_enter and t_leave as the last
// of them left them, unless hidden.
function numberLine(p, s, steps, {plain = false, values = true} = {}) {
  const ts = [0, 1, ...steps.filter(e => e.t).map(e => e.t.value)], {ctx, unit} = p;
  ctx.strokeStyle = '#555';
  ctx.lineWidth = 1.5 * unit;
  ctx.setLineDash([5 * unit, 4 * unit]);
  ctx.beginPath();
  ctx.moveTo(...along(s.ends, Math.min(...ts)));
  ctx.lineTo(...along(s.ends, Math.max(...ts)));
  ctx.stroke();
  ctx.setLineDash([]);
  endLabelled(p, s.ends[0], 'given', 'A, t = 0');
  endLabelled(p, s.ends[1], 'given', 'B, t = 1');
  for (const e of steps.filter(e => e.t)) {
    const at = along(s.ends, e.t.value);
    if (!onScreen(at)) continue;
    const colour = plain ? '#333' : e.kind === 'entering' ? ENTERS : LEAVES;
    mark(p, at, 'kept', 4);
    label(p, `${e.side} ${short(e.t.text)}`, ...at, colour);
  }
  const last = steps[steps.length - 1];
  if (!values || !last) return;
  for (const [name, t] of [['t_enter', last.tEnter], ['t_leave', last.tLeave]]) {
    const at = along(s.ends, t.value);
    if (!onScreen(at)) continue;
    mark(p, at, 'new', 6);
    label(p, `${name} ${short(t.text)}`, ...at, '#a35600');
  }
}

// The part kept of segment s, thick, its ends ringed.
function keptDrawn(p, s) {
  if (!s.clipped || !s.clipped.ends) return;
  segmentDrawn(p, s.clipped.ends, ORANGE);
  s.clipped.ends.forEach(end => mark(p, end.point, 'kept', 7));
}

// Picture `frame` explained: the first, the segments numbered; one after a
// segment, it as a number line with every side's t, t_enter and t_leave,
// and the part kept.
export function pictureOverlay(p, frame, cycle) {
  if (frame === 0) return segmentsNumbered(p, cycle);
  const s = segmentOf(cycle, frame);
  if (!s.ends) return;
  keptDrawn(p, s);
  numberLine(p, s, edgesOf(cycle, pictureOf(frame)));
}

// Step e: its side line, the segment as a number line with the sides' t so
// far, t_enter and t_leave after it; at the result the part kept.
export function edgeOverlay(p, e, cycle, window) {
  const s = segmentOf(cycle, numberOf(e.pass));
  if (!s.ends) return;
  if (e.side) sideLineDrawn(p, e.side, window, `${e.side} side line`);
  else keptDrawn(p, s);
  numberLine(p, s, edgesOf(cycle, e.pass).filter(x => x.j <= e.j));
  const [a, b] = s.ends.map(end => end.point);
  label(p, `${e.side || 'result'}: ${e.kind}`, (a[0] + b[0]) / 2, (a[1] + b[1]) / 2, '#000', [a, b]);
}

// A question asked: which t is t_enter, over every side's t, plain; the
// result, over the sides' t, t_enter and t_leave.
export function askedOverlay(p, step, cycle) {
  const e = step.edge, s = segmentOf(cycle, numberOf(e.pass)), steps = edgesOf(cycle, e.pass);
  if (!s.ends) return;
  segmentDrawn(p, s.ends, ASKED, true);
  if (e.side) numberLine(p, s, steps, {plain: true, values: false});
  else numberLine(p, s, steps.filter(x => x.side));
  const [a, b] = s.ends.map(end => end.point);
  label(p, e.side ? 't_enter = ?' : 'result: ?', (a[0] + b[0]) / 2, (a[1] + b[1]) / 2, '#000', [a, b]);
}
