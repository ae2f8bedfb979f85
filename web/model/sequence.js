// A lesson as one sequence: ?lesson=convex,u,comb,37235 names the items,
// each a named case or a seed, that the page steps through in one run of
// it, full screen kept; the item shown is the address's case or seed. Pure.
import {valueOf} from './address.js';

// The items of the address's lesson, or null without one: each {case} or
// {seed}, as its text says.
export function sequenceOf(search) {
  const list = valueOf(search, 'lesson');
  if (!list) return null;
  const items = list.split(',').map(s => s.trim()).filter(Boolean).map(s => (/^\d+$/.test(s) ? {seed: s} : {case: s}));
  return items.length ? items : null;
}

// The item the address shows: the index of the first whose case or seed it
// names, or -1.
export function itemAt(items, search) {
  const named = valueOf(search, 'case'), seed = valueOf(search, 'seed');
  return items.findIndex(i => (i.case ? i.case === named : i.seed === seed && named === null));
}

// The address's changes that show item i: its case or seed, from its first
// picture, the other ways of giving a polygon gone.
export const itemChanges = item => ({
  case: item.case || null, seed: item.seed || null, polygon: null, segments: null, step: null, edge: null,
});

// What the page says of where the lesson is: "2 of 4: u".
export const itemSaid = (items, at) => `${at + 1} of ${items.length}: ${items[at].case || `seed ${items[at].seed}`}`;
