// The page around the program: it starts clipdemo with the options of the
// address, hands it the keys (also from the buttons), shows its pictures as
// large as the page has room for, keeps the pictures of the running cycle to
// step through, lists the vertices from the program's --explain lines and,
// on request, explains each pass and each edge from them; it saves a picture
// or the cycle, prints a handout, and lets the viewer draw a polygon of their
// own, drag its corners and the window's.
//
// This file reads the address, makes the state, wires the page's events to
// actions and shows the state after each (show()).
import {els} from './elements.js';
import {makeState} from './state.js';
import {render, renderOverlays, renderPictures} from './render/render.js';
import {scaleView} from './actions/view_picture.js';
import {picturesShown, press, start} from './actions/run.js';
import {atCycleEnd, enterKey, go, startPlaying, stopPlaying, toCycleEnd, toSideEnd, waited} from './actions/playback.js';
import {changed, has, valueOf} from './model/address.js';
import {itemAt, itemChanges, sequenceOf} from './model/sequence.js';
import {stepsOf} from './modes/modes.js';
import {drawing, toolOf} from './tools/tools.js';
import {draw} from './tools/draw.js';
import {pointerAt} from './tools/pointer.js';
import {fit, present} from './actions/layout.js';
import {savePicture, saveShown} from './exports/picture.js';
import {saveCycle, saveExplained} from './exports/gif.js';
import {addressOf, copyEmbed, copyLink} from './exports/link.js';
import {afterHandout, handout} from './exports/handout.js';
import {showIcon} from './icon.js';
import {expose} from './expose.js';
import {wireAnswer} from './actions/checking.js';
import {answerKey, changeMode, recordFinished, setPredict, wirePredict} from './actions/predicting.js';
import {follow as followTeacher, follows, joinRoom, studentKey, teacherShown, wireRoom} from './classroom/classroom.js';

// The script runs: the sentence for a page whose script cannot goes.
els.notStarted.remove();
const state = makeState(location.search);
const {buttons, toggles, overlay, speed, ask} = els;

// The address follows the step shown, once the program has come to the
// step the address asked for: at once, or where it was written less than
// SPACED ago, as soon as that has passed. The browser drops the address's
// changes that come faster than it allows (200 in 10 seconds: a key held
// down, a clicker pressed quickly), and the address would stay behind the
// step. It is written at once before the page writes it otherwise, before
// a copy, before a reload by its keys (which the page then reloads itself),
// and before what may reload the page or copy its address: a key the page
// leaves to the browser, the pointer leaving the page, its menu, and the
// page being left.
const SPACED = 100;
let addressDue = null, addressAt = -Infinity;

function writeAddress() {
  clearTimeout(addressDue);
  addressDue = null;
  if (state.view.aim || state.run.ended !== null) return;
  const address = addressOf(state, location.pathname, location.search);
  if (address && address !== location.pathname + location.search) {
    history.replaceState(null, '', address);
    addressAt = performance.now();
  }
  // In a room, the students follow the teacher's page where its address is.
  teacherShown(state);
}

function addressLater() {
  if (addressDue !== null) return;
  const wait = addressAt + SPACED - performance.now();
  if (wait <= 0) writeAddress();
  else addressDue = setTimeout(writeAddress, wait);
}

// The address with these changes, the step shown written first.
function rewrite(changes) {
  writeAddress();
  history.replaceState(null, '', changed(location.pathname, location.search, changes));
}

// The page shows the state, and its address follows. Side by side until
// the page finds nothing to show beside, laid out for two. The screen is
// drawn once, before the page's elements change, while their style stands
// as the last frame left it: a canvas takes its font from its style, which
// the browser would otherwise work out again in the middle of the changes.
// In full screen the column beside the picture takes the room its words
// need, so that the screen is drawn after them, at the size that leaves.
let pictureAlone = null; // the run whose first picture was shown alone
function show() {
  if (els.body.classList.contains('beside') !== state.view.beside) {
    els.body.classList.toggle('beside', state.view.beside);
    fit();
  }
  const full = !!document.fullscreenElement;
  if (full) {
    render(state);
    fit();
  }
  scaleView(state, () => renderPictures(state));
  renderOverlays(state);
  // A run's first picture has a frame to itself: the rest of the page is
  // built for it once that frame is shown.
  if (!full && !state.run.shown && state.run.pictures && pictureAlone !== state.run) {
    pictureAlone = state.run;
    if (document.hidden) setTimeout(show);
    else requestAnimationFrame(() => setTimeout(show));
    return;
  }
  if (!full) render(state);
  picturesShown(state, performance.now());
  addressLater();
}
addEventListener('pagehide', writeAddress);
addEventListener('beforeunload', writeAddress);
document.addEventListener('visibilitychange', () => document.visibilityState === 'hidden' && writeAddress());
document.documentElement.addEventListener('mouseleave', writeAddress);
document.addEventListener('contextmenu', writeAddress);

// What a tool asks for: the address with these changes, which starts anew.
function follow(outcome) {
  if (!outcome || !outcome.open) return;
  writeAddress();
  location.assign(changed(location.pathname, location.search, outcome.open));
}

// An action of the viewer has changed the state: what the status line said
// for the moment goes, what a tool asks for is done, and the page shows it;
// an action that handed the program a key, together with what the key
// brings, at the program's next wait.
function done(outcome) {
  state.note = null;
  follow(outcome);
  if (!state.run.answering) show();
}
const act = fn => (...args) => done(fn(...args));

expose(state);

// The program from its start, at the address's step; started again, at
// its first picture.
function restart(again = true) {
  stopPlaying(state);
  if (again) rewrite({step: null, edge: null});
  start(state, location.search, els.screen, els.beside.screen, {
    changed: show,
    waited: () => {
      waited(state);
      // A student's page keeps no curve: its answers are mostly the teacher's.
      if (!follows(state)) recordFinished(state);
      followTeacher(state);
    },
    over: () => {
      stopPlaying(state);
      if (drawing(state)) draw.end(state);
    },
    // Side by side, a cycle the program chose is started again by its
    // seed, for both; once the run that chose it has told its picture.
    reseeded: seed => setTimeout(() => {
      rewrite({seed: String(seed)});
      restart(false);
    }),
  });
  show();
}

// A lesson (?lesson=): its items stepped in this one run of the page, full
// screen kept; the address opens at its first item when it names none.
const sequence = sequenceOf(location.search);
const itemNow = () => (sequence ? itemAt(sequence, location.search) : -1);
function toItem(k) {
  if (!sequence || k < 0 || k >= sequence.length) return false;
  rewrite(itemChanges(sequence[k]));
  state.view.case = valueOf(location.search, 'case');
  restart(false);
  return true;
}
if (sequence && itemNow() < 0 && !has(location.search, 'polygon') && !has(location.search, 'segments')) {
  history.replaceState(null, '', changed(location.pathname, location.search, itemChanges(sequence[0])));
  state.view.case = valueOf(location.search, 'case');
}

const togglePlay = () => (state.view.playing ? stopPlaying(state) : startPlaying(state, Number(speed.value), show));
const presentIt = () => present().then(note => {
  if (note) {
    state.note = note;
    show();
  }
});

// The page's own keys; the program's are Enter, Esc and the rest, of
// which all but Enter and Esc keep their browser meaning as well. A
// presentation's clicker sends PageDown and PageUp: they step too, and in
// a lesson go on from the cycle's end to the next item and back from its
// first step to the one before; its key for a blank screen, `.` or `b`,
// skips to the side's end. In a lesson, `n` and `p` go to the next and the
// previous item.
const back = () => go(state, state.view.at - 1), forward = () => go(state, state.view.at + 1);
const clickerBack = () => (state.view.at === 0 && toItem(itemNow() - 1)) || back();
const clickerForward = () => (atCycleEnd(state) && toItem(itemNow() + 1)) || forward();
const pageKeys = {
  ArrowLeft: back, ArrowRight: forward, PageUp: clickerBack, PageDown: clickerForward,
  Home: () => go(state, 0), End: () => toCycleEnd(state), ' ': togglePlay, f: presentIt,
  '.': () => toSideEnd(state), b: () => toSideEnd(state),
  ...(sequence ? {n: () => toItem(itemNow() + 1), p: () => toItem(itemNow() - 1)} : {}),
};

document.addEventListener('keydown', e => {
  const altGr = e.getModifierState && e.getModifierState('AltGraph');
  // A reload by its key reloads the address written now: the browser's own
  // may reload the address of before, its write not yet come to it.
  if (e.key === 'F5' || ((e.ctrlKey || e.metaKey) && !e.altKey && e.key.toLowerCase() === 'r')) {
    e.preventDefault();
    writeAddress();
    location.reload();
    return;
  }
  if (!altGr && (e.ctrlKey || e.metaKey || e.altKey)) writeAddress(); // a copy of the address, perhaps
  if ((!altGr && (e.ctrlKey || e.metaKey || e.altKey)) || e.isComposing) return;
  if (/^F\d+$/.test(e.key)) writeAddress();
  const target = e.target.closest ? e.target : document.body;
  if (target.closest('textarea')) return; // Check my answer's box takes every key
  if (target === ask.number || target === ask.bitsField) return; // a field keeps its keys; its Enter answers
  // A student's page follows the teacher's: its keys answer, and do nothing else.
  if (follows(state)) {
    if (target !== els.class.number && studentKey(state, e.key)) {
      e.preventDefault();
      done();
    }
    return;
  }
  if (target.closest('button, a, summary') && (e.key === 'Enter' || e.key === ' ')) return;
  // A list takes its own keys but Enter and Esc; a check box its space bar.
  if (target.closest('select') && e.key !== 'Enter' && e.key !== 'Escape') return;
  if (target.closest('input') && e.key === ' ') return;
  if (drawing(state)) {
    const outcome = draw.key(state, e);
    if (outcome === false) return;
    e.preventDefault();
    done(outcome);
    return;
  }
  if (answerKey(state, e.key)) {
    e.preventDefault();
    done();
    return;
  }
  if (pageKeys[e.key] || e.key === 'Enter' || e.key === 'Escape') e.preventDefault();
  if (pageKeys[e.key]) act(pageKeys[e.key])();
  else if (e.key === 'Enter' || e.key === 'Escape') act(enterKey)(state, e.key, e.timeStamp);
  else act(press)(state, e.key, e.timeStamp);
});
for (const b of Object.values(buttons)) b.addEventListener('mousedown', e => e.preventDefault()); // the keys stay with the page
const on = (element, event, fn) => element.addEventListener(event, act(fn));
on(buttons.enter, 'click', () => drawing(state) || enterKey(state, 'Enter', performance.now()));
on(buttons.esc, 'click', () => drawing(state) || enterKey(state, 'Escape', performance.now()));
on(buttons.back, 'click', back);
on(buttons.forward, 'click', forward);
on(buttons.play, 'click', togglePlay);
on(buttons.presentBack, 'click', back);
on(buttons.presentForward, 'click', forward);
on(buttons.presentPlay, 'click', togglePlay);
on(speed, 'change', () => {
  if (!state.view.playing) return;
  stopPlaying(state);
  startPlaying(state, Number(speed.value), show);
});
on(buttons.save, 'click', () => savePicture(state));
on(buttons.saveShown, 'click', () => saveShown(state));
// What the status line is to say once a copy to the clipboard has settled.
const noted = note => {
  if (note) {
    state.note = note;
    show();
  }
};
on(buttons.copy, 'click', () => {
  writeAddress();
  return copyLink(state).then(noted);
});
on(buttons.embed, 'click', () => {
  writeAddress();
  return copyEmbed(state).then(noted);
});
on(buttons.saveCycle, 'click', () => saveCycle(state));
on(buttons.saveExplained, 'click', () => saveExplained(state));
on(buttons.handout, 'click', () => handout(state));
on(buttons.present, 'click', presentIt);
// Drawing, for a polygon of one's own or the challenge's; again, cancelled.
const drawButton = options => () => {
  if (drawing(state)) return draw.end(state);
  stopPlaying(state);
  draw.begin(state, options);
};
on(buttons.draw, 'click', drawButton());
on(buttons.challenge, 'click', drawButton({challenge: true}));
on(buttons.undo, 'click', () => draw.undo(state));
on(buttons.done, 'click', () => draw.finish(state));
// The check boxes that the address keeps.
const mode = () => rewrite({explain: state.view.explain, edges: state.view.edges,
                              predict: state.view.predict && (state.view.rule === 'exact' ? 'exact' : true)});
on(toggles.explain, 'change', () => { changeMode(state, {explain: toggles.explain.checked}); mode(); });
on(toggles.edges, 'change', () => { changeMode(state, {edges: toggles.edges.checked}); mode(); });
on(toggles.predict, 'change', () => { setPredict(state, toggles.predict.checked); mode(); });
on(toggles.exact, 'change', () => rewrite({exact: (state.view.exact = toggles.exact.checked)}));
on(toggles.pieces, 'change', () => rewrite({pieces: (state.view.pieces = toggles.pieces.checked)}));
on(els.status, 'click', e => e.target.closest('button') && restart());
// A case chosen in full screen opens in it, the program started anew.
els.cases.addEventListener('click', e => {
  const a = e.target.closest('a');
  if (!a || !document.fullscreenElement) return;
  e.preventDefault();
  els.casesMenu.open = false;
  writeAddress();
  history.replaceState(null, '', a.getAttribute('href'));
  state.view.case = valueOf(location.search, 'case');
  restart(false);
});
wirePredict(state, {on, done, show, fit});
// Whether the last pointer was a finger, wherever it was put down: a field
// is then not given the focus, which would open the screen's keyboard.
// In a frame of another page, the first tap anywhere gives the page the keys.
document.addEventListener('pointerdown', e => {
  state.touch = e.pointerType === 'touch';
  if (window !== window.top && !document.hasFocus()) window.focus();
}, true);

wireAnswer(state, {on, show, noted});
wireRoom(state, {on, done});

// The pointer: the tool in use takes it, as a screen pixel and its reach.
overlay.addEventListener('pointerdown', e => {
  state.touch = e.pointerType === 'touch';
  const outcome = toolOf(state).down(state, pointerAt(e, overlay, state.touch));
  if (outcome && outcome.capture) {
    overlay.setPointerCapture(e.pointerId);
    e.preventDefault();
  }
  done(outcome);
});
// A finger on the picture scrolls and zooms the page, but where the tool
// in use takes it: drawing, or a corner to drag.
overlay.addEventListener('touchstart', e => {
  const t = e.touches[0];
  if (e.touches.length === 1 && toolOf(state).holds(state, pointerAt({clientX: t.clientX, clientY: t.clientY, button: 0, pointerType: 'touch'}, overlay, true))) e.preventDefault();
}, {passive: false});
on(overlay, 'dblclick', () => drawing(state) && draw.finish(state));
overlay.addEventListener('pointermove', e => {
  const grabbable = state.grabbable, tool = state.tool;
  toolOf(state).move(state, pointerAt(e, overlay, state.touch));
  if (tool || grabbable !== state.grabbable) show();
});
on(overlay, 'pointerup', () => toolOf(state).up(state));
on(overlay, 'pointercancel', () => state.tool && state.tool.name === 'drag' && (state.tool = null));
addEventListener('resize', act(fit));
document.addEventListener('fullscreenchange', act(fit));
addEventListener('afterprint', afterHandout);
// The program's exit unwinds its stack by throwing ExitStatus, which after
// a key wait nothing catches; its end is taken in onExit.
addEventListener('unhandledrejection', e => {
  if (e.reason && e.reason.name === 'ExitStatus') e.preventDefault();
});

joinRoom(state, {restart: () => restart(false), show});
fit();
restart(false);
// The icon waits for a moment the page has nothing to do: while the
// program compiles, before its first picture.
setTimeout(() => showIcon(clipdemoIcon));
