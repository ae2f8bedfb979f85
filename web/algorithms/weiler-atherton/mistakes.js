// Check my answer's words of Weiler–Atherton, from the fields of the
// module's verdict: what differs (a pass is named by its piece, "piece
// 2"), why a student's lines did not read, a sentence for each mistake the
// program names, and the button to the picture that makes the piece. Pure.
import {quoted} from '../../model/verdict.js';

export const differsSaid = piece => `${piece} differs`;

// Why the student's lines did not read, from the verdict's failure
// {reason, pass, corner, said}: a pass is its piece.
export function failureSaid({reason, pass: piece, corner, said}) {
  const lines = {
    unreadable: () => `wrote a piece: line for ${piece} that does not read: ${quoted(corner)} is not a corner X,Y`,
    run: () => said || 'did not run',
  }[reason];
  return `your program ${lines ? lines() : 'wrote lines that do not read'}`;
}

// The sentence of each mistake the program names: what the student's
// program does.
const MISTAKES = {
  'window-backwards': 'Your program walks the window\'s outline counterclockwise: from a leaving crossing the walk goes on ' +
    'clockwise, the way the polygon runs, to the next entering crossing; the other way round it traces what lies outside the polygon.',
  'entering-swapped': 'Your program takes the entering crossings for leaving ones and the leaving for entering: a walk starts ' +
    'where the polygon enters the window and follows the polygon inside it, to where it leaves.',
  'piece-not-closed': 'Your program leaves out a piece\'s last walk along the window: from its last leaving crossing the piece ' +
    'goes on along the window\'s outline, through the window\'s corners on the way, back to the crossing it started from.',
  'window-corners-skipped': 'Your program goes along the window straight from a leaving crossing to the next entering one: the ' +
    'window\'s corners on the way are corners of the piece.',
  'textbook-rule': 'Your answer follows the algorithm in real numbers, not this program\'s own rule, which stores every ' +
    'crossing in single precision (see --explain).',
};

export const mistakeSaid = mistake => MISTAKES[mistake.name] || null;

export const jumpLabel = piece => `Show the picture that makes ${piece}`;
