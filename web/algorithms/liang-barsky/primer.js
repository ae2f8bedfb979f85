// Liang–Barsky's words in the page's fixed places, as HTML of our own: the
// primer of How it works (the segment as A + t·(B − A), each side's p, q
// and t, and the marks) and How to predict, and its words for the page's
// fixed places; Check my answer's are those the line clippers share. Pure.
import {placesOf} from '../line-clipping/primer.js';
import {ABOUT} from './narration.js';

export const PRIMER = `
<p>The segment from A to B is the points A + t·(B − A), t from 0 (A) to 1 (B): a number line along it.
  Each side of the window, left, right, top, bottom, keeps the points where p·t ≤ q, with p and q from
  the ends and the side (for the left side p = −(B.x − A.x), q = A.x − left).</p>
<ul>
  <li><b>p &lt; 0</b>: the segment enters across this side at t = q/p; t_enter becomes the larger of it and t_enter.</li>
  <li><b>p &gt; 0</b>: it leaves across this side at t = q/p; t_leave becomes the smaller of it and t_leave.</li>
  <li><b>p = 0</b>: it runs parallel to the side: inside it when q ≥ 0, else wholly outside, and rejected.</li>
</ul>
<p>t_enter starts at 0 and t_leave at 1. Once t_enter is past t_leave the segment is rejected; otherwise the
  part from t_enter to t_leave is kept, and only the ends that are not A or B themselves are computed.</p>
<p><b>The marks</b></p>
<ul id="legend">
  <li><b>A</b>, <b>B</b>: the segment's ends, t = 0 and t = 1, on its line drawn thin and dashed: the number line</li>
  <li>Each side's t on it by the side's name: green where the segment enters, red where it leaves</li>
  <li><span class="sign new">◆</span> t_enter and t_leave</li>
  <li><span class="sign line">- - -</span> the side line of the step shown</li>
</ul>
<p><b>Predict</b> (the check box, or <code>?predict</code> in the address): before a segment's sides are shown the
  page asks which of their t is t_enter, and at its result whether it is kept whole, rejected or clipped;
  then it shows the program's own steps, says whether the answer was right and why, and keeps the score.</p>`;

export const PREDICT_HELP = `
<p>Press 1 to the number of answers, or a button. A side where p &lt; 0 is one where the segment enters;
  t_enter is the largest of their t, or 0. The caption says whether you were right and why; → goes on.</p>`;

export const PLACES = placesOf('Liang–Barsky', ABOUT);
