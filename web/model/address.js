// The page's address: its names and values, the program's command line they
// stand for, and the address with some of them changed. Pure.

// The address's names that are the page's own, not the program's options.
const PAGE_NAMES = ['edges', 'predict', 'step'];

// The address's query as [name, raw value or null] pairs, in order.
function parts(search) {
  return search.replace(/^\?/, '').split('&').filter(Boolean).map(part => {
    const eq = part.indexOf('=');
    return eq < 0 ? [part, null] : [part.slice(0, eq), part.slice(eq + 1)];
  });
}

// A name or value as the address means it: %-escapes and + for a blank;
// text that is not a valid escape stays as it is.
const decode = s => {
  try { return decodeURIComponent(s.replace(/\+/g, ' ')); } catch (e) { return s; }
};

export const has = (search, name) => parts(search).some(([n]) => decode(n) === name);

// The value of a name, null for a bare name or one not there.
export function valueOf(search, name) {
  const p = parts(search).find(([n]) => decode(n) === name);
  return p && p[1] !== null ? decode(p[1]) : null;
}

// The address at pathname with these names set (a raw value, true for a bare
// name) or removed (null or false), the others kept as they are.
export function changed(pathname, search, changes) {
  const kept = parts(search).filter(([n]) => !(decode(n) in changes));
  for (const [name, value] of Object.entries(changes)) {
    if (value === true) kept.push([name, null]);
    else if (value !== null && value !== false) kept.push([name, value]);
  }
  const query = kept.map(([n, v]) => (v === null ? n : `${n}=${v}`)).join('&');
  return pathname + (query ? '?' + query : '');
}

// The options as the command line's: ?seed=42&trace gives --seed=42
// --trace; a + in a value is a blank. The page's own names stay out.
export function argumentsOf(search) {
  return parts(search).filter(([n]) => !PAGE_NAMES.includes(decode(n)))
    .map(([n, v]) => '--' + decode(n) + (v === null ? '' : '=' + decode(v)));
}

// A polygon's corners as ?polygon= takes them: "x,y" texts or [x, y] pairs,
// joined by +.
export const polygonValue = corners => corners.map(c => (Array.isArray(c) ? c.join(',') : c)).join('+');
