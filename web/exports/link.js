// Copy link: the address of the picture shown to the clipboard, or, where
// the page may not write there, on the status line to copy by hand.
// Resolves to what the status line is to say, as parts (narration.js).
import {changed} from '../model/address.js';
import {stepShown} from '../modes.js';

export async function copyLink(state) {
  const step = stepShown(state);
  if (!step) return null;
  const url = new URL(changed(location.pathname, location.search, {step: step.frame > 0 ? String(step.frame + 1) : null}), location.href).href;
  try {
    await navigator.clipboard.writeText(url);
    return ['Copied the link to this picture: ', {link: url, href: url}];
  } catch (e) {
    return ['The link to this picture, to copy: ', {link: url, href: url}];
  }
}
