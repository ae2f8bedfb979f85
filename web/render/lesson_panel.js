// Renders the concave lesson's controls and panel: the True pieces check
// box, the Cases menu of the program's named cases (each a link to its
// address, the other options kept), the challenge's button and verdict, and
// beside the program's result the true pieces with their tints and areas.
import {els} from '../elements.js';
import {changed} from '../model/address.js';
import {hasBridge} from '../model/lesson_lines.js';
import {CHALLENGE, caseEntry, pieceSaid, resultSaid} from '../model/lesson_sentences.js';
import {verdict} from '../modes/lesson_shown.js';
import {algorithmOf} from '../algorithms/algorithms.js';
import {drawing} from '../tools/tools.js';
import {TINTS} from '../pen.js';

const make = (tag, props = {}) => Object.assign(document.createElement(tag), props);

// What the menu and the panel show, so that a render that changes nothing
// of them builds nothing; the menu's links follow the address.
let menu = [], shown = [];

// The address of a case, or with null of none: the page's own with the
// case set and its polygon, step and challenge gone.
const caseAddress = name => changed(location.pathname, location.search, {case: name, polygon: null, step: null, challenge: null});

function cases(state) {
  // The links change only where the address does besides what they set:
  // not at each step.
  const base = caseAddress(null);
  if (!state.cases || (menu[0] === state.cases && menu[1] === base)) return;
  menu = [state.cases, base];
  els.cases.replaceChildren(...state.cases.map(c => {
    const a = make('a', {textContent: caseEntry(c), href: caseAddress(c.name)});
    if (c.name === state.view.case) a.setAttribute('aria-current', 'true');
    const li = make('li');
    li.append(a);
    return li;
  }));
}

export function renderLesson(state) {
  const {toggles, buttons, challengeVerdict: said, lesson: section} = els, {view, cycle, run} = state;
  // The lesson is of an algorithm that has one.
  const algorithm = algorithmOf(state), none = !!algorithm && !algorithm.lesson;
  toggles.pieces.parentElement.hidden = buttons.challenge.hidden = none;
  toggles.pieces.checked = view.pieces;
  const challenging = drawing(state) && !!state.tool.challenge;
  buttons.challenge.setAttribute('aria-pressed', String(challenging));
  buttons.challenge.textContent = challenging ? 'Cancel the challenge' : CHALLENGE;
  cases(state);
  said.hidden = !view.challenge;
  if (view.challenge) {
    said.textContent = verdict(state);
    const met = hasBridge(cycle.lesson);
    said.className = met === null ? '' : met ? 'met' : 'not-met';
  }
  const lesson = cycle.lesson, now = [lesson, view.pieces, view.explain, run.window];
  if (now.every((v, i) => v === shown[i])) return;
  shown = now;
  section.hidden = !lesson || (lesson.count === null && !lesson.unknown) || !(view.pieces || view.explain);
  if (section.hidden) return;
  els.lessonResult.textContent = lesson.unknown ? `No true pieces: ${lesson.unknown}.` : resultSaid(lesson, run.window, algorithmOf(state));
  els.piecesList.replaceChildren(...lesson.pieces.map((p, k) => {
    const li = make('li');
    const swatch = make('span', {className: 'swatch', textContent: p.number});
    swatch.style.background = TINTS[k % TINTS.length];
    li.append(swatch, ' ', make('span', {className: 'list', textContent: pieceSaid(p)}));
    return li;
  }));
  if (!lesson.unknown && !lesson.pieces.length) els.piecesList.append(make('li', {className: 'empty', textContent: 'none: the polygon and the window share no area'}));
}
