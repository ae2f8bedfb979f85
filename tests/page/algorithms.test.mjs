// The table of algorithms on the page against the program's: each
// algorithm of the page is one --algorithm=list names, under its name (the
// list in CLIPDEMO_LESSONS/algorithms, as page_parts_test.sh writes it). The
// program may clip by more than the page shows: the page says so.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {ALGORITHMS} from '../../web/algorithms/algorithms.js';

const dir = process.env.CLIPDEMO_LESSONS;

test('the page\'s algorithms are the program\'s', {skip: !dir && 'no CLIPDEMO_LESSONS'}, () => {
  const names = fs.readFileSync(path.join(dir, 'algorithms'), 'utf8').trimEnd().split('\n').map(line => line.split(/\s+/)[0]);
  assert.ok(Object.keys(ALGORITHMS).length > 0);
  for (const [name, algorithm] of Object.entries(ALGORITHMS)) {
    assert.ok(names.includes(name), `${name} is none of the program's: ${names.join(' ')}`);
    assert.equal(algorithm.name, name);
  }
});
