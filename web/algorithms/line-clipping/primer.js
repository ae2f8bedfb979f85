// What the line clippers' words in the page's fixed places share: Check my
// answer's hint on the lines a clipper reads and prints, its box's name and
// placeholder, what copying its input says, and the page's fixed words they
// change (PLACES, by element id: the heading, the toggle of stepping, the
// panel's titles, the primer's title, the way to the next cycle and the
// input's names). Pure.

export const ANSWER_HINT = `Clip these segments with your own program: it reads these lines, the window and
  one <code>segment:</code> line for each segment, and prints one line for each segment, in order,
  <code>clipped: X1,Y1 X2,Y2</code> (from its first end toward its second) or <code>clipped: none</code>,
  as <code>clipdemo --check</code> runs it.`;

export const ANSWER_LABEL = 'Your clipper\'s clipped: lines';
export const ANSWER_PLACEHOLDER = 'clipped: …\nclipped: none\n…';
export const INPUT_COPIED = 'Copied the input lines for your clipper.';
export const INPUT_TO_COPY = 'The page may not write to the clipboard here: select the lines and copy them.';

// The page's fixed words for a line clipper, `title` its name and `about`
// what its heading says it does.
export const placesOf = (title, about) => ({
  'title': `clipdemo: ${title} line clipping`,
  'about': `${title} line clipping: ${about}. Enter goes on; Esc at the end of a cycle ends the program.`,
  'edges-label': 'Step by step',
  'steps-title': 'Segments',
  'steps-hint': 'The segments as given, and what is kept of each, up to the step shown.',
  'result-title': 'The segment so far',
  'primer-title': 'How it works: the algorithm and the marks',
  'another': 'Another cycle',
  'another@title': 'The next cycle\'s segments, their questions from the first',
  'around-title': 'The reference\'s steps of the segment',
  'question@aria-label': 'The input lines for your clipper',
  'copy-question@title': 'The window and segment lines, for your clipper\'s input',
  'cases-title@title': 'Segments worth showing, named by the program',
});
