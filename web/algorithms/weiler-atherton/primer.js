// Weiler–Atherton's words in the page's fixed places, as HTML of our own:
// the primer of How it works (the crossings, the walks, the rule for the
// degenerate cases and the marks), How to predict, Check my answer's hint
// on the lines a clipper prints; as text the name of its box, what it
// holds before anything is pasted and what copying its input says; and
// its words for the page's other fixed places (PLACES). Pure.

export const PRIMER = `
<p>Weiler–Atherton cuts the polygon into its pieces in the window, each a polygon of its own, where
  Sutherland–Hodgman returns one polygon whose pieces bridges join. It works in two parts:</p>
<ul>
  <li><b>The crossings.</b> Along the polygon, from its first corner (backwards when it runs
    counterclockwise on the screen), each point where its outline meets the window's: <b>entering</b>
    where it passes from outside the window to inside, <b>leaving</b> where it passes out;
    a point where it meets the window's outline but stays on one side is <b>touching</b>, and no crossing.</li>
  <li><b>The walks.</b> From the first entering crossing that no walk has taken: along the polygon to the
    next crossing, which leaves; then along the window's outline, clockwise, taking its corners on the way,
    to the next entering crossing; and so on until the walk is back where it started: the piece closes.
    Each walk is one piece.</li>
</ul>
<p>One rule takes the degenerate cases: the window's outline belongs to it; the polygon's outline is
  <i>in</i> where it runs inside the window, or along its outline with the polygon's inside on the
  window's side, and <i>out</i> elsewhere. So touching is not crossing, an edge along a side with the
  polygon inside is in, and a corner on a side is a crossing only where the polygon passes from out to in
  or back there. With no crossing, the polygon lies in the window (it is the piece), the window lies in the
  polygon (the window is), or they share nothing. The polygon must not cross itself.</p>
<p><b>The marks</b></p>
<ul id="legend">
  <li><span class="sign given">●</span> a corner of the polygon as given, numbered; arrows show the way it is walked</li>
  <li><span class="sign entering">■</span> an entering crossing, <span class="sign leaving">■</span> a leaving one, with their numbers (“3 in”, “4 out”)</li>
  <li><span class="sign given">○</span> a touching point</li>
  <li><span class="sign polygon">━</span> a walk along the polygon, <span class="sign window">━</span> along the window, arrowed; the step shown in orange</li>
  <li><span class="sign window">■</span> a corner of the window a walk takes</li>
  <li>Shaded: a piece, each in its own colour, numbered with its area; dashed grey, the polygon as given</li>
</ul>
<p><b>Predict</b> (the check box, or <code>?predict</code> in the address): at each point where the outlines
  meet, the page asks whether it is entering, leaving or touching (1 to 3); during a walk, at each crossing
  and corner it comes to, which point comes next (a crossing by its number, keys 1 to 9, or a corner of the
  window); and before the pieces' picture, how many pieces there are. Then it shows the program's own step,
  says whether the answer was right and why, and keeps the score.</p>`;

export const PREDICT_HELP = `
<p>At each point where the outlines meet, say whether it is entering, leaving or touching: 1 to 3, or a
  button. During a walk, say which point comes next: a crossing (its number, 1 to 9, or its button) or a
  corner of the window (its button). Before the pieces, how many: type the number and press Enter, or − and
  +. The caption says whether you were right and why; → goes on. In a class, vote by hands first.</p>`;

export const ANSWER_HINT = `Clip this polygon into its pieces with your own program: it reads these two lines and
  prints a line for each piece, <code>piece: X,Y X,Y …</code>, in any order, each from any corner and either
  way round, and no line for no piece, as <code>clipdemo --check --algorithm=weiler-atherton</code> runs it.`;

export const ANSWER_LABEL = 'Your clipper\'s piece: lines';
export const ANSWER_PLACEHOLDER = 'piece: …\npiece: …';
export const INPUT_COPIED = 'Copied the two input lines for your clipper.';
export const INPUT_TO_COPY = 'The page may not write to the clipboard here: select the two lines and copy them.';

export const PLACES = {
  'title': 'clipdemo: Weiler–Atherton polygon clipping, into its pieces',
  'about': 'Weiler–Atherton polygon clipping: the polygon\'s crossings with the window, then walks along both, ' +
    'one piece a walk. Enter goes on; Esc at the end of a cycle ends the program.',
  'edges-label': 'Step by step',
  'steps-title': 'The polygon and its pieces',
  'steps-hint': 'The polygon as given, and once the walks are done the pieces, up to the step shown.',
  'result-title': 'The pass so far',
  'primer-title': 'How it works: the crossings, the walks and the marks',
  'around-title': 'The reference\'s walk of that piece',
  'count-less@aria-label': 'One piece fewer',
  'count-more@aria-label': 'One piece more',
};
