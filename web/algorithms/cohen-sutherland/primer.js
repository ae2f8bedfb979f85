// Cohen–Sutherland's words in the page's fixed places, as HTML of our own:
// the primer of How it works (the outcodes, the loop of tests and the
// marks) and How to predict, and its words for the page's fixed places;
// Check my answer's are those the line clippers share. Pure.
import {placesOf} from '../line-clipping/primer.js';
import {ABOUT} from './narration.js';

export const PRIMER = `
<p>The four side lines of the window cut the screen into nine regions. Each end of a segment gets a
  four-bit <b>outcode</b> for the region it lies in, one bit a side in the order top, bottom, right,
  left: 1 where the end lies beyond that side. The window itself is 0000; a point on a side is inside.</p>
<ul>
  <li><b>accept</b>: both outcodes are 0000; the segment lies in the window.</li>
  <li><b>reject</b>: the outcodes share a bit; both ends lie beyond one side, so nothing reaches the window.</li>
  <li><b>clip</b>: neither; an end outside (end 1 if both are) moves along the segment to the side line
    of its first bit, and its new outcode is tested with the other end's again.</li>
</ul>
<p>Each move computes one intersection; a segment may need up to four before it is accepted or rejected.</p>
<p><b>The marks</b></p>
<ul id="legend">
  <li><span class="sign given">●</span> an end as given, with its outcode</li>
  <li><span class="sign new">◆</span> an end moved to a side line, numbered by its move</li>
  <li><span class="sign kept">○</span> an end kept as given</li>
  <li><span class="sign line">- - -</span> the side line an end moves to</li>
  <li>Tinted: the regions the two ends lie in</li>
</ul>
<p><b>Predict</b> (the check box, or <code>?predict</code> in the address): at each segment's first test the
  page asks for each end's outcode (four bits), and at every test whether it accepts, rejects or clips;
  then it shows the program's own test, says whether the answer was right and why, and keeps the score.</p>`;

export const PREDICT_HELP = `
<p>Type an end's four bits, top, bottom, right, left, and press Enter, or press each bit's button and Answer;
  for accept, reject or clip press 1 to 3 or a button. The caption says whether you were right and why; → goes on.</p>`;

export const PLACES = placesOf('Cohen–Sutherland', ABOUT);
