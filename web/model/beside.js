// ?beside: two runs of the program side by side, the same options but the
// algorithm, stepped together. The address's value names the two, "A,B";
// bare, it shows the algorithm the program says it clips by beside the
// other of its pair (algorithms.js). Pure.
import {has, valueOf} from './address.js';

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
