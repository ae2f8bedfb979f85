// The page's house: every file of web/ in one layer of the table below, and
// every import of one read (by acorn, as web/join.js reads them). Names each
// file that lies in no layer or in two, each import from a higher layer into
// a lower one, each import of something that is not a file of the page, and
// each circle of imports; exits 1 on any of them, 77 without acorn.
// Usage: node scripts/page_house.mjs [WEB_DIR]
import fs from 'node:fs';
import path from 'node:path';
import {createRequire} from 'node:module';
import {fileURLToPath} from 'node:url';

// The layers, the lowest first: a file imports only from its own layer and
// those below it. Patterns are paths under web/, `*` any name in one folder.
export const LAYERS = [
  // Pure: no page, no program; node --test reads them as they are. An
  // algorithm's reader, words, questions, mistakes and primer are.
  ['model', ['model/*.js', 'algorithms/*/reader.js', 'algorithms/*/narration.js', 'algorithms/*/asking.js',
             'algorithms/*/mistakes.js', 'algorithms/*/primer.js', 'classroom/room.js', 'classroom/follow.js', 'classroom/words.js']],
  ['state', ['state.js']],
  // Drawing over the picture: marks, labels, lines, bands.
  ['pen', ['pen.js']],
  // An algorithm's module, its overlays, and the table of algorithms.
  ['algorithm', ['algorithms/algorithms.js', 'algorithms/*/algorithm.js', 'algorithms/*/overlay.js']],
  // What a step shows in each mode: its steps, caption and overlay.
  ['modes', ['modes/*.js', 'classroom/asked.js']],
  // The pointer's tools: what they draw and how they take the pointer.
  ['tools', ['tools/*.js']],
  ['elements', ['elements.js']],
  // The renderers: they read the state and change nothing; they reach
  // nothing that calls the program, which lies above them.
  ['render', ['render/*.js', 'classroom/panel.js', 'classroom/student.js', 'classroom/spread.js']],
  // The bridges to the outside: the program, and the classroom's server.
  ['program', ['program.js', 'classroom/connection.js']],
  // Actions: what the viewer's events and the program's news do to the
  // state; the exports.
  ['actions', ['actions/*.js', 'exports/*.js', 'classroom/classroom.js']],
  // The page and, a script of its own that nothing imports, the one that
  // starts compiling the program before the page's own script runs.
  ['page', ['page.js', 'expose.js', 'icon.js', 'boot.js']],
  // The build's own scripts, which run in node; no page file imports them.
  ['build', ['join.js', 'pack.js', 'screenshot.js']],
];

const matches = (pattern, file) =>
  new RegExp('^' + pattern.split('*').map(s => s.replace(/[.+?^${}()|[\]\\]/g, '\\$&')).join('[^/]*') + '$').test(file);

// The layers of a file (its index in LAYERS), as many as match it.
export const layersOf = file => LAYERS.flatMap(([, patterns], k) => (patterns.some(p => matches(p, file)) ? [k] : []));

// The page's files under dir, as paths relative to it.
function filesOf(dir, under = '') {
  return fs.readdirSync(path.join(dir, under), {withFileTypes: true}).flatMap(entry => {
    const name = path.posix.join(under, entry.name);
    if (entry.isDirectory()) return filesOf(dir, name);
    return name.endsWith('.js') ? [name] : [];
  }).sort();
}

// Each import of each file: {from, to, specifier, line}, `to` relative to
// dir, or null for a specifier that is no file under it.
function importsOf(dir, files, acorn) {
  return files.flatMap(from => {
    const source = fs.readFileSync(path.join(dir, from), 'utf8');
    const ast = acorn.parse(source, {ecmaVersion: 'latest', sourceType: 'module', locations: true});
    return ast.body.filter(n => n.type === 'ImportDeclaration' || (n.type.startsWith('Export') && n.source)).map(n => {
      const specifier = n.source.value;
      const target = specifier.startsWith('.') ? path.posix.normalize(path.posix.join(path.posix.dirname(from), specifier)) : null;
      return {from, to: target && !target.startsWith('..') ? target : null, specifier, line: n.loc.start.line};
    });
  });
}

// The circles among the imports, each as its files in order, the first
// again at the end.
function circles(files, imports) {
  const next = new Map(files.map(f => [f, []]));
  for (const i of imports) if (i.to && next.has(i.to)) next.get(i.from).push(i.to);
  const found = [], state = new Map(), trail = [];
  const visit = file => {
    state.set(file, 'open');
    trail.push(file);
    for (const to of next.get(file)) {
      if (state.get(to) === 'open') found.push([...trail.slice(trail.indexOf(to)), to]);
      else if (!state.has(to)) visit(to);
    }
    trail.pop();
    state.set(file, 'done');
  };
  for (const f of files) if (!state.has(f)) visit(f);
  return found;
}

// What is wrong with the page's house under dir, one line each.
export function problems(dir, acorn) {
  const files = filesOf(dir), said = [];
  const layer = new Map();
  for (const f of files) {
    const ks = layersOf(f);
    if (ks.length !== 1) said.push(`${f}: in ${ks.length ? 'the layers ' + ks.map(k => LAYERS[k][0]).join(' and ') : 'no layer'}: give it one in scripts/page_house.mjs`);
    else layer.set(f, ks[0]);
  }
  const imports = importsOf(dir, files, acorn), build = LAYERS.findIndex(([name]) => name === 'build');
  for (const i of imports) {
    const where = `${i.from}:${i.line}`, own = layer.get(i.from);
    if (!i.to || !files.includes(i.to)) {
      // The build's scripts run in node, with its modules and the tests' browser.
      if (own !== build) said.push(`${where}: imports ${i.specifier}, which is no file of the page`);
      continue;
    }
    const theirs = layer.get(i.to);
    if (own === undefined || theirs === undefined) continue;
    if (theirs > own) said.push(`${where}: imports ${i.to} upward, from the ${LAYERS[own][0]} layer into the ${LAYERS[theirs][0]} layer`);
  }
  for (const c of circles(files, imports)) said.push(`circle: ${c.join(' -> ')}`);
  return {files, imports, said};
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const dir = path.resolve(process.argv[2] || path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'web'));
  // Debian's acorn, by NODE_PATH or where Debian puts it.
  const require = createRequire(import.meta.url);
  let acorn = null;
  for (const name of ['acorn', '/usr/share/nodejs/acorn']) {
    try {
      acorn = acorn || require(name);
    } catch (e) { /* not there */ }
  }
  if (!acorn) {
    console.log('page house: not checked, no acorn for node (Debian node-acorn)');
    process.exit(77);
  }
  const {files, imports, said} = problems(dir, acorn);
  for (const line of said) console.log(line);
  console.log(`page house: ${files.length} files in ${LAYERS.length} layers, ${imports.length} imports: ` +
              (said.length ? `${said.length} ${said.length === 1 ? 'problem' : 'problems'}` : 'no circle, no import upward'));
  process.exit(said.length ? 1 : 0);
}
