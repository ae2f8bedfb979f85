// The follow address: where the teacher's page is, as the students' pages
// follow it. It is the teacher's page address (its options, which make the
// program's run, its modes and its step), and while predicting the name of
// the step's question (`question`) and the teacher's answers of the cycle
// so far in their order (`given`), so that a student's page shows the very
// step the projector shows, asked or answered. Pure.
import {changed, has, valueOf} from '../model/address.js';

const QUESTION = 'question', GIVEN = 'given';

// The most bytes of a follow address the server takes.
export const MOST_ADDRESS = 2048;

// The characters a follow address holds as they are, those of a URL query;
// any other is %-escaped, its UTF-8 bytes, and so is a % that escapes nothing.
const KEPT = /[A-Za-z0-9\-._~!$&'()*+,;=:@/?]/;
export function queryOf(address) {
  let out = '';
  for (let i = 0; i < address.length; ++i) {
    const c = address[i];
    if (KEPT.test(c) || (c === '%' && /^[0-9a-f]{2}$/i.test(address.slice(i + 1, i + 3)))) out += c;
    else {
      const point = address.codePointAt(i);
      if (point > 0xffff) ++i;
      out += [...new TextEncoder().encode(String.fromCodePoint(point))].map(b => '%' + b.toString(16).toUpperCase().padStart(2, '0')).join('');
    }
  }
  return out;
}

// The follow address of the teacher's page at search (its address's query,
// the step shown in it), showing the question named `question` (null for
// none), with the cycle's answers `given` so far; null when not even the
// address without the answers fits in MOST_ADDRESS bytes.
export function followAddress(search, question, given) {
  const at = {[QUESTION]: question === null ? null : encodeURIComponent(question)};
  const withGiven = queryOf(changed('', search, {...at, [GIVEN]: given.length ? given.map(g => encodeURIComponent(String(g))).join(',') : null}));
  if (withGiven.length <= MOST_ADDRESS) return withGiven;
  const without = queryOf(changed('', search, {...at, [GIVEN]: null}));
  return without.length <= MOST_ADDRESS ? without : null;
}

// A name's raw value in a query, null for none.
function raw(search, name) {
  const part = search.replace(/^\?/, '').split('&').find(p => p === name || p.startsWith(name + '='));
  return part === undefined ? null : part.slice(name.length + 1);
}
const decoded = s => {
  try { return decodeURIComponent(s); } catch (e) { return s; }
};

// A follow address read: the page's own address (search), the step it is
// at {frame, edge, question}, and the teacher's answers as texts.
export function readFollow(address) {
  const search = changed('', address, {[QUESTION]: null, [GIVEN]: null});
  const step = Number(raw(address, 'step')), edge = Number(raw(address, 'edge')), question = raw(address, QUESTION), given = raw(address, GIVEN);
  return {
    search,
    place: {
      frame: Number.isInteger(step) && step >= 1 ? step - 1 : 0,
      edge: Number.isInteger(edge) && edge >= 1 ? edge : null,
      question: question === null ? null : decoded(question),
    },
    given: given ? given.split(',').map(decoded) : [],
  };
}

// The names a page changes without starting the program again: the step
// and the modes.
const STEPPED = {step: null, edge: null, explain: null, edges: null, predict: null, pieces: null, exact: null};

// The run of the program an address makes: the address without its step
// and modes. Two addresses of one run differ in nothing else.
export const runOf = search => changed('', search, STEPPED);
export const sameRun = (a, b) => runOf(a) === runOf(b);

// The modes an address asks for, as the page's view keeps them, with the
// rule predicting judges by.
export function modesOf(search) {
  const predict = has(search, 'predict'), edges = predict || has(search, 'edges');
  return {explain: edges || has(search, 'explain'), edges, predict, pieces: has(search, 'pieces'), exact: has(search, 'exact'),
          rule: valueOf(search, 'predict') === 'exact' ? 'exact' : 'textbook'};
}

// The index of the step at `place` among a mode's steps, or -1 while they
// do not reach it: the step of its question, or else the picture or edge
// of its frame that asks nothing.
export function placeIn(steps, {frame, edge, question}) {
  if (question !== null) return steps.findIndex(s => s.ask && s.ask.name === question);
  return steps.findIndex(s => !s.ask && s.frame === frame && (edge === null ? !s.edge : !!s.edge && s.edge.j === edge));
}

// The pictures a cycle must have shown for the step at `place` to be among
// its steps: its own, and the next, whose lines bring its pass's edges and
// questions.
export const picturesFor = place => place.frame + 2;

// The teacher's answers as the steps that ask the cycle's questions (in
// their order) take them, [step, answer] as far as the answers go: a
// number for a number question, else the text.
export const answersAt = (asking, given) =>
  asking.slice(0, given.length).map((step, k) => [step, step.ask.kind === 'number' ? Number(given[k]) : given[k]]);
