// The learning curve as the browser keeps it, one for each algorithm under
// the name its questions give (their STORE): read once the program has said
// the algorithm, kept after each cycle answered or left, forgotten by Reset.
import {decode, encode} from '../model/curve.js';

// The browser's storage, or null where it has none or refuses it (a
// private window, a page from disk in some browsers).
function storage() {
  try {
    return window.localStorage;
  } catch (e) {
    return null;
  }
}

// The curve of the algorithm's questions (its `asking`), unless it is the
// one the state has.
export function readCurve(state, {STORE, CATEGORIES}) {
  if (state.curveStore === STORE) return;
  const s = storage();
  state.curve = decode(s ? s.getItem(STORE) : null, CATEGORIES);
  state.curveStore = STORE;
}

export function keepCurve(state) {
  const s = storage();
  try {
    if (s && state.curveStore) s.setItem(state.curveStore, encode(state.curve));
  } catch (e) { /* full or refused: the curve lasts for this visit */ }
}
