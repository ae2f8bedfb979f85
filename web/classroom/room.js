// The classroom as the page knows it: the room its address names (the code
// in its path, the teacher's secret in its fragment), what the server has
// told of it (docs/classroom.md, its protocol), the messages the page sends,
// and a Predict question as the class is asked it: its kind, its choices and
// its right answer in the protocol's numbers, and back. Pure.

// A room's code: six of the capital letters but I, L and O, in any case.
const CODE = /^[A-HJKMNP-Z]{6}$/i;

// The room of a page at pathname with the fragment hash, {code, key} (key
// null for a student's page), or null for a page that is in no room.
export function roomOf(pathname, hash) {
  const m = /^\/room\/([^/]+)$/.exec(pathname);
  if (!m || !CODE.test(m[1])) return null;
  const key = /^#(?:.*&)?key=([^&]+)/.exec(hash);
  return {code: m[1], key: key ? key[1] : null};
}

// A student's own id as the protocol takes it.
export const isStudentId = id => typeof id === 'string' && /^[A-Za-z0-9_-]{1,32}$/.test(id);

// The room before the server has said anything: its code, whether this is
// the teacher's page and its key, the student's id (null until the server
// gives one); the link to the server ('connecting', 'open', 'waiting' to
// try again, 'refused' for good), the students here (told the teacher),
// the follow address (told the students), and the current question with
// its rounds as they were told.
export const newRoom = ({code, key}, student = null) => ({
  code, teacher: key !== null, key, student: isStudentId(student) ? student : null,
  link: 'connecting', refused: null, students: 0, follow: null, question: null,
});

// The room once the server has told `message`: a new object, or the same
// one for a message that changes nothing of it. A welcome begins the
// telling again, as after every connection: what the room is now comes
// after it. A question is {label, kind, choices, rounds}, each round
// {round, count, of, yours, revealed}: count and of as the teacher is told
// them (null before), yours the student's own answer (null for none), and
// once revealed {right, spread, yours}.
export function take(room, message) {
  const question = room.question;
  const round = question && question.rounds.find(r => r.round === message.round && question.label === message.question);
  const withRound = changes => ({
    ...room, question: {...question, rounds: question.rounds.map(r => (r === round ? {...r, ...changes} : r))},
  });
  switch (message.type) {
  case 'welcome':
    return {...room, link: 'open', refused: null, student: message.student ?? room.student, students: 0, question: null};
  case 'follow':
    return {...room, follow: message.address};
  case 'present':
    return {...room, students: message.students};
  case 'asked': {
    const fresh = {round: message.round, count: null, of: null, yours: message.yours ?? null, revealed: null};
    if (message.round === 1 || !question || question.label !== message.question) {
      return {...room, question: {label: message.question, kind: message.kind, choices: message.choices ?? null, rounds: [fresh]}};
    }
    return {...room, question: {...question, rounds: [...question.rounds.filter(r => r.round !== message.round), fresh]}};
  }
  case 'answered':
    return round ? withRound({count: message.count, of: message.of}) : room;
  case 'revealed':
    return round ? withRound({revealed: {right: message.right, spread: message.spread, yours: message.yours ?? null}}) : room;
  case 'refused':
    return {...room, refused: message.why};
  default:
    return room;
  }
}

// The current question's last round, or null.
export const roundOf = room => (room.question ? room.question.rounds[room.question.rounds.length - 1] : null);

// Whether the class may answer now: a round open, not yet revealed.
export const answering = room => !!roundOf(room) && !roundOf(room).revealed;

// The student's answer sent in the open round, kept as its own until the
// server tells it otherwise.
export function answered(room, answer) {
  const round = roundOf(room);
  return {...room, question: {...room.question, rounds: room.question.rounds.map(r => (r === round ? {...r, yours: answer} : r))}};
}

// The messages the page sends.
export const hello = room => (room.teacher ? {type: 'hello', role: 'teacher', key: room.key}
  : room.student ? {type: 'hello', role: 'student', student: room.student} : {type: 'hello', role: 'student'});
export const followMessage = (room, address) => ({type: 'follow', key: room.key, address});
export const askMessage = (room, asked) => ({type: 'ask', key: room.key, ...asked});
export const againMessage = room => ({type: 'again', key: room.key});
export const revealMessage = (room, right) => ({type: 'reveal', key: room.key, right});
export const resultsMessage = room => ({type: 'results', key: room.key});
export function answerMessage(room, answer) {
  const round = roundOf(room);
  return {type: 'answer', question: room.question.label, round: round.round, answer};
}

// The most a number answer may be, and the most bits a bits question may
// have for its answer to be one: its bits read as a decimal number.
const MOST_NUMBER = 9999, MOST_BITS = 4;
const MOST_CHOICES = 10;

// A Predict question (model/questions.js) as the class is asked it: the
// ask message's fields, {question, kind, choices}, or null for one it
// cannot be asked. A choice's answers are numbered in their order; a
// number is itself; a bits question's bits are a number's decimal digits
// (0101 is 101), which a bits question of more than four would overflow.
export function classQuestion(q) {
  if (!q) return null;
  if (q.kind === 'choice') return q.answers.length >= 2 && q.answers.length <= MOST_CHOICES ? {question: q.name, kind: 'choice', choices: q.answers.length} : null;
  if (q.kind === 'bits' && q.bits > MOST_BITS) return null;
  return {question: q.name, kind: 'number'};
}

// A Predict answer (a choice's value, a number, bits as text) in the
// protocol's numbers, and back; null for one that is none of the question's.
export function sentOf(q, given) {
  if (q.kind === 'choice') {
    const k = q.answers.findIndex(a => a.value === given);
    return k < 0 ? null : k;
  }
  if (q.kind === 'bits') return typeof given === 'string' && given.length === q.bits && /^[01]+$/.test(given) ? Number(given) : null;
  return Number.isInteger(given) && given >= 0 && given <= MOST_NUMBER ? given : null;
}
export function givenOf(q, answer) {
  if (q.kind === 'choice') return q.answers[answer] ? q.answers[answer].value : null;
  if (q.kind === 'bits') return String(answer).padStart(q.bits, '0');
  return answer;
}

// The right answer the class is told at the reveal, as the program decided it.
export const rightOf = q => sentOf(q, q.right);

// How an answer is shown: a choice's label (its key and words), a number,
// bits with their leading zeros. Without the question (a page that has
// not come to it), a choice's key and a number.
export function labelOf(q, kind, answer) {
  if (q && q.kind === 'choice' && q.answers[answer]) return q.answers[answer].label;
  if (q && q.kind === 'bits') return givenOf(q, answer);
  return kind === 'choice' ? String(answer + 1) : String(answer);
}

// A student's typed answer in the protocol's numbers, or null for one that
// is none: a bits question's bits, else a whole number 0 to 9999.
export function typedAnswer(q, text) {
  const t = text.trim();
  if (q && q.kind === 'bits') return new RegExp(`^[01]{${q.bits}}$`).test(t) ? Number(t) : null;
  return /^[0-9]{1,4}$/.test(t) ? Number(t) : null;
}

// Whether an answer is right: one the question accepts (where more than the
// program's answer are right), else the right one told.
export function isRight(q, answer, right) {
  if (!q || !q.accepted) return answer === right;
  return q.accepted.includes(givenOf(q, answer));
}

// The spread of a revealed round as rows to show, {answer, label, count,
// right, yours}: each choice of a choice question in order; for a number
// question each value answered, rising, and the right one where nobody
// gave it.
export function spreadRows(q, question, round) {
  const {right, spread} = round.revealed, yours = round.revealed.yours ?? round.yours;
  const pairs = question.kind === 'choice' ? spread.map((count, answer) => [answer, count])
    : [...spread, ...(spread.some(([v]) => v === right) ? [] : [[right, 0]])].sort((a, b) => a[0] - b[0]);
  return pairs.map(([answer, count]) => ({
    answer, count, label: labelOf(q, question.kind, answer), right: isRight(q, answer, right), yours: answer === yours,
  }));
}
