// The screen as large as the room for it allows, in its proportions: beside
// the controls and the panel on a wide page, above them on a narrow one,
// where the page may scroll past the heading; in full screen, the whole
// screen less the caption and the answers under it. The page's text grows
// with it.
import {els} from './elements.js';
import {W, H} from './screen.js';

export function fit() {
  const {body, present, caption, header, frame, view, overlay, stage} = els, ask = els.ask.box;
  const dpr = window.devicePixelRatio || 1, gap = 12, root = document.documentElement;
  const full = document.fullscreenElement === present;
  const width = root.clientWidth, height = root.clientHeight;
  let w;
  for (let pass = 0; pass < 2; ++pass) {
    // The caption and the questions' answers lie under the picture, never over it.
    const under = caption.offsetHeight + (ask.hidden ? 0 : ask.offsetHeight);
    if (full) {
      w = Math.min(present.clientWidth, (present.clientHeight - under) * W / H);
    } else {
      const wide = width >= 900;
      body.classList.toggle('narrow', !wide);
      const panel = wide ? Math.min(520, Math.max(320, width * 0.3)) : 0;
      root.style.setProperty('--panel', panel + 'px');
      const roomW = wide ? width - 3 * gap - panel : width - 2 * gap;
      const roomH = height - under - 3 * gap - (wide ? header.offsetHeight + gap : 0);
      w = Math.max(160, Math.min(roomW, roomH * W / H));
    }
    const device = Math.floor(w * dpr);
    w = device / dpr;
    const text = full ? Math.max(24, w * H / W / 28) : Math.min(26, Math.max(15, w * H / W / 36));
    root.style.setProperty('--text', text + 'px');
    frame.style.width = w + 'px';
    frame.style.height = Math.round(device * H / W) / dpr + 'px';
    stage.style.width = full || body.classList.contains('narrow') ? '' : w + 'px';
    // A canvas given its size again is cleared: only a new size is given.
    const high = Math.round(device * H / W);
    if (view.width !== device || view.height !== high) {
      view.width = overlay.width = device;
      view.height = overlay.height = high;
    }
  }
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
