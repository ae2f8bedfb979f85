// The Predict questions a class is asked: those of the cycle shown, as
// predicting asks them (modes/predict.js), in their order, the one the step
// shown asks, and the one the room's question is.
import {algorithmOf} from '../algorithms/algorithms.js';
import {steps} from '../model/steps.js';
import {predictSteps} from '../model/questions.js';
import {stepShown} from '../modes/modes.js';

// The steps that ask the cycle's questions so far, in order.
export function askingSteps(state) {
  const algorithm = algorithmOf(state);
  if (!algorithm) return [];
  return predictSteps(steps(state.cycle, true), state.cycle, {}, algorithm.asking).filter(s => s.ask);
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
  if (room.asked && room.asked.name === room.question.label) return room.asked;
  return questionNamed(state, room.question.label);
}
