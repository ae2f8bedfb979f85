// Check my answer's words of Sutherland–Hodgman, from the fields of the
// module's verdict: what differs, why a student's lines did not read, and
// a sentence for each mistake the program names. Pure.
import {CORNER_QUOTED, quoted} from '../../model/verdict.js';

// What differs, of the side that differs: "the right side differs".
export const differsSaid = side => `the ${side} side differs`;

// Why the student's lines did not read, from the verdict's failure
// {reason, pass, passes, corner, said}: a pass is named by its side.
export function failureSaid({reason, pass: side, passes: sides, corner, said}) {
  const lines = {
    nothing: () => 'wrote nothing',
    twice: () => `wrote two ${side} lines`,
    unreadable: () => `wrote a ${side} line that does not read: ${quoted(corner, CORNER_QUOTED)} is not a corner X,Y`,
    missing: () => `wrote no line for the side ${(sides || []).join(', ')} (lines top:, right:, bottom:, left:)`,
    run: () => said || 'did not run',
  }[reason];
  return `your program ${lines ? lines() : 'wrote lines that do not read'}`;
}

// The sentence of each mistake the program names, from its fields {name,
// order, side}: what the student's program does, what the textbook does,
// and where in a clipper that lives; --check's own words, but where --check
// points to its --explain, the page points to its own Edge by edge
// (ON_THE_PAGE).
export const ON_THE_PAGE = ['(see --explain)', '(Edge by edge shows its decisions)'];
const INSIDE = 'the window lies below the top side, left of the right side, above the bottom side and right of the left side';
const MISTAKES = {
  'enter-order': () => 'When an edge enters the window, your program adds the edge\'s end before the crossing point: the crossing ' +
    'point comes first, then the end. (This program\'s own rule adds each corner inside with the edge that starts there, not the ' +
    'one that ends there: the same polygon.)',
  'no-closing-edge': () => 'Your program leaves out the closing edge, from the last corner back to the first: a polygon\'s last corner ' +
    'joins its first.',
  'from-original': () => 'Every side of your program clips the original polygon: each side clips what the side before it left.',
  'other-coordinate': () => 'Your program computes the crossing point with the other coordinate, as for a side line of the other ' +
    'direction: a horizontal side line fixes y and the crossing\'s x comes from the edge\'s slope, a vertical one ' +
    'the other way round.',
  'wrong-inside': () => `Your program takes the inside of every side the wrong way: ${INSIDE}.`,
  'y-upward': () => 'Your program takes y to grow upward: on the screen y grows downward, so the top side is the line y = top with ' +
    'the window below it, y >= top, and the bottom side y = bottom with the window above it, y <= bottom. Look at the inside ' +
    'tests of those two sides.',
  'strict-inside': () => 'Your program takes a corner on a side line as outside: the window is closed, a corner on the line lies ' +
    'inside (>= and <=, not > and <). Look at your inside test.',
  'side-reversed': ({side}) => `Your program takes the inside of the ${side} side the wrong way, and of the others the right way: ` +
    `${INSIDE}. Look at the test of that one side.`,
  'integer-crossing': () => 'Your program computes the crossing point in whole numbers, its division cut toward zero: the crossing of ' +
    'a slanted edge lies between pixels. Compute it in floating point (double), the coordinates too.',
  'slope-inverted': () => 'Your program turns the edge\'s slope upside down: for a horizontal side line y = L the crossing is x = Sx + ' +
    '(L - Sy) (Px - Sx) / (Py - Sy), the run over the rise; for a vertical one the other way round. Look at the division in ' +
    'your crossing.',
  'touch-crosses': () => 'Your program takes an end on the side line as crossing it, so that an edge along the line divides zero by ' +
    'zero (nan): an edge crosses only when one end lies inside and the other outside. Look at the test that chooses the crossing.',
  'last-dropped': () => 'Your program leaves out each side\'s last corner: the loop that writes or keeps the corners stops one short.',
  'not-reset': () => 'Your program adds each side\'s corners to the list of the side before: empty the list (set its count to 0) ' +
    'before each side.',
  'other-direction': () => 'Your program writes the corners the other way round: each side\'s polygon keeps the order of the polygon ' +
    'it clips, edge by edge.',
  'too-few-decimals': () => 'Your program writes too few decimals: the reference is compared within 0.01, so write at least two, or ' +
    '%.9g as the program does.',
  'side-order': ({order}) => `Your program takes the sides in another order, ${order.join(', ')}: top, right, bottom, left is the ` +
    'order, each side clipping what the one before left.',
  'textbook-rule': () => 'Your answer follows the textbook algorithm in real numbers, not this program\'s own rule, which rounds an ' +
    `edge's ends to whole pixels to tell whether it crosses a side line and computes in single precision ${ON_THE_PAGE[1]}.`,
};

// The sentence naming the mistake {name, order, side}, or null for one the
// page has no words for.
export const mistakeSaid = mistake => (MISTAKES[mistake.name] ? MISTAKES[mistake.name](mistake) : null);

// What the page draws of an answer that differs over the picture after the
// side that differs, as overlay.js draws it: at most `drawn` corners of the
// student's polygon.
export function answerDrawn(v, drawn) {
  const made = v.madeBy && v.madeBy.edge, many = (v.yours || []).length > drawn ? ` (its first ${drawn} corners)` : '';
  return `Drawn over the ${v.pass} side's picture: your polygon${many} dashed in red over the reference's in green, the first ` +
    `corner that differs ringed` + (made ? `, and edge ${made.j}, which made the reference's, in yellow` : '') +
    '; Edge by edge lists your line beside the side\'s result at each of its edges.';
}

// The button that shows the picture after the side that differs.
export const jumpLabel = side => `Show the ${side} side's picture`;
