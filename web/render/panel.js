// Renders the panel: the cycle's trace lines up to the step shown, the one
// of the step shown marked, their corners numbered and marked kept or new in
// a mode that marks them, at an edge its pass's result so far in place of
// the pass's line; and, at an edge, the branch of the rule that decided it,
// the rule's deciding lines and its pass's result so far, as the cycle's
// algorithm words them.
import {els} from '../elements.js';
import {modeOf, stepShown} from '../modes/modes.js';
import {cornersOf} from '../model/protocol.js';
import {resultOf} from '../model/steps.js';
import {rounded} from '../model/sentences.js';
import {algorithmOf} from '../algorithms/algorithms.js';

const make = (tag, props = {}) => Object.assign(document.createElement(tag), props);

function cornerSpan(c, number, kind, marks) {
  if (!marks) return make('span', {textContent: c.text});
  const span = make('span', {className: 'corner ' + kind, tabIndex: 0, title: c.text});
  span.setAttribute('aria-label', `${kind === 'new' ? 'crossing point' : 'corner'} ${number}: ${c.text}`);
  span.append(make('b', {textContent: number}), ' ', make('span', {className: 'rounded', textContent: rounded(c.point)}),
              make('span', {className: 'exact', textContent: c.text}));
  return span;
}

// A pass's result through edge e, as a trace line writes it, closed; or
// before it, while its decision is not shown yet.
function soFar(cycle, e, decided) {
  const result = resultOf(cycle, e.pass, decided ? {through: e.j} : {before: e.j});
  return `${e.pass} (so far, ${decided ? 'through' : 'before'} edge ${e.j}):` + [...result, ...result.slice(0, 1)].map(c => ' ' + c.text).join('');
}

// A trace line's item: its name and its corners, or what stands for none.
function lineItem(text, kinds, marks, empty) {
  const li = make('li'), colon = text.indexOf(':');
  const name = make('div', {className: 'name', textContent: text.slice(0, colon)}), list = make('div', {className: 'list'});
  const all = cornersOf(text);
  all.forEach((c, k) => {
    if (marks && k === all.length - 1) return; // the closing repeat of the first
    list.append(cornerSpan(c, k + 1, kinds[k] || 'given', marks), ' ');
  });
  if (!all.length) {
    list.classList.add('empty');
    list.textContent = empty;
  }
  li.append(name, list);
  return li;
}

// The items the list shows, each {key, li}: a line whose key is the same
// keeps its item, so that a step changes only the lines it changes.
let built = [];

function lines(state, step, marks, decided) {
  const {cycle} = state, shown = step ? cycle.frames[step.frame].line + (step.edge ? 1 : 0) : -1;
  const told = cycle.lines.slice(0, shown + 1);
  if (step && step.edge) told[shown] = soFar(cycle, step.edge, decided);
  const items = told.map((text, i) => {
    const kinds = i === 0 ? [] : resultOf(cycle, text.slice(0, text.indexOf(':')).split(' ')[0]).map(c => c.kind);
    const empty = step && step.edge && i === shown ? 'nothing yet' : 'nothing is left';
    const key = [text, kinds.join(), marks, empty].join('|'), old = built[i];
    const li = old && old.key === key ? old.li : lineItem(text, kinds, marks, empty);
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
// the rule with its deciding lines marked, and its pass's result so far.
function edge(state, e) {
  const algorithm = algorithmOf(state), {text, colour} = algorithm.branchBadge(e), [words, more] = algorithm.branchWords(e);
  els.edgeTitle.textContent = algorithm.edgeTitle(e, state.run.window);
  const badge = make('span', {className: 'badge', textContent: text});
  badge.style.background = colour;
  const said = make('span', {className: 'branch-words'});
  said.append(' ' + words, ...(more ? [make('br'), more] : []));
  els.edgeBranch.replaceChildren(badge, said);
  const deciding = algorithm.decidingLines(e);
  els.rule.replaceChildren(...algorithm.RULE.map((line, k) => {
    const span = make('span', {textContent: line + '\n'});
    if (deciding.includes(k)) span.className = 'deciding';
    return span;
  }));
  const result = resultOf(state.cycle, e.pass, {through: e.j});
  const added = e.corners.filter(c => !c.leftOut).length;
  els.result.replaceChildren(...result.map((c, k) => {
    const li = make('li');
    li.append(cornerSpan(c, k + 1, c.kind, true));
    if (k >= result.length - added) li.className = 'added';
    return li;
  }));
  if (!result.length) els.result.append(make('li', {textContent: 'nothing yet', className: 'empty'}));
}

// What the panel shows, so that a render that changes nothing of it builds nothing.
let shown = [];

export function renderPanel(state) {
  const step = stepShown(state), mode = modeOf(state.view), {cycle} = state;
  const now = [cycle, cycle.lines.length, cycle.frames.length, step && step.frame, step && step.edge, mode, state.run.window, state.answers];
  if (now.every((v, i) => v === shown[i])) return;
  shown = now;
  // A mode that asks first shows an edge's decision only once answered.
  const decided = !!step && (!mode.decided || mode.decided(step, state));
  lines(state, step, mode.marks, decided);
  els.edge.hidden = !(step && step.edge && decided);
  if (step && step.edge && decided) edge(state, step.edge);
}
