// What Check my answer's words of the line clippers share, from the fields
// of the module's verdict: what differs, why a student's lines did not
// read, and the button to the segment's picture. A pass is named by its
// segment, "segment K". Pure.
import {CORNER_QUOTED, quoted} from '../../model/verdict.js';

export const differsSaid = segment => `${segment} differs`;

// Why the student's lines did not read, from the verdict's failure
// {reason, pass, passes, corner, said}.
export function failureSaid({reason, pass: segment, passes: segments, corner, said}) {
  const lines = {
    nothing: () => 'wrote nothing',
    twice: () => `wrote more clipped: lines than segments, from one for ${segment}`,
    unreadable: () => `wrote a clipped: line for ${segment} that does not read: ${quoted(corner, CORNER_QUOTED)} is neither none nor one of two ends X,Y`,
    missing: () => `wrote no clipped: line for ${(segments || []).join(', ')} (a line clipped: X1,Y1 X2,Y2 or clipped: none for each)`,
    run: () => said || 'did not run',
  }[reason];
  return `your program ${lines ? lines() : 'wrote lines that do not read'}`;
}

export const jumpLabel = segment => `Show ${segment}'s picture`;

// The sentence naming the mistake {name} from the algorithm's sentences,
// or null for one the page has no words for.
export const mistakeOf = sentences => mistake => sentences[mistake.name] || null;
