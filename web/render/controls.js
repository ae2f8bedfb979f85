// Renders the controls and the lines around them: the buttons as the run
// and the step shown allow them, the check boxes as the mode is, the status
// line, which says where in the cycle the step shown is, and what the
// program wrote besides its trace.
import {els} from '../elements.js';
import {shownAt, stepsOf} from '../modes/modes.js';
import {complete, pictureCount} from '../model/steps.js';
import {pictureOf} from '../model/sentences.js';
import {algorithmOf} from '../algorithms/algorithms.js';
import {atLastWait} from '../state.js';
import {drawing, toolOf} from '../tools/tools.js';
import {itemAt, itemSaid, sequenceOf} from '../model/sequence.js';

// A status line's parts as elements: a text, {link, href}, or {again}, the
// button that starts the program again.
function part(p) {
  if (typeof p === 'string') return p;
  if (p.again) return Object.assign(document.createElement('button'), {type: 'button', textContent: p.again});
  return Object.assign(document.createElement('a'), {textContent: p.link, href: p.href, ...(p.tab ? {target: '_blank', rel: 'noopener'} : {})});
}

// What the status line shows, so that one it shows already keeps its elements.
let said = null;

function status(state, all, at) {
  const {run, cycle} = state;
  let parts;
  if (drawing(state)) parts = [toolOf(state).status(state)];
  else if (state.note) parts = state.note;
  else if (run.ended !== null) parts = run.endNote || [''];
  else if (!all[at]) parts = [''];
  else {
    const e = all[at].edge;
    parts = [e ? algorithmOf(state).edgeWhere(e, cycle) : pictureOf(all[at].frame + 1, pictureCount(cycle))];
  }
  const key = JSON.stringify(parts);
  if (key === said) return;
  said = key;
  els.status.replaceChildren(...parts.map(part));
}

export function renderControls(state) {
  const {buttons, toggles, body} = els, {run, cycle, view} = state;
  const all = stepsOf(state), at = shownAt(state, all), step = all[at], over = run.ended !== null;
  const had = document.activeElement;
  buttons.enter.disabled = buttons.esc.disabled = over;
  buttons.esc.textContent = atLastWait(run) && !over ? 'Quit (Esc)' : 'Go on (Esc)';
  buttons.back.disabled = buttons.presentBack.disabled = at <= 0;
  buttons.forward.disabled = buttons.presentForward.disabled = at >= all.length - 1 && (over || !cycle.frames.length);
  buttons.play.disabled = buttons.presentPlay.disabled = over || !cycle.frames.length;
  buttons.play.textContent = view.playing ? 'Pause (Space)' : 'Play (Space)';
  buttons.presentPlay.textContent = view.playing ? 'Pause' : 'Play';
  buttons.play.setAttribute('aria-pressed', String(!!view.playing));
  buttons.presentPlay.setAttribute('aria-pressed', String(!!view.playing));
  buttons.save.disabled = buttons.saveShown.disabled = buttons.copy.disabled = buttons.embed.disabled = !step;
  buttons.saveCycle.disabled = buttons.saveExplained.disabled = buttons.handout.disabled = !complete(cycle);
  buttons.draw.textContent = drawing(state) ? 'Cancel drawing' : 'Draw your own polygon';
  buttons.draw.setAttribute('aria-pressed', String(drawing(state)));
  buttons.undo.hidden = buttons.done.hidden = !drawing(state);
  // A polygon is drawn for an algorithm that clips one.
  const algorithm = algorithmOf(state);
  buttons.draw.hidden = !!algorithm && algorithm.clips !== 'polygon';
  // Side by side, the two step by pictures together.
  toggles.edges.parentElement.hidden = toggles.predict.parentElement.hidden = view.beside;
  toggles.explain.checked = view.explain;
  toggles.edges.checked = view.edges;
  toggles.predict.checked = !!view.predict;
  toggles.exact.checked = view.exact;
  body.classList.toggle('drawing', drawing(state));
  body.classList.toggle('exact', view.exact);
  body.classList.toggle('no-screen', over && run.pictures === 0);
  // A step button that disabled itself hands the focus to the other one,
  // or to the screen, rather than to the page.
  if (had && had.disabled) {
    const pair = [[buttons.back, buttons.forward], [buttons.presentBack, buttons.presentForward]].find(p => p.includes(had));
    const other = pair ? pair[pair[0] === had ? 1 : 0] : buttons.back;
    (other.disabled ? els.view : other).focus({preventScroll: true});
  }
  status(state, all, at);
  // In a lesson, which of its items this is.
  const items = sequenceOf(location.search), item = items ? itemAt(items, location.search) : -1;
  els.sequence.hidden = item < 0;
  els.sequence.textContent = item < 0 ? '' : itemSaid(items, item);
  const errors = run.errors + (state.partner ? state.partner.run.errors : '');
  els.errors.textContent = errors;
  els.errors.hidden = !errors;
  els.output.textContent = run.output;
  els.output.hidden = !run.output.trim();
}
