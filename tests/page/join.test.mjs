// The join of the page's modules into one script: imports taken from the
// modules they name, evaluated first and once, exports as named; a circle,
// a default export and an import from outside the page refused.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {createRequire} from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import vm from 'node:vm';
import {fileURLToPath} from 'node:url';

const join = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'web', 'join.js');
let acorn = true;
try { createRequire(import.meta.url)('acorn'); } catch (e) { acorn = false; }

// Joins these files (name: text), the first the entry: {status, err, script}.
function joined(files) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'join-'));
  fs.writeFileSync(path.join(dir, 'package.json'), '{"type": "module"}');
  fs.mkdirSync(path.join(dir, 'sub'));
  for (const [name, text] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), text);
  const out = path.join(dir, 'out.js');
  const r = spawnSync(process.execPath, [join, path.join(dir, Object.keys(files)[0]), out], {encoding: 'utf8'});
  const script = fs.existsSync(out) ? fs.readFileSync(out, 'utf8') : null;
  fs.rmSync(dir, {recursive: true, force: true});
  return {status: r.status, err: r.stderr, script};
}

test('modules joined: each once, its imports first, its exports by name', {skip: !acorn && 'no acorn'}, () => {
  const r = joined({
    'main.js': "import {twice, count as n} from './sub/b.js';\nimport * as a from './a.js';\nlog(twice(a.one) + ' ' + n + ' ' + a.three);\n",
    'a.js': "import {count} from './sub/b.js';\nexport const one = 1, three = 3;\nexport function unused() {}\nlog('a ' + count);\n",
    'sub/b.js': "let count = 0;\nexport function twice(x) { return 2 * x; }\ncount++;\nexport {count};\nlog('b');\n",
  });
  assert.equal(r.status, 0, r.err);
  const said = [];
  vm.runInNewContext(r.script, {log: s => said.push(s)});
  assert.deepEqual(said, ['b', 'a 1', '2 1 3']);
});

test('what it refuses, and where', {skip: !acorn && 'no acorn'}, () => {
  const cases = [
    [{'main.js': "import {x} from './a.js';\n", 'a.js': "import {y} from './main.js';\nexport const x = 1;\n"}, /circle/, 'a circle'],
    [{'main.js': 'export default 1;\n'}, /main\.js:1: .*name each export/, 'a default export'],
    [{'main.js': "import fs from 'fs';\n"}, /imports fs, not a file of the page/, 'a package'],
    [{'main.js': "import x from './a.js';\n", 'a.js': 'export const x = 1;\n'}, /a default import/, 'a default import'],
    [{'main.js': 'const = 1;\n'}, /Unexpected token/, 'not JavaScript'],
  ];
  for (const [files, why, what] of cases) {
    const r = joined(files);
    assert.notEqual(r.status, 0, what);
    assert.match(r.err, why, what);
  }
});
