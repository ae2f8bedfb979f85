// Liang–Barsky's decision lines read as fields: a side's, "segment K
// boundary SIDE: p=P q=Q t=T: KIND: t_enter=A t_leave=B" (KIND entering,
// leaving, parallel inside or parallel outside; no t where parallel), and
// the result's, "segment K result: t_enter=A t_leave=B: accept" or
// "reject". Its key=value fields in any order; fields it does not know are
// passed over; a line without its kind, its t_enter or its t_leave is none.
// Numbers are kept as written, beside their values. Pure.
import {fieldsOf} from '../../model/protocol.js';
import {decisionOf, pictureOf} from '../line-clipping/reader.js';

const SIDES = ['left', 'right', 'top', 'bottom'];
const KINDS = ['entering', 'leaving', 'parallel inside', 'parallel outside', 'accept', 'reject'];

// A number as written and its value, or null when it does not read.
const numberOf = text => (text !== undefined && text !== '' && Number.isFinite(Number(text)) ? {text, value: Number(text)} : null);

// A step's line: {pass, j: null, side, p, q, t, kind, tEnter, tLeave, text}:
// side null for the result; p, q and t each {text, value} or null; kind
// one of KINDS.
export function readEdge(text) {
  const d = decisionOf(text), boundary = d && /^boundary (\S+)$/.exec(d.what);
  if (!d || (!boundary && d.what !== 'result') || (boundary && !SIDES.includes(boundary[1]))) return null;
  let kind = null;
  const fields = {};
  for (const field of d.fields) {
    if (KINDS.includes(field)) kind = field;
    else Object.assign(fields, fieldsOf(field));
  }
  const [tEnter, tLeave] = [fields.t_enter, fields.t_leave].map(numberOf);
  const result = d.what === 'result';
  if (!kind || !tEnter || !tLeave || result !== ['accept', 'reject'].includes(kind)) return null;
  return {pass: pictureOf(d.k), j: null, side: boundary ? boundary[1] : null, p: numberOf(fields.p), q: numberOf(fields.q),
          t: numberOf(fields.t), kind, tEnter, tLeave, text};
}

// Its lines have no why lines: what each side looked at is in its line.
export const readWhy = () => ({});
