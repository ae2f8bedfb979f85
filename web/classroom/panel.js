// Renders the teacher's room panel: the room's code and the QR code of the
// students' address, which fills the screen on request, for the back of the
// room, how many students are here, the link to the server, the
// question asked with its round, "K of N answered" (while it is open never
// what), the spread with the right answer marked once revealed, unless
// another question is shown, and the buttons as the room allows them.
// Under the picture in full screen, its spread beside it in the place of
// predicting's answers; else at the head of the side column.
import {els} from '../elements.js';
import {answering, classQuestion, rightOf, roundOf, spreadRows} from './room.js';
import {askedQuestion, atAsked, classAnswers, questionShown} from './asked.js';
import {ASK_WHERE, countSaid, hereSaid, linkSaid, questionSaid} from './words.js';
import {renderSpread} from './spread.js';

const say = (element, text) => {
  if (element.textContent !== text) element.textContent = text;
  element.hidden = !text;
};

// The panel where it belongs: in full screen beside the picture, else at
// the head of the side column.
export function place(box, full) {
  const home = full ? els.present : els.side;
  if (box.parentElement === home) return;
  if (full) home.append(box);
  else home.prepend(box);
}

export function renderRoom(state) {
  const {room: r} = els, room = state.classroom, on = !!room && room.teacher;
  r.box.hidden = !on;
  if (!on) return;
  const full = document.fullscreenElement === els.present;
  place(r.box, full);
  if (full && r.spread.parentElement !== els.present) els.present.append(r.spread);
  else if (!full && r.spread.parentElement !== r.box) r.ask.parentElement.before(r.spread);
  // In a room, the count is a live region of its own beside the caption.
  r.count.setAttribute('aria-live', 'polite');
  const code = room.code.toUpperCase(), open = room.link === 'open';
  if (!r.qr.getAttribute('src')) r.qr.src = `/room/${room.code}/qr.svg`;
  say(r.code, code);
  say(r.url, `${location.origin}/room/${code}`);
  say(r.largeUrl, room.large ? r.url.textContent : '');
  r.large.setAttribute('aria-pressed', String(!!room.large));
  els.body.classList.toggle('qr-large', !!room.large);
  say(r.here, open ? hereSaid(room.students) : '');
  say(r.link, linkSaid(room));
  const round = roundOf(room), q = askedQuestion(state), shown = questionShown(state);
  say(r.question, round ? questionSaid(room.question.label, round) : shown ? '' : ASK_WHERE);
  say(r.count, round ? countSaid(round) : '');
  const at = atAsked(state), spread = round && round.revealed && (!shown || at) ? spreadRows(q, room.question, round) : null;
  renderSpread(r.spread, spread);
  // The spread says what predicting's answers say of the question, and
  // more: in full screen it takes the place of predicting's panel.
  els.body.classList.toggle('spread-shown', !!spread);
  els.body.classList.toggle('class-answers', classAnswers(state));
  r.ask.disabled = !open || !classQuestion(shown) || at;
  r.reveal.disabled = !open || !answering(room) || !q || rightOf(q) === null;
  r.again.disabled = !open || !round || !round.revealed;
  r.results.disabled = !open;
}
