// The Predict questions a class is asked: those of the cycle shown, as
// predicting asks them (modes/predict.js), in their order, the one the step
// shown asks, and the one the room's question is.
import {algorithmOf} from '../algorithms/algorithms.js';
import {steps} from '../model/steps.js';
import {predictSteps} from '../model/questions.js';
import {stepShown} from '../modes/modes.js';
import {ruleOf} from '../modes/predict.js';
import {answering} from './room.js';

// The steps that ask the cycle's questions so far, in order, judged by the
// cycle's rule.
export function askingSteps(state) {
  const algorithm = algorithmOf(state);
  if (!algorithm) return [];
  return predictSteps(steps(state.cycle, true), state.cycle, {}, algorithm.asking, ruleOf(state)).filter(s => s.ask);
}

// The question of the step shown while predicting, or null.
export function questionShown(state) {
  const step = state.view.predict ? stepShown(state) : null;
  return (step && step.ask) || null;
}

// The cycle's question of this name, the step shown's first; or null.
export function questionNamed(state, name) {
  const shown = questionShown(state);
  if (shown && shown.name === name) return shown;
  const step = askingSteps(state).find(s => s.ask.name === name);
  return step ? step.ask : null;
}

// The Predict question of the room's question, for its right answer and
// its answers' words: the one the teacher's page asked (state.classroom.asked),
// else the cycle's of its name, as on a student's page or a teacher's
// loaded again.
export function askedQuestion(state) {
  const room = state.classroom;
  if (!room || !room.question) return null;
  if (askedHere(room)) return room.asked.question;
  return questionNamed(state, room.question.label);
}

// Whether the room's question is the one this page asked.
const askedHere = room => !!room.asked && room.asked.question.name === room.question.label;

// Whether the question shown is the room's: the one this page asked, in the
// cycle it asked it in (another cycle's question may have its name), or, on
// a page that did not ask it, the one of its name.
export function atAsked(state) {
  const room = state.classroom, shown = questionShown(state);
  if (!shown || !room || !room.question || shown.name !== room.question.label) return false;
  return !askedHere(room) || room.asked.cycle === state.cycle;
}

// Whether the class is answering the question shown: the teacher's page
// then gives no answer of its own, which the students' pages would show,
// until the reveal gives the program's.
export const classAnswers = state => atAsked(state) && answering(state.classroom);
