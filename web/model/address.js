// The page's address: its names and values, the program's command line they
// stand for, and the address with some of them changed. Pure.

// The address's names that are the page's own, not the program's options;
// question and given are the classroom's (classroom/follow.js).
const PAGE_NAMES = ['edges', 'predict', 'step', 'edge', 'pieces', 'challenge', 'beside', 'lesson', 'exact', 'question', 'given'];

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
// name) or removed (null or false), the others kept as they are; a name set
// that was there keeps its place, a new one comes last.
export function changed(pathname, search, changes) {
  const part = (name, value) => (value === true ? [name, null] : value === null || value === false ? null : [name, value]);
  const done = new Set(), kept = [];
  for (const [n, v] of parts(search)) {
    const name = decode(n);
    if (!(name in changes)) kept.push([n, v]);
    else if (!done.has(name)) {
      done.add(name);
      const p = part(n, changes[name]);
      if (p) kept.push(p);
    }
  }
  for (const [name, value] of Object.entries(changes)) {
    const p = !done.has(name) && part(name, value);
    if (p) kept.push(p);
  }
  const query = kept.map(([n, v]) => (v === null ? n : `${n}=${v}`)).join('&');
  return pathname + (query ? '?' + query : '');
}

// Why the address cannot stand for a command line, or null: a name or a
// value that holds a NUL character, which would cut the option short.
export function refusal(search) {
  for (const [n, v] of parts(search)) {
    const name = decode(n);
    if (name.includes('\0')) return `the address's name "${name.split('\0')[0]}%00…" holds a NUL character (%00), which no option's name holds`;
    if (v !== null && decode(v).includes('\0')) return `the address's value of ${name} holds a NUL character (%00), which no option takes`;
  }
  return null;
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
