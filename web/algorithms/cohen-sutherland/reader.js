// Cohen–Sutherland's decision lines read as fields: "segment K test J:
// X1,Y1 X2,Y2: outcodes: C1 C2: accept", "...: reject", or "...: move end
// E to SIDE: X,Y: outcode: C". Fields it does not know are passed over; a
// line without its ends, its outcodes or a decision is none. Pure.
import {decisionOf, endOf, endsOf, pictureOf} from '../line-clipping/reader.js';

const CODE = /^[01]{4}$/;
const MOVE = /^move end ([12]) to (top|bottom|right|left)$/;

// A test's line: {pass, j, ends, codes, decision, moved, text}: the ends as
// tested ({text, point} each), their outcodes, the decision ('accept',
// 'reject' or 'move') and, of a move, the end moved {end (0 or 1), side,
// to: {text, point}, code}; null for a line that is none.
export function readEdge(text) {
  const d = decisionOf(text), test = d && /^test (\d+)$/.exec(d.what);
  if (!test) return null;
  const [first, ...rest] = d.fields, ends = endsOf(first);
  let codes = null, decision = null, moved = null;
  for (let i = 0; i < rest.length; ++i) {
    const field = rest[i], move = MOVE.exec(field);
    if (field === 'outcodes' && (rest[i + 1] || '').split(' ').every(c => CODE.test(c))) codes = rest[++i].split(' ');
    else if (field === 'accept' || field === 'reject') decision = field;
    else if (move && endOf(rest[i + 1])) {
      decision = 'move';
      moved = {end: Number(move[1]) - 1, side: move[2], to: endOf(rest[++i]), code: null};
    } else if (field === 'outcode' && moved && CODE.test(rest[i + 1] || '')) moved.code = rest[++i];
  }
  if (!ends || !codes || codes.length !== 2 || !decision) return null;
  return {pass: pictureOf(d.k), j: Number(test[1]), ends, codes, decision, moved, text};
}

// Its lines have no why lines: what each test looked at is in its line.
export const readWhy = () => ({});
