// Renders a student's question: the link to the room, what to do, and
// while a round is open the answers to tap (the question's own words where
// the page has come to it, else their numbers) or a field for a number,
// the student's own marked; once revealed the spread, the right answer and
// whether the student's was. At the foot of the picture's column on a
// narrow page, where it stays in sight; at the head of the side column on
// a wide one.
import {els} from '../elements.js';
import {answering, isRight, labelOf, roundOf, spreadRows} from './room.js';
import {askedQuestion} from './asked.js';
import {ASK_CHOICE, ASK_NUMBER, FOLLOW, NOT_THERE, linkSaid, mistypedSaid, verdictSaid, yoursSaid} from './words.js';
import {renderSpread} from './spread.js';
import {place} from './panel.js';

const say = (element, text) => {
  if (element.textContent !== text) element.textContent = text;
  element.hidden = !text;
};

// The answers the choices' buttons were made for, and the round the
// number's field was last filled for.
let made = null, filled = null;

function choices(box, labels) {
  const key = JSON.stringify(labels);
  if (made !== key) {
    made = key;
    box.replaceChildren(...labels.map((label, k) => {
      const b = Object.assign(document.createElement('button'), {type: 'button', textContent: label});
      b.dataset.answer = String(k);
      return b;
    }));
  }
  return [...box.children];
}

export function renderClass(state) {
  const c = els.class, room = state.classroom, on = !!room && !room.teacher;
  c.box.hidden = !on;
  if (!on) return;
  if (els.body.classList.contains('narrow')) {
    if (c.box.parentElement !== els.present) els.present.append(c.box);
  } else {
    place(c.box, false);
  }
  // In a room, what the student is told is a live region of its own beside the caption.
  c.said.setAttribute('aria-live', 'polite');
  say(c.link, `Room ${room.code.toUpperCase()}` + (linkSaid(room) ? `: ${linkSaid(room)}` : ''));
  const round = roundOf(room), open = answering(room) && room.link === 'open', question = room.question;
  const q = askedQuestion(state), kind = question ? question.kind : null;
  // A bits question's answer is typed as its bits; a number as itself.
  const typed = kind === 'number';
  c.choices.hidden = !open || kind !== 'choice';
  if (!c.choices.hidden) {
    const labels = Array.from({length: question.choices}, (_, k) => labelOf(q, 'choice', k));
    for (const b of choices(c.choices, labels)) b.setAttribute('aria-pressed', String(Number(b.dataset.answer) === round.yours));
  }
  c.count.hidden = !open || !typed;
  // A round's field begins with the student's answer, empty for none; then
  // it holds what the student types.
  const fill = open && typed ? `${round.round} ${question.label}` : null;
  if (fill !== filled) {
    filled = fill;
    c.number.value = fill && round.yours !== null ? labelOf(q, kind, round.yours) : '';
  }
  if (open) {
    const asked = !q && kind === 'choice' ? NOT_THERE : typed ? ASK_NUMBER : ASK_CHOICE;
    const bits = q && q.kind === 'bits' ? q.bits : 0;
    say(c.said, room.mistyped ? mistypedSaid(bits) : round.yours === null ? asked : yoursSaid(labelOf(q, kind, round.yours)));
  } else if (round && round.revealed) {
    const yours = round.revealed.yours ?? round.yours, right = round.revealed.right;
    say(c.said, verdictSaid(yours === null ? null : labelOf(q, kind, yours), labelOf(q, kind, right), yours !== null && isRight(q, yours, right)));
  } else {
    say(c.said, FOLLOW);
  }
  renderSpread(c.spread, round && round.revealed ? spreadRows(q, question, round) : null);
}
