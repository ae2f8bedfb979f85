// The page around the program: it starts clipdemo with the options of the
// address, hands it the keys (also from the buttons), shows its pictures as
// large as the page has room for, keeps the pictures of the running cycle to
// step through, lists the vertices from the program's --explain lines and,
// on request, explains each side and each edge from them; it saves a picture
// or the cycle, prints a handout, and lets the viewer draw a polygon of their
// own, drag its corners and the window's.
//
// This file reads the address, makes the state, wires the page's events to
// actions and shows the state after each with render(state).
import {els} from './elements.js';
import {makeState} from './state.js';
import {render} from './render/render.js';
import {press, start} from './run.js';
import {enterKey, go, setMode, startPlaying, stopPlaying, waited} from './playback.js';
import {changed} from './model/address.js';
import {stepShown, stepsOf} from './modes.js';
import {drawing, toolOf} from './tools.js';
import {draw} from './tools/draw.js';
import {pointerAt} from './pointer.js';
import {fit, present} from './layout.js';
import {savePicture} from './exports/picture.js';
import {saveCycle, saveExplained} from './exports/gif.js';
import {addressOf, copyLink} from './exports/link.js';
import {labelsShown} from './render/overlay.js';
import {afterHandout, handout} from './exports/handout.js';
import {showIcon} from './icon.js';
import {another, answer, answerKey, readCurve, resetCurve} from './predicting.js';
import {scale} from './program.js';

const state = makeState(location.search);
const {buttons, toggles, overlay, speed, ask} = els;

// The page shows the state, and its address follows the step shown, once
// the program has come to the step the address asked for.
function show() {
  render(state);
  if (state.view.aim || state.run.ended !== null) return;
  const address = addressOf(state, location.pathname, location.search);
  if (address && address !== location.pathname + location.search) history.replaceState(null, '', address);
}

// What a tool asks for: the address with these changes, which starts anew.
function follow(outcome) {
  if (outcome && outcome.open) location.assign(changed(location.pathname, location.search, outcome.open));
}

// An action of the viewer has changed the state: what the status line said
// for the moment goes, what a tool asks for is done, and the page shows it.
function done(outcome) {
  state.note = null;
  follow(outcome);
  show();
}
const act = fn => (...args) => done(fn(...args));

// What the page knows of the running program; its tests read it too.
window.clipdemoPage = {
  get pictures() { return state.run.pictures; },          // pictures shown since the program started
  get ended() { return state.run.ended; },                // its exit status once it has ended
  get firstPicture() { return state.run.firstPicture; },  // milliseconds from the navigation to the first picture
  get keyToPicture() { return state.run.keyToPicture; },  // milliseconds from a key to the picture it brought
  shown: () => state.cycle.frames[stepShown(state).frame],  // the picture shown: {image, picture, message, number}
  step: () => stepShown(state),                           // the step shown: {frame, edge}
  scale: (frame, w, h) => scale(frame.picture, w, h),     // a picture as the view scales it
  labels: labelsShown,                                    // the overlay's labels, each {text, box} in screen pixels
  state,
};

// The program from its start, at the address's step; started again, at
// its first picture.
function restart(again = true) {
  stopPlaying(state);
  if (again) history.replaceState(null, '', changed(location.pathname, location.search, {step: null, edge: null}));
  start(state, location.search, els.screen, {
    changed: show,
    waited: () => waited(state),
    over: () => {
      stopPlaying(state);
      if (drawing(state)) draw.end(state);
    },
  });
  show();
}

const togglePlay = () => (state.view.playing ? stopPlaying(state) : startPlaying(state, Number(speed.value), show));
const presentIt = () => present().then(note => {
  if (note) {
    state.note = [note];
    show();
  }
});

// The page's own keys; the program's are Enter, Esc and the rest, of
// which all but Enter and Esc keep their browser meaning as well. A
// presentation's clicker sends PageDown and PageUp: they step too.
const back = () => go(state, state.view.at - 1), forward = () => go(state, state.view.at + 1);
const pageKeys = {
  ArrowLeft: back, ArrowRight: forward, PageUp: back, PageDown: forward,
  Home: () => go(state, 0), End: () => go(state, stepsOf(state).length - 1), ' ': togglePlay, f: presentIt,
};

document.addEventListener('keydown', e => {
  const altGr = e.getModifierState && e.getModifierState('AltGraph');
  if ((!altGr && (e.ctrlKey || e.metaKey || e.altKey)) || e.isComposing) return;
  const target = e.target.closest ? e.target : document.body;
  if (target === ask.number) return; // a number field keeps its keys; its Enter answers
  if (target.closest('button') && (e.key === 'Enter' || e.key === ' ')) return;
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
on(buttons.copy, 'click', () => copyLink(state).then(note => {
  if (note) {
    state.note = note;
    show();
  }
}));
on(buttons.saveCycle, 'click', () => saveCycle(state));
on(buttons.saveExplained, 'click', () => saveExplained(state));
on(buttons.handout, 'click', () => handout(state));
on(buttons.present, 'click', presentIt);
on(buttons.draw, 'click', () => {
  if (drawing(state)) return draw.end(state);
  stopPlaying(state);
  draw.begin(state);
});
on(buttons.undo, 'click', () => draw.undo(state));
on(buttons.done, 'click', () => draw.finish(state));
const mode = () => {
  const {explain, edges, predict} = state.view;
  history.replaceState(null, '', changed(location.pathname, location.search, {explain, edges, predict}));
};
on(toggles.explain, 'change', () => { setMode(state, {explain: toggles.explain.checked}); mode(); });
on(toggles.edges, 'change', () => { setMode(state, {edges: toggles.edges.checked}); mode(); });
on(toggles.predict, 'change', () => { setMode(state, {predict: toggles.predict.checked}); mode(); });
on(toggles.exact, 'change', () => { state.view.exact = toggles.exact.checked; });
on(els.status, 'click', e => e.target.closest('button') && restart());
// Predicting: the answers, the number field and its buttons, the way on.
on(ask.edge, 'click', e => e.target.closest('button') && answer(state, e.target.closest('button').dataset.answer));
const counted = () => answer(state, ask.number.value.trim() === '' ? NaN : Number(ask.number.value));
ask.number.addEventListener('keydown', e => {
  if (e.key !== 'Enter') return;
  e.preventDefault();
  done(counted());
});
on(ask.answer, 'click', counted);
const stepNumber = by => () => {
  ask.number.value = String(Math.max(0, (Number(ask.number.value) || 0) + by));
  if (!state.touch) ask.number.focus({preventScroll: true});
};
ask.less.addEventListener('click', stepNumber(-1));
ask.more.addEventListener('click', stepNumber(1));
on(ask.next, 'click', () => go(state, state.view.at + 1));
on(ask.another, 'click', () => another(state, location.search));
on(ask.reset, 'click', () => resetCurve(state));
// The answers on a narrow page, as they come and go, change the room
// under the picture.
new ResizeObserver(() => {
  fit();
  show();
}).observe(ask.box);

// Whether the last pointer was a finger, wherever it was put down: a field
// is then not given the focus, which would open the screen's keyboard.
document.addEventListener('pointerdown', e => { state.touch = e.pointerType === 'touch'; }, true);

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

showIcon(clipdemoIcon);
readCurve(state);
fit();
restart(false);
