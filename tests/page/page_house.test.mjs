// The page's house check (scripts/page_house.mjs) on small trees of its
// own: what it names (a file of no layer, an import upward, a circle, an
// import of no page file) and what it lets be (downward, within a layer,
// the build's scripts importing node's modules).
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {createRequire} from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {problems} from '../../scripts/page_house.mjs';

let acorn = null;
try { acorn = createRequire(import.meta.url)('acorn'); } catch (e) { /* skipped below */ }

// The problems of a tree of these files (path: text).
function said(files) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'page-house-'));
  for (const [name, text] of Object.entries(files)) {
    fs.mkdirSync(path.dirname(path.join(dir, name)), {recursive: true});
    fs.writeFileSync(path.join(dir, name), text);
  }
  try {
    return problems(dir, acorn).said;
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

test('what the house lets be', {skip: !acorn && 'no acorn'}, () => {
  assert.deepEqual(said({
    'model/a.js': "import {b} from './b.js';\nexport const a = b;\n",
    'model/b.js': 'export const b = 1;\n',
    'render/view.js': "import {a} from '../model/a.js';\nexport {a};\n",
    'page.js': "import {a} from './render/view.js';\nimport {b} from './model/b.js';\n",
    'join.js': "import fs from 'fs';\nimport c from '../tests/chromium.js';\n",
    'algorithms/some-clipper/reader.js': "import {b} from '../../model/b.js';\n",
  }), []);
});

test('what the house names', {skip: !acorn && 'no acorn'}, () => {
  const cases = [
    [{'render/view.js': "import {scale} from '../program.js';\n", 'program.js': ''},
     ['render/view.js:1: imports program.js upward, from the render layer into the program layer'], 'a renderer that reaches the program'],
    [{'model/a.js': "import {b} from '../pen.js';\n", 'pen.js': ''},
     ['model/a.js:1: imports pen.js upward, from the model layer into the pen layer'], 'a pure part that draws'],
    [{'modes/a.js': "import {b} from './b.js';\n", 'modes/b.js': "\n\nexport {a} from './a.js';\n"},
     ['circle: modes/a.js -> modes/b.js -> modes/a.js'], 'a circle within a layer, through an export'],
    [{'model/a.js': "import fs from 'fs';\n"}, ['model/a.js:1: imports fs, which is no file of the page'], 'a package'],
    [{'model/a.js': "import {x} from './gone.js';\n"}, ['model/a.js:1: imports ./gone.js, which is no file of the page'], 'a file not there'],
    [{'stray.js': ''}, ['stray.js: in no layer: give it one in scripts/page_house.mjs'], 'a file of no layer'],
  ];
  for (const [files, want, what] of cases) assert.deepEqual(said(files), want, what);
});
