// A step as the page explains it, on a canvas of its own: the program's
// picture, what the page draws over it (the true pieces, the mode's marks,
// the bridges) and, when asked, its caption in a band below the picture;
// for the handout, the explained GIF and Save picture as shown.
import {W, H} from '../model/screen.js';
import {pen, place} from '../pen.js';
import {imageOf} from '../program.js';
import {drawStep} from '../render/overlay.js';
import {captionOf} from '../modes/caption.js';

// The state as the exports show a step in the explaining modes: the
// bridges drawn, whichever mode the page is in.
export const explaining = state => ({...state, view: {...state.view, explain: true}});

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

// The caption band's type: the short line bold, why after it plain.
const BAND = {size: 13, leading: 16, margin: 6, head: '600 13px system-ui, sans-serif', more: '13px system-ui, sans-serif'};

// The caption of a step as the band's lines, each {text, font}.
export function bandLines(state, step, mode) {
  const ctx = document.createElement('canvas').getContext('2d'), {head, more} = captionOf(step, state, {mode});
  const lines = [];
  for (const [text, font] of [[head, BAND.head], [more, BAND.more]]) {
    if (!text) continue;
    ctx.font = font;
    for (const line of wrapped(ctx, text, W - 2 * BAND.margin)) lines.push({text: line, font});
  }
  return lines;
}

// The height of a band of n lines.
export const bandHeight = n => (n ? n * BAND.leading + 2 * BAND.margin : 0);

// Step `step` in `mode` at `scale` canvas pixels a screen pixel, labels at
// `unit` screen pixels a CSS pixel (the screen's own where not given); the
// picture the program's, or `source`, a canvas of that scale (the view as
// shown); with `band`, the band's lines below the picture, in rows (screen
// pixels) of that height or more.
export function explainedStep(state, step, mode, {scale = 1, unit = null, band = null, rows = 0, source = null} = {}) {
  const height = H + Math.max(rows, band ? bandHeight(band.length) : 0);
  const canvas = Object.assign(document.createElement('canvas'), {width: Math.round(W * scale), height: Math.round(height * scale)});
  const ctx = canvas.getContext('2d');
  let picture = source;
  if (!picture) {
    picture = Object.assign(document.createElement('canvas'), {width: W, height: H});
    picture.getContext('2d').putImageData(imageOf(state.cycle.frames[step.frame].picture), 0, 0);
  }
  ctx.imageSmoothingEnabled = false;
  ctx.drawImage(picture, 0, 0, canvas.width, Math.round(H * scale));
  const over = Object.assign(document.createElement('canvas'), {width: canvas.width, height: Math.round(H * scale)});
  const p = pen(over);
  if (unit) p.unit = unit;
  drawStep(p, step, state, mode);
  place(p);
  ctx.drawImage(over, 0, 0);
  if (height > H) {
    ctx.setTransform(scale, 0, 0, scale, 0, 0);
    ctx.fillStyle = '#fff';
    ctx.fillRect(0, H, W, height - H);
    ctx.fillStyle = '#000';
    ctx.fillRect(0, H, W, 1);
    ctx.textBaseline = 'top';
    (band || []).forEach(({text, font}, i) => {
      ctx.font = font;
      ctx.fillText(text, BAND.margin, H + BAND.margin + 2 + BAND.leading * i);
    });
  }
  return canvas;
}
