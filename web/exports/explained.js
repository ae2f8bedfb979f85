// A step as the page explains it, on a canvas of the screen's size: the
// program's picture, what the mode draws over it, and, when asked, its
// caption in a band along the bottom; for the handout and the explained GIF.
import {W, H} from '../model/screen.js';
import {pen, place} from '../pen.js';
import {imageOf} from '../program.js';

// Lines of text at most `width` wide, as ctx measures them.
function wrapped(ctx, text, width) {
  const lines = [];
  let line = '';
  for (const word of text.split(' ')) {
    const next = line ? line + ' ' + word : word;
    if (line && ctx.measureText(next).width > width) {
      lines.push(line);
      line = word;
    } else line = next;
  }
  if (line) lines.push(line);
  return lines;
}

export function explainedStep(state, step, mode, withCaption) {
  const canvas = Object.assign(document.createElement('canvas'), {width: W, height: H});
  const ctx = canvas.getContext('2d');
  ctx.putImageData(imageOf(state.cycle.frames[step.frame].picture), 0, 0);
  const over = Object.assign(document.createElement('canvas'), {width: W, height: H});
  const p = pen(over);
  p.unit = 1.1;
  mode.overlay(p, step, state);
  place(p);
  ctx.drawImage(over, 0, 0);
  if (withCaption) {
    ctx.font = '12px system-ui, sans-serif';
    const lines = wrapped(ctx, mode.caption(step, state), W - 12), shown = lines.slice(0, 6);
    if (lines.length > shown.length) shown[shown.length - 1] += ' …';
    const top = H - 14 * shown.length - 6;
    ctx.fillStyle = '#fff';
    ctx.fillRect(0, top, W, H - top);
    ctx.fillStyle = '#000';
    ctx.fillRect(0, top, W, 1);
    ctx.textBaseline = 'top';
    shown.forEach((l, i) => ctx.fillText(l, 6, top + 4 + 14 * i));
  }
  return canvas;
}
