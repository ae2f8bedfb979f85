// The screen as large as the room for it allows, in its proportions: beside
// the controls and the panel on a wide page, above them on a narrow one,
// where the page may scroll past the heading; in full screen, the screen's
// height beside a column for the caption, the edge's case and rule and the
// step buttons. The page's text grows with it. The edge's case and rule
// follow the caption on a narrow page and in full screen, and open the
// panel on a wide one. Predicting's answers, never over the picture, open
// the column beside it on a wide page and follow the edge's case and rule
// elsewhere.
import {els} from './elements.js';
import {W, H} from './screen.js';

// The canvas's size, set only where it changes, which would clear it.
function size(canvas, w, h) {
  if (canvas.width !== w) canvas.width = w;
  if (canvas.height !== h) canvas.height = h;
}

export function fit() {
  const {body, present, caption, header, frame, view, overlay, stage, edge, panel, side, presentControls} = els, ask = els.ask.box;
  const dpr = window.devicePixelRatio || 1, gap = 12, root = document.documentElement;
  const full = document.fullscreenElement === present;
  const width = root.clientWidth, height = root.clientHeight;
  const wide = width >= 900;
  if (!full) body.classList.toggle('narrow', !wide);
  if (full || !wide) {
    if (edge.previousElementSibling !== caption) caption.after(edge);
    if (ask.previousElementSibling !== edge) edge.after(ask);
  } else {
    if (ask.parentElement !== side) side.prepend(ask);
    if (edge.parentElement !== panel) panel.prepend(edge);
  }
  // Two passes, for the text's size changes the caption's height; the
  // canvases are given their size once, after them.
  let w, device, tall;
  for (let pass = 0; pass < 2; ++pass) {
    if (full) {
      const share = present.clientWidth >= 1600 ? 0.7 : 0.64; // of the width, the rest for the lesson's column
      w = Math.min((present.clientWidth - 3 * 16) * share, (present.clientHeight - 2 * 16) * W / H);
    } else {
      const panel = wide ? Math.min(520, Math.max(320, width * 0.3)) : 0;
      root.style.setProperty('--panel', panel + 'px');
      const roomW = wide ? width - 3 * gap - panel : width - 2 * gap;
      const roomH = height - caption.offsetHeight - 3 * gap - (wide ? header.offsetHeight + gap : 0);
      w = Math.max(160, Math.min(roomW, roomH * W / H));
    }
    // In full screen a whole number of device pixels that 4 divides keeps
    // 4:3 exactly; elsewhere the picture takes every device pixel of its room.
    device = full ? Math.floor(w * dpr / 4) * 4 : Math.floor(w * dpr);
    tall = Math.round(device * H / W);
    w = device / dpr;
    const text = full ? Math.max(24, w * H / W / 40) : Math.min(26, Math.max(15, w * H / W / 36));
    root.style.setProperty('--text', text + 'px');
    frame.style.width = w + 'px';
    frame.style.height = tall / dpr + 'px';
    stage.style.width = full || body.classList.contains('narrow') ? '' : w + 'px';
  }
  size(view, device, tall);
  size(overlay, device, tall);
}

// Present: the picture and its caption in full screen, or out of it;
// resolves to a reason where the browser refuses, else null.
export async function present() {
  if (document.fullscreenElement) {
    document.exitFullscreen();
    return null;
  }
  if (!els.present.requestFullscreen) return null;
  try {
    await els.present.requestFullscreen();
    return null;
  } catch (e) {
    return `No full screen here: ${e.message}`;
  }
}
