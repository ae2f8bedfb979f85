// A lesson as one sequence: its items from the address, the item the
// address shows, and the changes that go to another.
import test from 'node:test';
import assert from 'node:assert/strict';
import {itemAt, itemChanges, itemSaid, sequenceOf} from '../../web/model/sequence.js';
import {changed} from '../../web/model/address.js';

test('the items of ?lesson=', () => {
  assert.deepEqual(sequenceOf('?lesson=convex,u,comb,37235&explain'), [{case: 'convex'}, {case: 'u'}, {case: 'comb'}, {seed: '37235'}]);
  assert.deepEqual(sequenceOf('?lesson=u,%20comb,,'), [{case: 'u'}, {case: 'comb'}]);
  for (const none of ['?seed=3', '?lesson', '?lesson=', '?lesson=,']) assert.equal(sequenceOf(none), null, none);
});

test('the item shown, and going to another', () => {
  const items = sequenceOf('?lesson=convex,u,37235,u');
  for (const [search, at] of [
    ['?lesson=convex,u,37235,u&case=u', 1], // the first of two alike
    ['?lesson=convex,u,37235,u&seed=37235', 2],
    ['?lesson=convex,u,37235,u&seed=37235&case=u', 1], // a case chosen goes before the seed
    ['?lesson=convex,u,37235,u&case=comb', -1],
    ['?lesson=convex,u,37235,u', -1],
  ]) assert.equal(itemAt(items, search), at, search);
  // To the seed from a case at an edge: the case, the step and the edge go, the modes stay.
  const next = changed('/p.html', '?lesson=u,42&case=u&explain&edges&step=3&edge=2', itemChanges(items[2]));
  assert.equal(next, '/p.html?lesson=u,42&explain&edges&seed=37235');
  assert.equal(changed('/p.html', '?lesson=u,42&seed=42&polygon=1,1+5,1+3,3', itemChanges(items[1])), '/p.html?lesson=u,42&case=u');
  assert.equal(itemSaid(items, 2), '3 of 4: seed 37235');
  assert.equal(itemSaid(items, 0), '1 of 4: convex');
});
