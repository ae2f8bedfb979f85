// What the line clippers' questions share: the question whether a step
// accepts, rejects or clips the segment, its verdict, what a screen reader
// hears of a choice, a segment's score and the score's and the curve's
// words. Pure.
import {byCategory, capital, rightOf} from '../../model/sentences.js';

// What a cycle's answers are of, as the score and the learning curve say it.
export const THESE = 'These segments';
export const UNIT = ['cycle', 'cycles'];
// What segments of one's own are called on the curve.
export const OWN = 'your segments';
export const CATEGORY_NAMES = {};

// The answers of a choice, each {value, adds}, as its buttons label them.
const labelled = answers => answers.map((a, k) => ({value: a.value, label: `${k + 1} ${a.value} — ${a.adds}`}));

// Step e's question whether it accepts, rejects or clips, of these answers
// ({value, adds} in the order of the keys), right the program's decision.
export const decisionQuestion = (e, answers, right, at) => ({
  name: `${e.pass} ${e.j}`, pass: e.pass, kind: 'choice', right, categories: [right], at,
  answers: labelled(answers), group: 'Accept, reject or clip?',
});

// What a screen reader hears after a choice's question.
export const heardChoices = q =>
  `The answers: ${q.answers.map(a => a.label.replace(/^(\d+) (.*) — /, '$1, $2: ')).join('; ')}. Press 1 to ${q.answers.length}.`;

// The verdict on a choice, judged: what it is, said of the step.
export const choiceVerdict = (j, is) => (j.correct ? `Right: ${is}.` : `Not right: you said ${j.given}, but ${is}.`);

// At a segment's last question: its score and the cycle's so far.
export const passScore = (pass, ofPass, ofCycle, last) =>
  `${capital(pass)}: ${rightOf(ofPass)}. ${last ? THESE : `${THESE} so far`}: ${rightOf(ofCycle)}` +
  (ofCycle.of ? ` (${byCategory(ofCycle, CATEGORY_NAMES)})` : '') + '.' + (last ? ' Another cycle goes on to the next.' : '');
