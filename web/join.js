// Joins the page's ES modules into one classic script for the page, which
// must work from file://, where a browser loads no module: each module, its
// imports first, becomes a function's body run once, its imports constants
// taken from the modules it names, its exports what the function returns.
// Refuses what it cannot join so: a default export, an import of anything
// but a page file, a circle among the files.
// Usage: node web/join.js web/page.js OUTPUT
import fs from 'fs';
import path from 'path';
import {createRequire} from 'module';

// Debian's acorn, found as node's require finds it (NODE_PATH).
const acorn = createRequire(import.meta.url)('acorn');

const order = [], state = new Map(); // file: 'joining' or 'joined'
const nameOf = file => 'module_' + path.relative(path.dirname(entry), file).replace(/\.js$/, '').replace(/\W/g, '_');

function fail(file, node, why) {
  const {line} = node ? acorn.getLineInfo(fs.readFileSync(file, 'utf8'), node.start) : {line: 0};
  console.error(`${path.relative(process.cwd(), file)}:${line}: ${why}`);
  process.exit(1);
}

function join(file, from) {
  if (state.get(file) === 'joined') return;
  if (state.get(file) === 'joining') fail(from, null, `a circle of imports through ${file}`);
  state.set(file, 'joining');
  const source = fs.readFileSync(file, 'utf8');
  let ast;
  try {
    ast = acorn.parse(source, {ecmaVersion: 'latest', sourceType: 'module'});
  } catch (e) {
    fail(file, null, e.message);
  }
  const edits = [], exported = [];
  for (const node of ast.body) {
    if (node.type === 'ImportDeclaration') {
      if (!node.source.value.startsWith('.')) fail(file, node, `imports ${node.source.value}, not a file of the page`);
      const target = path.resolve(path.dirname(file), node.source.value);
      join(target, file);
      const names = node.specifiers.map(s => {
        if (s.type === 'ImportNamespaceSpecifier') return null;
        if (s.type !== 'ImportSpecifier') fail(file, node, 'a default import');
        return s.imported.name === s.local.name ? s.local.name : `${s.imported.name}: ${s.local.name}`;
      });
      const whole = node.specifiers.find(s => s.type === 'ImportNamespaceSpecifier');
      edits.push([node.start, node.end, whole ? `const ${whole.local.name} = ${nameOf(target)};`
                                              : `const {${names.join(', ')}} = ${nameOf(target)};`]);
    } else if (node.type === 'ExportNamedDeclaration') {
      if (node.source) fail(file, node, 'an export from another file');
      if (node.declaration) {
        const d = node.declaration;
        if (d.type === 'VariableDeclaration') {
          for (const v of d.declarations) {
            if (v.id.type !== 'Identifier') fail(file, node, 'an export of a pattern');
            exported.push(v.id.name);
          }
        } else {
          exported.push(d.id.name);
        }
        edits.push([node.start, d.start, '']);
      } else {
        for (const s of node.specifiers) exported.push(s.local.name === s.exported.name ? s.local.name : `${s.exported.name}: ${s.local.name}`);
        edits.push([node.start, node.end, '']);
      }
    } else if (node.type === 'ExportDefaultDeclaration' || node.type === 'ExportAllDeclaration') {
      fail(file, node, 'an export the page does not join: name each export');
    }
  }
  let body = source;
  for (const [start, end, text] of edits.sort((a, b) => b[0] - a[0])) body = body.slice(0, start) + text + body.slice(end);
  order.push(`// ${path.relative(path.dirname(entry), file)}\nconst ${nameOf(file)} = (() => {\n${body.trimEnd()}\nreturn {${exported.join(', ')}};\n})();\n`);
  state.set(file, 'joined');
}

const entry = path.resolve(process.argv[2]);
join(entry, entry);
fs.writeFileSync(process.argv[3], `'use strict';\n${order.join('\n')}`);
