// Check my answer's words of Sutherland–Hodgman, from the fields of the
// module's verdict: what differs, why a student's lines did not read, and
// a sentence for each mistake the program names. Pure.
import {quoted} from '../../model/verdict.js';

// What differs, of the side that differs: "the right side differs".
export const differsSaid = side => `the ${side} side differs`;

// Why the student's lines did not read, from the verdict's failure
// {reason, pass, passes, corner, said}: a pass is named by its side.
export function failureSaid({reason, pass: side, passes: sides, corner, said}) {
  const lines = {
    nothing: () => 'wrote nothing',
    twice: () => `wrote two ${side} lines`,
    unreadable: () => `wrote a ${side} line that does not read: ${quoted(corner)} is not a corner X,Y`,
    missing: () => `wrote no line for the side ${(sides || []).join(', ')} (lines top:, right:, bottom:, left:)`,
    run: () => said || 'did not run',
  }[reason];
  return `your program ${lines ? lines() : 'wrote lines that do not read'}`;
}

// The sentence of each mistake the program names: what the student's
// program does.
const MISTAKES = {
  'enter-order': () => 'When an edge enters the window, your program adds the edge\'s end before the crossing point: the crossing ' +
    'point comes first.',
  'no-closing-edge': () => 'Your program leaves out the closing edge, from the last corner back to the first: a polygon\'s last corner ' +
    'joins its first.',
  'from-original': () => 'Every side of your program clips the original polygon: each side clips what the side before it left.',
  'other-coordinate': () => 'Your program computes the crossing point with the other coordinate, as for a side line of the other ' +
    'direction: a horizontal side line fixes y and the crossing\'s x comes from the edge\'s slope, a vertical one ' +
    'the other way round.',
  'wrong-inside': () => 'Your program takes the inside of every side the wrong way: the window lies below the top side, left of the ' +
    'right side, above the bottom side and right of the left side.',
  'side-order': ({order}) => `Your program takes the sides in another order, ${order.join(', ')}: top, right, bottom, left is the ` +
    'order, each side clipping what the one before left.',
  'textbook-rule': () => 'Your answer follows the textbook algorithm in real numbers, not this program\'s own rule, which rounds an ' +
    'edge\'s ends to whole pixels to tell whether it crosses a side line and computes in single precision (see --explain).',
};

// The sentence naming the mistake {name, order}, or null for one the page
// has no words for.
export const mistakeSaid = mistake => (MISTAKES[mistake.name] ? MISTAKES[mistake.name](mistake) : null);

// The button that shows the picture after the side that differs.
export const jumpLabel = side => `Show the ${side} side's picture`;
