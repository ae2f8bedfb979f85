// Sutherland–Hodgman's words in the page's fixed places, as HTML of our
// own: the primer of How it works (the rule, its branches and the marks),
// How to predict, and Check my answer's hint on the four lines a clipper
// prints, as text the name of its box, what it holds before anything is
// pasted, and what copying its input says, and the words under the
// reference's edges around a difference, by the rule. The page's other
// fixed places are its own words, Sutherland–Hodgman's (page.html): it
// changes none of them. Pure.
import {SAME_POLYGON} from './asking.js';

export const PRIMER = `
<p>The window cuts the polygon one side at a time: top, right, bottom, left.
  For each side the program walks the polygon's edges, each from its start S
  to its end P, and builds a new list of corners (“inside”: on the window's
  side of the side line, the line itself included):</p>
<ul>
  <li><b>inside</b>: the edge stays on the window's side of the side line; S is added.</li>
  <li><b>outside</b>: the edge lies beyond the side line; nothing is added.</li>
  <li><b>leaves</b>: the edge crosses from the window's side out; S is added, then the crossing point.</li>
  <li><b>enters</b>: the edge crosses in; only the crossing point is added.</li>
</ul>
<p>P is never added with its own edge: it comes with the next edge, as that edge's S.
  The textbook's algorithm adds P with its own edge instead (inside: P; leaves: the crossing
  point; enters: the crossing point, then P), as the textbook rule of Predict and of Check my
  answer lists it. ${SAME_POLYGON}
  Whether the edge crosses is decided on its ends rounded to whole pixels, the side
  line included; so an end just short of the line that rounds onto it counts as
  crossing (“by rounding”), and the crossing point then lies on the edge's line
  extended, sometimes outside the window, where a later side cuts it away. An end
  exactly on the line touches it: it counts as inside, but not strictly inside,
  so it is not kept as S.</p>
<p><b>The marks</b></p>
<ul id="legend">
  <li><span class="sign given">●</span> a corner of the polygon as given</li>
  <li><span class="sign kept">○</span> a corner kept (an edge's S)</li>
  <li><span class="sign new">◆</span> a crossing point, new</li>
  <li><b>S</b>, <b>P</b>: the start and the end of the edge shown, drawn thick in orange; dashed, its line extended to a crossing point beyond it</li>
  <li><span class="sign line">- - -</span> the side line; the window's side of it tinted green, what it cuts away shaded red</li>
  <li>Numbers: the order of the corners in the side's result</li>
</ul>
<p><b>Predict</b> (the check box, or <code>?predict</code> in the address): before each edge is
  shown, the page asks what it adds (1 to 4, or the buttons by the question), and before each
  side's picture how many corners the polygon will have after it; then it shows the program's own
  decision, says whether the answer was right and why, and keeps the score. Its rule, chosen before
  a polygon's first answer, is the textbook's in real numbers (the default; where this program's
  rounding decides otherwise, the verdict says so) or this program's own
  (<code>?predict=exact</code>). In a class, present the page (f): the class votes by hands, the
  teacher gives the answer most chose, and all read the verdict before going on. Alone, answer every
  question of a polygon, then Another polygon: Your answers keeps each finished polygon's score in
  this browser, and the handout prints it.</p>`;

export const PREDICT_HELP = `
<ol>
  <li>Choose the rule: the textbook's in real numbers, or this program's own, which rounds.</li>
  <li>For each edge, say what it adds before it is shown: 1 to 4, or a button.</li>
  <li>Before each side's picture, say how many corners the polygon will have: type the number and
    press Enter, or − and +, and Answer.</li>
  <li>Read the verdict and its reason; → goes on.</li>
  <li>Answer every question of the polygon: only a finished polygon counts in Your answers. Another
    polygon goes on; turning Predict off ends the polygon's questions.</li>
</ol>
<p>Check my answer opens once the polygon's questions are answered. In a class, vote by hands first;
  “How it works” says more.</p>`;

export const ANSWER_HINT = `Clip this polygon with your own program: it reads these two lines and prints four,
  <code>top: …</code>, <code>right: …</code>, <code>bottom: …</code>, <code>left: …</code>, each side's polygon closed,
  as <code>clipdemo --check</code> runs it.`;

// The name of the answer's box, and what it holds before anything is pasted.
export const ANSWER_LABEL = 'Your clipper\'s four lines';
export const ANSWER_PLACEHOLDER = 'top: …\nright: …\nbottom: …\nleft: …';

// Under the reference's edges around a difference: by the textbook rule
// the textbook's lines, which add each edge's end, by the exact rule this
// program's, which add its start.
export const aroundSaid = exact => (exact
  ? 'These are this program\'s own lines, as Edge by edge steps them: each edge adds its start S.'
  : 'These are the textbook\'s lines in real numbers: each edge adds its end (inside: the end; leaves: the crossing point; ' +
    `enters: the crossing point, then the end). ${SAME_POLYGON}`);

export const INPUT_COPIED = 'Copied the two input lines for your clipper.';
export const INPUT_TO_COPY = 'The page may not write to the clipboard here: select the two lines and copy them.';
export const PLACES = {};
