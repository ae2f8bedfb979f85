// Renders the panel: the cycle's trace lines up to the step shown, the one
// of the step shown marked, their corners numbered and marked kept or new in
// a mode that marks them, at an edge its pass's line so far in place of the
// pass's line; and, at an edge, the branch of the rule that decided it, the
// rule's deciding lines and its pass's result so far, as the cycle's
// algorithm words and marks them.
import {els} from '../elements.js';
import {modeOf, stepShown} from '../modes/modes.js';
import {cornersOf} from '../model/protocol.js';
import {rounded} from '../model/sentences.js';
import {algorithmOf} from '../algorithms/algorithms.js';
import {verdictShown} from '../model/verdict.js';
import {keepsClosed} from '../modes/predict.js';

const make = (tag, props = {}) => Object.assign(document.createElement(tag), props);

// A corner numbered and marked, its value rounded and exact; a value the
// algorithm lists (a corner without a point) as its text.
function cornerSpan(c, number, kind, marks) {
  if (!marks) return make('span', {textContent: c.text});
  if (!c.point) return make('span', {className: 'value', textContent: c.text});
  const span = make('span', {className: 'corner ' + kind, tabIndex: 0, title: c.text});
  span.setAttribute('aria-label', `${kind === 'new' ? 'crossing point' : 'corner'} ${number}: ${c.text}`);
  span.append(make('b', {textContent: number}), ' ', make('span', {className: 'rounded', textContent: rounded(c.point)}),
              make('span', {className: 'exact', textContent: c.text}));
  return span;
}

// A line's item: its name and its corners, each {text, point, kind}, or
// what stands for none.
function lineItem({name, corners}, marks, empty) {
  const li = make('li');
  const head = make('div', {className: 'name', textContent: name}), list = make('div', {className: 'list'});
  corners.forEach((c, k) => list.append(cornerSpan(c, k + 1, c.kind || 'given', marks), ' '));
  if (!corners.length) {
    list.classList.add('empty');
    list.textContent = empty;
  }
  li.append(head, list);
  return li;
}

// The items the list shows, each {key, li}: a line whose key is the same
// keeps its item, so that a step changes only the lines it changes.
let built = [];

// The trace lines told up to the step shown: as written, or, in a mode that
// marks them, their corners as the algorithm numbers and marks them, the
// line of an edge's pass its result so far.
function lines(state, step, marks, decided) {
  const {cycle} = state, algorithm = algorithmOf(state), shown = step ? cycle.frames[step.frame].line + (step.edge ? 1 : 0) : -1;
  const items = cycle.lines.slice(0, shown + 1).map((text, i) => {
    const atEdge = step && step.edge && i === shown;
    const line = atEdge ? algorithm.soFar(cycle, step.edge, decided)
                        : {name: text.slice(0, text.indexOf(':')), corners: marks ? algorithm.traceCorners(text, cycle) : cornersOf(text)};
    const empty = atEdge ? 'nothing yet' : algorithm.EMPTY;
    const key = JSON.stringify([line, marks, empty]), old = built[i];
    const li = old && old.key === key ? old.li : lineItem(line, marks, empty);
    const marked = i === shown ? 'shown' : '';
    if (li.className !== marked) li.className = marked;
    return {key, li};
  });
  const list = els.steps;
  items.forEach(({li}, i) => {
    const at = list.children[i];
    if (at !== li) at ? list.replaceChild(li, at) : list.append(li);
  });
  while (list.children.length > items.length) list.lastElementChild.remove();
  built = items;
}

// Edge e: its title, the branch of the rule that decided it and its words,
// the rule with its deciding lines marked, and its pass's result so far,
// what the edge added marked.
function edge(state, e) {
  const algorithm = algorithmOf(state), {text, colour} = algorithm.branchBadge(e), [words, more] = algorithm.branchWords(e);
  els.edgeTitle.textContent = algorithm.edgeTitle(e, state.run.window);
  const badge = make('span', {className: 'badge', textContent: text});
  badge.style.background = colour;
  const said = make('span', {className: 'branch-words'});
  said.append(' ' + words, ...(more ? [make('br'), more] : []));
  els.edgeBranch.replaceChildren(badge, said);
  const deciding = algorithm.decidingLines(e, state.cycle);
  els.rule.replaceChildren(...algorithm.RULE.map((line, k) => {
    const span = make('span', {textContent: line + '\n'});
    if (deciding.includes(k)) span.className = 'deciding';
    return span;
  }));
  const result = algorithm.resultSoFar(state.cycle, e);
  els.result.replaceChildren(...result.map((c, k) => {
    const li = make('li');
    li.append(cornerSpan(c, k + 1, c.kind, true));
    if (c.added) li.className = 'added';
    return li;
  }));
  if (!result.length) els.result.append(make('li', {textContent: 'nothing yet', className: 'empty'}));
  yoursBeside(state, e);
}

// Beside the side's result, at an edge of the pass that Check my answer's
// verdict says differs, the student's line of it (its first LISTED
// corners), the first corner that differs marked; not while predicting
// keeps the verdict closed.
const LISTED = 300;
function yoursBeside(state, e) {
  const v = verdictShown(state, algorithmOf(state)), p = v && v.parts;
  const shown = !!p && p.kind === 'differs' && p.pass === e.pass && !!p.yours && !keepsClosed(state);
  els.yours.hidden = !shown;
  if (!shown) return;
  const first = p.first && p.first.yours, at = first ? p.yours.indexOf(first) : -1, listed = p.yours.slice(0, LISTED);
  els.yoursList.replaceChildren(...listed.map((c, k) => make('li', {textContent: `${k + 1} ${c}`, className: k === at ? 'differs' : ''})));
  if (p.yours.length > LISTED) els.yoursList.append(make('li', {textContent: `… ${p.yours.length - LISTED} more`, className: 'empty'}));
  if (!p.yours.length) els.yoursList.append(make('li', {textContent: 'nothing', className: 'empty'}));
}

// What the panel shows, so that a render that changes nothing of it builds nothing.
let shown = [];

export function renderPanel(state) {
  const step = stepShown(state), mode = modeOf(state.view), {cycle} = state;
  const now = [cycle, cycle.lines.length, cycle.frames.length, step && step.frame, step && step.edge, step && step.ask && step.ask.name,
    mode, state.run.window, state.answers, state.answer.verdict, state.answer.asked];
  if (now.every((v, i) => v === shown[i])) return;
  shown = now;
  // A mode that asks first shows an edge's decision only once answered.
  const decided = !!step && (!mode.decided || mode.decided(step, state));
  lines(state, step, mode.marks, decided);
  els.edge.hidden = !(step && step.edge && decided);
  if (step && step.edge && decided) edge(state, step.edge);
}
