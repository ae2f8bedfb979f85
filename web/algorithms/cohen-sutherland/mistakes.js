// Check my answer's words of Cohen–Sutherland: a sentence for each mistake
// the program names; the rest are those the line clippers share. Pure.
import {mistakeOf} from '../line-clipping/mistakes.js';

export const mistakeSaid = mistakeOf({
  'bits-swapped': 'Your program swaps the top and bottom bits of the outcode, as if y grew upward: on the screen y grows ' +
    'downward, so the top side has the smaller y.',
  'strict-boundary': 'Your program takes a point on a side as outside: the window is closed, so a segment along a side is ' +
    'kept and one that touches the window keeps that point.',
  'wrong-side': 'Your program moves an end to the opposite side: an end beyond the top side moves to the top side ' +
    'line, one beyond the left side to the left side line.',
  'textbook-rule': 'Your answer follows the algorithm in real numbers, not this program\'s own rule, which stores every ' +
    'value in single precision.',
});
