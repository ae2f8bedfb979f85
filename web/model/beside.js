// ?beside: two runs of the program side by side, the same options but the
// algorithm, stepped together, a picture of each at a time; the one whose
// cycle has fewer pictures stays at its last while the other goes on. The
// address's value names the two, "A,B"; bare, it shows the algorithm the
// program says it clips by beside the other of its pair (algorithms.js).
// Pure.
import {has, valueOf} from './address.js';
import {complete} from './steps.js';

// What the address asks for: null for nothing beside, else {names}, the
// two algorithms' names, or null for the pair of the program's; `bad`, a
// value that names no two.
export function besideOf(search) {
  if (!has(search, 'beside')) return null;
  const value = valueOf(search, 'beside'), names = (value || '').split(',');
  if (!value) return {names: null, bad: null};
  return names.length === 2 && names.every(Boolean) ? {names, bad: null} : {names: null, bad: value};
}

// The command line with the algorithm named last, which the program takes
// over any named before it.
export const withAlgorithm = (args, name) => [...args, `--algorithm=${name}`];

// Whether the address gives what the cycle clips (a seed, a polygon,
// segments or a named case), so that both runs clip the same.
export const givesInput = search => ['seed', 'polygon', 'segments', 'case'].some(name => has(search, name));

// Whether a run ({run, cycle}) has shown all its cycle's pictures, or ended.
export const done = side => complete(side.cycle) || side.run.ended !== null;

// The steps side by side, from `all`, the page's by pictures, and the
// partner's run ({run, cycle}): each {frame, edge: null, partner}, frame
// the page's picture and partner the partner's (null for none); a step
// comes once both have shown its pictures, or the one that has no more.
export function besideSteps(all, page, partner) {
  const theirs = partner.cycle.frames.length;
  if (!all.length) return [];
  const reach = [done(page) ? Infinity : all.length, done(partner) ? Infinity : theirs];
  const n = Math.min(...reach) === Infinity ? Math.max(all.length, theirs) : Math.min(...reach);
  return Array.from({length: Math.min(n, Math.max(all.length, theirs))}, (_, k) =>
    ({...all[Math.min(k, all.length - 1)], partner: theirs ? Math.min(k, theirs - 1) : null}));
}

// Whether a key for both runs goes to this one (side, {run, cycle}) while
// the other is at `other`: a key that ends a wait, Enter or Esc, waits at
// the last picture of a cycle that has shown all of it while the other's
// has pictures to come.
export const takesKey = (name, side, other, atLastWait) =>
  !(['Enter', 'Escape'].includes(name) && complete(side.cycle) && !atLastWait && !done(other));
