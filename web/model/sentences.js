// The page's own sentences, whatever the algorithm: where a step is, the
// status line's, drawing's, the end's, the handout's, the scores' and the
// learning curve's, from plain numbers and names; and the helpers every
// sentence uses. An algorithm's own sentences are in its folder. Pure.

// A number rounded to a tenth, as the page shows coordinates.
export const tenth = v => String(Math.round(v * 10) / 10);
export const rounded = ([x, y]) => `${tenth(x)},${tenth(y)}`;
export const capital = s => s[0].toUpperCase() + s.slice(1);
export const plural = (n, one, many) => `${n} ${n === 1 ? one : many}`;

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

// The page has no module for the algorithm the program named.
export const unknownAlgorithm = name => `This page cannot show the algorithm "${name}", which the program clips by: its pictures are not shown.`;

// The handout's words for a picture's corners and the window.
export const handoutCorners = corners =>
  corners.length ? `${plural(corners.length, 'corner', 'corners')}: ` + corners.map(rounded).join('  ') : 'Nothing is left.';
export const handoutWindow = w => `Window from (${w[0]},${w[1]}) to (${w[2]},${w[3]}).`;

// The category of the corner counts' answers, as a score names it.
export const CORNER_COUNTS = 'corners';
const CATEGORY_NAMES = {[CORNER_COUNTS]: 'corner counts'};

// "K of N right", and by category: "NAME 2 of 2, NAME 0 of 1, …".
export const rightOf = s => `${s.right} of ${s.of} right`;
export const byCategory = s =>
  Object.entries(s.by).map(([name, c]) => `${CATEGORY_NAMES[name] || name} ${c.right} of ${c.of}`).join(', ');

// The score shown beside the questions.
export const runningScore = s => (s.of ? `This polygon: ${rightOf(s)}.` : 'This polygon: nothing answered yet.');

// The learning curve, each polygon's right answers.
export const curveLine = (p, k) => `Polygon ${k + 1}: ${rightOf(p)}`;
export const curveSummary = curve =>
  curve.length ? `${plural(curve.length, 'polygon', 'polygons')} answered: ` + curve.map(curveLine).join('; ') + '.' : 'No polygon answered yet.';

export const HANDOUT_ANSWERS = 'Your answers';

// What a screen reader hears after a count's question.
export const HEARD_COUNT = 'Type the number in the field below and press Enter.';

