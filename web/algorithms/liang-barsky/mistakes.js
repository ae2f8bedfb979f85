// Check my answer's words of Liang–Barsky: a sentence for each mistake the
// program names; the rest are the words the line clippers share. Pure.
import {mistakeOf} from '../line-clipping/mistakes.js';

export const mistakeSaid = mistakeOf({
  't-swapped': 'Your program swaps t_enter and t_leave: where p < 0 the segment enters the side and t = q / p raises ' +
    't_enter; where p > 0 it leaves and t lowers t_leave.',
  'parallel-ignored': 'Your program ignores the case p = 0: a segment parallel to a side lies wholly outside it when q < 0, ' +
    'and is rejected.',
  'strict-boundary': 'Your program takes a point on a side as outside: the window is closed, so q = 0 is inside, and ' +
    't_enter = t_leave keeps the one point where the segment touches the window.',
  'textbook-rule': 'Your answer follows the algorithm in real numbers, not this program\'s own rule, which stores p, q and ' +
    'every t in single precision.',
});
