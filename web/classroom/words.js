// The classroom's sentences, from the room's fields: the link to the
// server, the students here, a round's answers so far, what a student is to
// do and the verdict on a student's answer. Pure.
import {plural} from '../model/sentences.js';

// The link, for the teacher's page or a student's; '' while open.
export function linkSaid(room) {
  if (room.link === 'open') return '';
  if (room.link === 'connecting') return 'Joining the room…';
  if (room.link === 'waiting') return 'The link to the room is lost: joining again…';
  if (room.refused === 'not-teacher') return 'The room refused this page\'s key: open the teacher\'s address the server printed, as it printed it.';
  return 'The room refused this page.';
}

export const hereSaid = students => `${plural(students, 'student', 'students')} here`;

// A round's count as the teacher sees it, never what they answered.
export const countSaid = round => `${round.count ?? 0} of ${round.of ?? 0} answered`;

// The question the room is at, and its round.
export const questionSaid = (label, round) => `${label}, round ${round.round}`;

// Before anything is asked: where the teacher asks from.
export const ASK_WHERE = 'Ask the class at a Predict question: Predict on, a question shown.';

// A student's page before a question and between rounds.
export const FOLLOW = 'This page follows the teacher\'s screen. When the teacher asks the class, answer here: tap an answer or press its number.';
export const ASK_CHOICE = 'The teacher asks the class: tap your answer, or press its number.';
export const ASK_NUMBER = 'The teacher asks the class: type your answer and press Enter.';
export const NOT_THERE = 'The teacher asks the class a question this page has not come to yet: answer by its number.';
export const yoursSaid = label => `Your answer: ${label}. You may change it until the teacher reveals.`;

// A typed answer that is none: what an answer is, `bits` bits or a number.
export const mistypedSaid = bits => (bits ? `That is no answer: type ${bits} bits, each 0 or 1, and press Enter.`
  : 'That is no answer: type a whole number from 0 to 9999 and press Enter.');

// A student's answer once the round is revealed: labels as shown.
export function verdictSaid(yours, right, correct) {
  if (yours === null) return `You did not answer. The right answer: ${right}.`;
  return correct ? `You said ${yours}: right.` : `You said ${yours}: not right. The right answer: ${right}.`;
}
