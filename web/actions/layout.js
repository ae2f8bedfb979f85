// The screen as large as the room for it allows, in its proportions: beside
// the controls and the panel on a wide page, above them on a narrow one,
// where the page may scroll past the heading; in full screen, at most the
// screen's height (less a classroom's room under it) beside a column for
// the caption, the edge's case and rule and the step buttons, their text
// sized for the projector (32 pixels of 1080 lines, whatever the screen's
// height), and the picture made smaller
// until all of the column lies on the screen. Side by side (?beside) the two screens share the width
// above the controls, the caption under both, or on a narrow page the one
// above the other. The page's text grows with it. The edge's case and rule
// follow the caption on a narrow page and in full screen, and open the
// panel on a wide one. Predicting's answers, never over the picture, open
// the column beside it on a wide page, the caption with them, so that the
// picture keeps its size whether a question or a verdict is said; they
// follow the edge's case and rule elsewhere.
import {els} from '../elements.js';
import {W, H} from '../model/screen.js';
import {noFullScreen} from '../model/sentences.js';

// The canvas's size, set only where it changes, which would clear it.
function size(canvas, w, h) {
  if (canvas.width !== w) canvas.width = w;
  if (canvas.height !== h) canvas.height = h;
}

// Returns whether the canvases changed their size, which clears them.
export function fit() {
  const {body, present, caption, header, frame, view, overlay, stage, edge, panel, side} = els, ask = els.ask.box;
  const dpr = window.devicePixelRatio || 1, root = document.documentElement;
  const full = document.fullscreenElement === present;
  const width = root.clientWidth, height = root.clientHeight;
  // The screen's room in full screen, which nothing set here changes.
  const room = full ? {width: present.clientWidth, height: present.clientHeight} : null;
  const wide = width >= 900, two = body.classList.contains('beside'), across = two && (full || wide) ? 2 : 1;
  if (!full) body.classList.toggle('narrow', !wide || two);
  body.classList.toggle('across', across === 2);
  const asideCaption = !full && wide && !two && body.classList.contains('predicting');
  if (asideCaption) {
    if (caption.nextElementSibling !== ask) ask.before(caption);
  } else if (caption.parentElement !== present) {
    els.beside.frame.after(caption);
  }
  // The Cases menu goes with the step buttons into full screen, and back.
  const cases = full ? els.presentControls : els.casesHome;
  if (els.casesMenu.parentElement !== cases) cases.append(els.casesMenu);
  if (full || !wide) {
    if (edge.previousElementSibling !== caption) caption.after(edge);
    if (ask.previousElementSibling !== edge) edge.after(ask);
  } else {
    if (ask.parentElement !== side) side.prepend(ask);
    if (asideCaption && caption.nextElementSibling !== ask) ask.before(caption);
    if (edge.parentElement !== panel) panel.prepend(edge);
  }
  if (!full) setVariable('--panel', panelOf(width) + 'px');
  // Passes, for the text's size changes the caption's height, and the
  // heading's where it wraps: the first reads them at the size of before,
  // the second at the size it set, the third at the size the second set.
  // The last takes the least room either of those two saw, which keeps a
  // size of text that wraps the heading from giving a picture too tall for
  // the page. A pass that changes nothing costs no layout. The canvases are
  // given their size once, after them.
  // In full screen the classroom's room, where it is shown, lies under the picture.
  const classRoom = full && els.room.box.parentElement === present && !els.room.box.hidden ? els.room.box : null;
  const under = () => (classRoom ? classRoom.offsetHeight + 16 : 0);
  let w, device, tall, above = 0;
  for (let pass = 0; pass < 3; ++pass) {
    if (full && two) {
      // the caption, the buttons and the classroom's room under both
      const below = caption.offsetHeight + els.presentControls.offsetHeight + under();
      w = Math.min((room.width - 3 * 16) / 2, (room.height - 4 * 16 - below) * W / H);
    } else if (full) {
      w = presentWidth(room, pass === 0 ? null : w, under());
    } else {
      const now = (asideCaption ? 0 : caption.offsetHeight) + (wide ? header.offsetHeight : 0);
      above = pass === 2 ? Math.max(above, now) : now;
      w = windowed(width, height, above, across);
    }
    // In full screen a whole number of device pixels that 4 divides keeps
    // 4:3 exactly; elsewhere the picture takes every device pixel of its room.
    device = full ? Math.floor(w * dpr / 4) * 4 : Math.floor(w * dpr);
    tall = Math.round(device * H / W);
    w = device / dpr;
    setVariable('--text', (full ? presentText(room) : textOf(w)) + 'px');
    setFrame(w, tall / dpr);
    // Two side by side take their columns' width from it (page.css), and
    // the caption under both its width, and the classroom's room under the
    // picture its place: a variable of the whole page's style, left as it
    // is for one picture alone.
    if (two || classRoom) setVariable('--frame', w + 'px');
    stage.style.width = full || body.classList.contains('narrow') ? '' : w + 'px';
  }
  // In full screen, the picture a little smaller while the column runs
  // off the screen, by 6 % at a time, down to three tenths of its width:
  // the fewest times that fit, looked for by halves, each look a layout.
  if (full && !two) {
    const devices = [device];
    for (let d = device; d / dpr > room.width * 0.3;) devices.push((d = Math.floor(d / dpr * 0.94 * dpr / 4) * 4));
    const at = k => {
      device = devices[k];
      tall = Math.round(device * H / W);
      w = device / dpr;
      setFrame(w, tall / dpr);
      if (classRoom) setVariable('--frame', w + 'px');
    };
    const fits = k => {
      at(k);
      return present.scrollHeight <= room.height + 1 && present.scrollWidth <= room.width + 1;
    };
    let fewest = 0, most = devices.length - 1;
    while (fewest < most) {
      const k = (fewest + most) >> 1;
      if (fits(k)) most = k;
      else fewest = k + 1;
    }
    at(fewest);
  }
  const canvases = [view, overlay, ...(two ? [els.beside.view, els.beside.overlay] : [])];
  const resized = canvases.some(c => c.width !== device || c.height !== tall);
  for (const canvas of canvases) size(canvas, device, tall);
  return resized;
}

// A variable of the page's style, set only where it changes: each change
// has the browser work out the style of every element again.
function setVariable(name, value) {
  const {style} = document.documentElement;
  if (style.getPropertyValue(name) !== value) style.setProperty(name, value);
}

function setFrame(w, h) {
  for (const f of [els.frame, els.beside.frame]) {
    f.style.width = w + 'px';
    f.style.height = h + 'px';
  }
}

// Present's text: 32 CSS pixels on a screen of 1080 lines, in proportion
// on another, and 24 at least; whole pixels, as textOf's. room: the
// screen's, {width, height}.
const presentText = room => Math.max(24, Math.round(32 * room.height / 1080));

// The picture's width in full screen: the screen's height but `under`
// pixels, or less where the column beside it needs the room; at most
// `before`, that of a pass before. room: the screen's, {width, height}.
function presentWidth(room, before, under) {
  const share = 0.7;
  const w = Math.min((room.width - 3 * 16) * share, (room.height - 2 * 16 - under) * W / H);
  return before === null ? w : Math.min(w, before);
}

// The panel's width on a page `width` CSS pixels wide: none on a narrow one.
const panelOf = width => (width >= 900 ? Math.min(520, Math.max(320, width * 0.3)) : 0);

// The width of each of `across` pictures side by side out of full screen,
// on a page width x height with `above` pixels of caption and heading over
// them; a single picture on a wide page has the panel beside it.
function windowed(width, height, above, across) {
  const gap = 12, panel = width >= 900 && across === 1;
  const roomW = (panel ? width - 3 * gap - panelOf(width) : width - 2 * gap) - (across - 1) * gap;
  const roomH = height - above - 3 * gap - (panel ? gap : 0);
  return Math.max(160, Math.min(roomW / across, roomH * W / H));
}

// The text's size, in whole pixels, beside a picture w CSS pixels wide out
// of full screen. The browser looks up fonts anew for each size of text:
// whole pixels keep a second pass that comes to nearly the same width from
// changing it, and the style's first guess (page.css) is often the same.
const textOf = w => Math.round(Math.min(26, Math.max(15, w * H / W / 36)));

// Present: the picture and its caption in full screen, or out of it;
// resolves to what the status line is to say where the browser refuses (a
// frame without allow="fullscreen"), with a link that opens the page in a
// new tab, else null.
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
    return noFullScreen(e.message, location.href);
  }
}
