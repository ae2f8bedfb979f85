// Sutherland–Hodgman's words in the page's fixed places, as HTML of our
// own: the primer of How it works (the rule, its branches and the marks),
// How to predict, and Check my answer's hint on the four lines a clipper
// prints, as text the name of its box and what it holds before anything
// is pasted. Pure.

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
  shown, the page asks what it adds (1 to 4, or the buttons under the caption), and before each
  side's picture how many corners the polygon will have after it; then it shows the program's own
  decision, says whether the answer was right and why, and keeps the score. In a class, present the
  page (f): the class votes by hands, the teacher gives the answer most chose, and all read the
  verdict before going on. Alone, answer every question of a polygon, then Another polygon: Your
  answers keeps each polygon's score in this browser, and the handout prints it.</p>`;

export const PREDICT_HELP = `
<p>Say what each edge adds before it is shown: 1 to 4, or a button; and before each side's picture, how
  many corners the polygon will have: type the number and press Enter, or − and +. The caption says
  whether you were right and why; → goes on. In a class, vote by hands first; “How it works” says more.</p>`;

export const ANSWER_HINT = `Clip this polygon with your own program: it reads these two lines and prints four,
  <code>top: …</code>, <code>right: …</code>, <code>bottom: …</code>, <code>left: …</code>, each side's polygon closed,
  as <code>clipdemo --check</code> runs it.`;

// The name of the answer's box, and what it holds before anything is pasted.
export const ANSWER_LABEL = 'Your clipper\'s four lines';
export const ANSWER_PLACEHOLDER = 'top: …\nright: …\nbottom: …\nleft: …';
