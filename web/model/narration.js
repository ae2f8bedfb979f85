// The page's sentences: the caption of each step, the status line's, the
// panel's and the handout's words, from plain numbers and names. Pure.
import {PICTURES, sideLine} from './steps.js';

// A number rounded to a tenth, as the page shows coordinates.
const tenth = v => String(Math.round(v * 10) / 10);
export const rounded = ([x, y]) => `${tenth(x)},${tenth(y)}`;
export const capital = s => s[0].toUpperCase() + s.slice(1);
export const plural = (n, one, many) => `${n} ${n === 1 ? one : many}`;

// "top side, y = 164", or "top side" before the window is known.
export function sideName(side, window) {
  const l = sideLine(window, side);
  return l ? `${side} side, ${l[0]} = ${l[1]}` : `${side} side`;
}

// An edge along the side line: both its ends on it, as the program said.
export const along = e => !!e.why && e.why.s.at === 'on' && e.why.p.at === 'on';

// The case's name; an edge along the side line touches it, which the rule
// takes as entering.
export const caseName = e => (along(e) ? 'touches (enters)' : e.kase + (e.rounding ? ' by rounding' : ''));

export const CASES = {
  inside: 'the side line does not cross the edge and it lies on the window\'s side, so its start S is kept',
  outside: 'the side line does not cross the edge and it lies beyond it, so nothing is kept',
  leaves: 'the edge crosses the side line going out, so its start S is kept, then the crossing point',
  enters: 'the edge crosses the side line coming in, so only the crossing point is added',
};
export const ROUNDING = 'by rounding: both ends lie on one side of the side line, but rounded to whole pixels one reaches it, so the edge counts as crossing and the crossing point lies on its extended line';

// One pass of the rule, and which of its lines decides each case (the
// second also decides a crossing by rounding).
export const RULE = [
  'for each edge S→P of the polygon:',
  '  if the side line is between S and P, rounded:',
  '    if S is strictly inside: add S',
  '    add the crossing point',
  '  else if S or P is inside: add S',
  '  else: add nothing',
];
export const DECIDING = {inside: [4], outside: [5], leaves: [2, 3], enters: [3]};

// The first picture's caption: the polygon's corners and the program's message.
export const firstPicture = (corners, message) =>
  `Picture 1 of ${PICTURES}: the polygon of ${corners} corners and the window. ${message}.`;

// Picture n, after a side, with the program's message.
export const sidePicture = (n, side, message) => `Picture ${n} of ${PICTURES}, after the ${side} side: ${message}.`;

// Picture n, after a side, explained: how many of its corners it kept and
// added, how many of its edges crossed by rounding, and how many corners
// the lists had no room for.
export const sideExplained = (n, side, window, kept, added, byRounding = 0, leftOut = 0) =>
  `Picture ${n} of ${PICTURES}. ${capital(sideName(side, window))}: kept ${plural(kept, 'corner', 'corners')}, ` +
  `added ${plural(added, 'crossing point', 'crossing points')}.` +
  (byRounding ? ` ${plural(byRounding, 'edge', 'edges')} crossed the side line only by rounding: an end rounded to whole pixels reached it (Edge by edge shows how).` : '') +
  (leftOut ? ` ${plural(leftOut, 'corner was', 'corners were')} left out: the list holds ${ROOM} entries, ${ROOM - 1} corners and the closing repeat of the first.` : '');

// One edge of a side's `count`, and what it adds.
export function edgeDecided(e, count, window) {
  const added = e.corners.length
    ? 'adds ' + e.corners.map(c => `${c.kind === 'kept' ? 'its start' : 'the crossing point'} (${rounded(c.point)})${c.leftOut ? ', left out for want of room' : ''}`).join(' and ')
    : 'adds nothing';
  return `${capital(sideName(e.side, window))}, edge ${e.j} of ${count}, from S (${rounded(e.s)}) to P (${rounded(e.p)}): ` +
    `${caseName(e)}; it ${added}.`;
}

export const edgeTitle = (e, window) =>
  `${capital(sideName(e.side, window))}: edge ${e.j}, from S (${rounded(e.s)}) to P (${rounded(e.p)})`;

// After the caption at the cycle's last wait.
export const LAST_WAIT = ' Next (Enter) starts a new polygon; Quit (Esc) ends the program.';

// Where the learner is: at an edge of a side's `count`, or at picture n.
export const whereEdge = (e, count) => `${capital(e.side)} side, edge ${e.j} of ${count}`;
export const wherePicture = n => `Picture ${n} of ${PICTURES}`;

// An end's tested coordinate, and what it rounds to where that differs:
// "S.y = 313.6 rounds to 314".
const endSaid = (name, axis, {t, r}) => `${name}.${axis} = ${tenth(t)}` + (tenth(t) === String(r) ? '' : ` rounds to ${r}`);

// The list's room: 100 entries, the last for the closing repeat.
export const ROOM = 100;

// Why the rule decided edge e as it did, in sentences, from what the
// program said its decision looked at (e.why); none without it.
export function reasons(e) {
  const w = e.why;
  if (!w) return [];
  const {axis, line} = w, sideLine = `the side line ${axis} = ${line}`;
  const said = [];
  if (e.s.join() === e.p.join()) said.push('S and P are the same point: the edge has no length, and the rule takes it as any other edge.');
  if (w.crossed === 'none') {
    said.push(`${capital(endSaid('S', axis, w.s))} and ${endSaid('P', axis, w.p)}: rounded, both lie on one side of ${sideLine}, so the edge does not cross it.`);
    said.push(e.kase === 'inside' ? 'Both ends are on the window\'s side, so S is kept.' : 'Both ends lie beyond the side line, so nothing is kept.');
    if (e.kase === 'inside') said.push('P is not added now: P comes with the next edge, as its S.');
  } else {
    const onLine = [['S', w.s], ['P', w.p]].filter(([, end]) => end.r === line).map(([n, end]) => endSaid(n, axis, end));
    if (along(e)) {
      said.push(`S and P both lie on ${sideLine}: the edge runs along the side and touches it, it does not enter. The rule takes it as crossing, and the crossing point it adds is S itself.`);
    } else if (onLine.length) {
      said.push(`${capital(onLine.join(' and '))}, on the side line, so the crossing case applies` +
        (e.rounding ? ', although both exact ends lie on one side of it.' : '.'));
    } else {
      said.push(`${capital(endSaid('S', axis, w.s))} and ${endSaid('P', axis, w.p)}: ${sideLine} lies between them, so the crossing case applies.`);
    }
    if (!along(e)) {
      if (w.s.at === 'inside') said.push('S is strictly on the window\'s side, so S is kept, then the crossing point.');
      else if (w.s.at === 'on') said.push('S touches the side line: on it is not strictly inside, so S is not kept itself; only the crossing point is added, at S.');
      else said.push('S lies beyond the side line, so only the crossing point is added.');
    }
    if (w.p.at !== 'outside') said.push('P is not added now: P comes with the next edge, as its S.');
    if (w.crossed !== 'edge') {
      said.push(`The crossing point lies on the edge's line extended beyond ${w.crossed === 'beyond-S' ? 'S' : 'P'}, ` +
        (w.outside > 0 ? `${tenth(w.outside)} px outside the window.` : 'within the window\'s side.'));
    } else if (w.outside > 0) {
      said.push(`The crossing point lies ${tenth(w.outside)} px outside the window, along the side line; a later side cuts it away.`);
    }
  }
  e.corners.forEach((c, k) => {
    const name = c.kind === 'kept' ? 'S' : 'The crossing point';
    if (w.same[k]) said.push(`${name} (${rounded(c.point)}) repeats corner ${w.same[k]} of the side's result: a duplicate corner.`);
    if (c.leftOut) said.push(`${name} (${rounded(c.point)}) is left out: the list holds ${ROOM} entries, ${ROOM - 1} corners and the closing repeat of the first.`);
  });
  return said;
}

// What to do next while drawing, the corners so far and the cross-hair.
export const drawingHelp = (note, corners, hover, most) =>
  note + `Click or tap the corners (3 to ${most}), or move the cross-hair with the arrow keys (Shift: by ten) and press Enter;` +
  ` Done, a double-click or the first corner again closes the polygon; Undo corner or Backspace takes the last back, Esc cancels.` +
  ` Corners: ${corners.length}` + (corners.length ? ` (${corners.map(c => c.join(',')).join(' ')})` : '') + '.' +
  (hover ? ` Cross-hair at ${hover[0]},${hover[1]}.` : '');

export const TOO_FEW = 'A polygon needs at least 3 corners. ';

// What the status line says once the program has ended with status after
// showing `pictures`: parts, each a text, {link, href} or {again: text}, a
// button that starts the program again.
export function ended(status, pictures) {
  if (pictures > 0) return ['The program has ended. ', {again: 'Start again'}];
  if (status === 2) {
    return ['The address was not taken, for the reason below. Mend it: after the ?, each name=value is the option' +
      ' --name=value and a bare name is --name, joined by &, as in ?seed=42&polygon=200,100+300,200+250,164; ',
    {link: 'the options', href: '?help'}, ' are listed by ?help. ', {link: 'Start without options', href: '?'}];
  }
  if (status !== 0) return [`The program ended with status ${status}. `, {again: 'Start again'}];
  return [''];
}

export const stopped = what => [`The program stopped: ${what}`];

// The handout's words for picture i (from 0) of the cycle.
export const HANDOUT_TITLE = 'clipdemo: one cycle of Sutherland–Hodgman clipping';
export const handoutHeading = (i, side, window) =>
  i === 0 ? 'Picture 1: the polygon and the window' : `Picture ${i + 1}: after the ${sideName(side, window)}`;
export const handoutCorners = corners =>
  corners.length ? `${plural(corners.length, 'corner', 'corners')}: ` + corners.map(rounded).join('  ') : 'Nothing is left.';
// What an edge added, for the handout's table.
export const handoutAdded = e => (e.corners.length ? e.corners.map(c => `${c.kind === 'kept' ? 'S' : '◆'} ${rounded(c.point)}${c.leftOut ? ' (left out)' : ''}`).join(', ') : 'nothing');
export const handoutWindow = w => `Window from (${w[0]},${w[1]}) to (${w[2]},${w[3]}).`;
