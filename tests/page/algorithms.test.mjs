// The table of algorithms on the page against the program's: each
// algorithm --algorithm=list names has its module on the page, under that
// name, and the page has none the program lacks (the list in
// CLIPDEMO_LESSONS/algorithms, as page_parts_test.sh writes it).
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {ALGORITHMS} from '../../web/algorithms/algorithms.js';

const dir = process.env.CLIPDEMO_LESSONS;

test('the page\'s algorithms are the program\'s', {skip: !dir && 'no CLIPDEMO_LESSONS'}, () => {
  const names = fs.readFileSync(path.join(dir, 'algorithms'), 'utf8').trimEnd().split('\n').map(line => line.split(/\s+/)[0]);
  assert.ok(names.includes('sutherland-hodgman'), names.join(' '));
  assert.deepEqual(Object.keys(ALGORITHMS).sort(), [...names].sort());
  for (const [name, algorithm] of Object.entries(ALGORITHMS)) assert.equal(algorithm.name, name);
});
