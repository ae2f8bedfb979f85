// The page's own sentences, whatever the algorithm: where a step is, the
// status line's, drawing's, the end's, the handout's, the scores' and the
// learning curve's, from plain numbers and names; and the helpers every
// sentence uses. An algorithm's own sentences are in its folder. Pure.

// A number rounded to a tenth, as the page shows coordinates.
export const tenth = v => String(Math.round(v * 10) / 10);
export const rounded = ([x, y]) => `${tenth(x)},${tenth(y)}`;
export const capital = s => s[0].toUpperCase() + s.slice(1);
export const plural = (n, one, many) => `${n} ${n === 1 ? one : many}`;
// Words listed as a sentence lists them: "a, b and c".
export const listed = words => (words.length < 2 ? words.join('') : `${words.slice(0, -1).join(', ')} and ${words[words.length - 1]}`);

// A caption said in parts, the first the short line of what happens and
// the others why; said whole, the one part.
export const partsOf = said => (Array.isArray(said) ? said.filter(Boolean) : [said]);
export const whole = said => partsOf(said).join(' ');

// Picture n of a cycle of `count`, as the status line and the captions begin.
export const pictureOf = (n, count) => `Picture ${n} of ${count}`;

// After the caption at the cycle's last wait.
export const LAST_WAIT = ' Next (Enter) starts a new polygon; Quit (Esc) ends the program.';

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

// What the page needs of a Content-Security-Policy, as docs/web.md lists it.
export const POLICY = "script-src 'unsafe-inline' 'wasm-unsafe-eval'";

// The program's WebAssembly could not be unpacked or compiled: blocked.
export const notStarted = what =>
  [`The program could not start here (${what}): a Content-Security-Policy must allow ${POLICY}, or open the page from a file or a plain web server.`];

// Full screen refused, as where the page is framed without allow="fullscreen".
export const noFullScreen = (what, href) => [`No full screen here (${what}): `, {link: 'open the page in a new tab', href, tab: true}, ' to present it.'];

// The snippet that embeds the page in another, with full screen and Copy link allowed.
export const embedSnippet = href =>
  `<iframe src="${href.replace(/&/g, '&amp;').replace(/"/g, '&quot;')}" width="960" height="720" allow="fullscreen; clipboard-write" allowfullscreen style="border:0"></iframe>`;

// ?beside with nothing to show beside the algorithm titled so, or of two
// algorithms that are no pair; pairs, the pairs that are.
const pairsSaid = pairs => pairs.map(p => `?beside=${p.join(',')}`).join(' or ');
export const nothingBeside = (title, pairs) => `The page has nothing to show beside ${title}: ${pairsSaid(pairs)} shows two side by side.`;
export const unpaired = (value, pairs) => `?beside=${value} is no pair the page shows side by side: ${pairsSaid(pairs)} is.`;

// The page has no module for the algorithm the program named.
export const unknownAlgorithm = name => `This page cannot show the algorithm "${name}", which the program clips by: its pictures are not shown.`;

// The handout's words for the window.
export const handoutWindow = w => `Window from (${w[0]},${w[1]}) to (${w[2]},${w[3]}).`;

// "K of N right", and by category: "NAME 2 of 2, NAME 0 of 1, …", a
// category named as `names` (the algorithm's) names it, else by itself.
export const rightOf = s => `${s.right} of ${s.of} right`;
export const byCategory = (s, names) =>
  Object.entries(s.by).map(([name, c]) => `${names[name] || name} ${c.right} of ${c.of}`).join(', ');

// The score shown beside the questions: `these` the algorithm's words for
// what a cycle clips ("This polygon").
export const runningScore = (s, these) => (s.of ? `${these}: ${rightOf(s)}.` : `${these}: nothing answered yet.`);

// The learning curve (model/curve.js), a cycle named as the algorithm's
// [one, many] name it (['polygon', 'polygons']): each of its cycles by what
// it clipped, the day its last answer was given and its score; how many it
// holds and how many were left unfinished; and all of it.
export const dayOf = c => c.date.slice(0, 10);
export const curveLine = c => `${c.what}, ${dayOf(c)}: ${rightOf(c)}`;
const unfinishedSaid = curve => (curve.unfinished ? `; ${curve.unfinished} left with questions open, not counted` : '');
export const curveCounted = (curve, unit) =>
  (curve.cycles.length ? `${plural(curve.cycles.length, ...unit)} answered` : `No ${unit[0]} answered yet`) + unfinishedSaid(curve) + '.';
export const curveSummary = (curve, unit) =>
  curve.cycles.length
    ? `${plural(curve.cycles.length, ...unit)} answered: ` + curve.cycles.map(curveLine).join('; ') + unfinishedSaid(curve) + '.'
    : curveCounted(curve, unit);

// A bar of the curve: what the cycle clipped, its day and its score.
export const barLabel = c => `${c.what} · ${dayOf(c)} · ${c.right} of ${c.of}`;

// What the page calls a cycle on the curve: its seed, its named case, or
// `own` (the algorithm's words for what the viewer gave: "your polygon").
export const cycleName = (seed, named, own) => (seed !== null ? `seed ${seed}` : named ? `case ${named}` : own);

// At a cycle's last answer, when the curve has its score from an earlier try.
export const ANSWERED_BEFORE = 'Your answers have this one already, from its first try: this try is not counted again.';

// Predicting's words of a cycle it does not ask in, one of `one` (the
// algorithm's word, "polygon"): its questions ended, or it was shown before
// predicting was turned on.
export const notAsked = (ended, one) => ({
  left: `Its questions ended before they were all answered, and its score is not counted: another ${one} asks afresh.`,
  seen: `This ${one} was shown before Predict was turned on, so it asks nothing: the next ${one} asks from its first step.`,
})[ended];

// What leaving a cycle with questions open asks first: turning predicting
// off, or going on to another; and its two answers.
export const LEAVE = {
  off: 'Turn Predict off? The questions end here, and this score is not counted.',
  another: 'Go on to another one? The questions left end here, and this score is not counted.',
};
export const LEAVE_YES = {off: 'Turn it off', another: 'Go on'};
export const LEAVE_NO = 'Keep answering';

// Check my answer while predicting asks, shown beside its name.
export const CLOSED_WHILE_ASKED = one => ` — opens once this ${one}'s questions are answered`;

export const HANDOUT_ANSWERS = 'Your answers';

