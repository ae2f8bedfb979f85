// The link to the step shown: the address with its seed (the program's, for
// a random polygon), its picture and its edge; Copy link puts it on the
// clipboard, or, where the page may not write there, on the status line to
// copy by hand, and resolves to what the status line is to say, as parts
// (model/sentences.js). Copy embed code does so with the <iframe> that
// shows the step in a course's page.
import {changed} from '../model/address.js';
import {stepShown} from '../modes/modes.js';
import {embedSnippet} from '../model/sentences.js';

// The address's changes for the step shown, or null before the first picture.
export function placeOf(state) {
  const step = stepShown(state);
  if (!step) return null;
  const seed = state.run.seed !== null ? {seed: String(state.run.seed)} : {};
  return {...seed, step: step.frame > 0 || step.edge ? String(step.frame + 1) : null, edge: step.edge ? String(step.edge.j) : null};
}

// The address of the step shown, from pathname and search, or null.
export function addressOf(state, pathname, search) {
  const changes = placeOf(state);
  return changes && changed(pathname, search, changes);
}

export async function copyLink(state) {
  const address = addressOf(state, location.pathname, location.search);
  if (!address) return null;
  const url = new URL(address, location.href).href;
  try {
    await navigator.clipboard.writeText(url);
    return ['Copied the link to this step: ', {link: url, href: url}];
  } catch (e) {
    return ['The link to this step, to copy: ', {link: url, href: url}];
  }
}

export async function copyEmbed(state) {
  const address = addressOf(state, location.pathname, location.search);
  if (!address) return null;
  const snippet = embedSnippet(new URL(address, location.href).href);
  try {
    await navigator.clipboard.writeText(snippet);
    return ['Copied the code that embeds this step in a page: ', snippet];
  } catch (e) {
    return ['The code that embeds this step in a page, to copy: ', snippet];
  }
}
