// The address codec: the program's command line from the page's address,
// the page's own names, the address with some names changed, and what
// ?beside asks for.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {argumentsOf, changed, has, polygonValue, refusal, valueOf} from '../../web/model/address.js';
import {besideOf, givesInput, withAlgorithm} from '../../web/model/beside.js';
import {PAIRS, partnerOf, paired} from '../../web/algorithms/algorithms.js';

test('the address as the command line: a bare name, values decoded, the page\'s own names left out', () => {
  const cases = [
    ['', [], 'no options'],
    ['?seed=42&trace', ['--seed=42', '--trace'], 'a value and a bare name'],
    ['?polygon=200,100+300,200+250,164', ['--polygon=200,100 300,200 250,164'], '+ is a blank'],
    ['?polygon=1%2C2%203,4', ['--polygon=1,2 3,4'], '%-escapes'],
    ['?seed=', ['--seed='], 'an empty value stays one, for the program to refuse'],
    ['?edges&step=3&explain', ['--explain'], 'edges and step are the page\'s'],
    ['?predict&seed=3', ['--seed=3'], 'predict is the page\'s'],
    ['?beside=cohen-sutherland,liang-barsky&seed=3', ['--seed=3'], 'beside is the page\'s'],
    ['?bad=%E0%A4%A', ['--bad=%E0%A4%A'], 'a broken escape stays as it is'],
    ['?&&seed=1&', ['--seed=1'], 'empty parts'],
  ];
  for (const [search, args, why] of cases) assert.deepEqual(argumentsOf(search), args, why);
});

test('names and values read back', () => {
  assert.equal(has('?seed=3&explain', 'explain'), true);
  assert.equal(has('?seed=3&explainx', 'explain'), false);
  assert.equal(valueOf('?seed=3&step=4', 'step'), '4');
  assert.equal(valueOf('?step', 'step'), null, 'a bare name has no value');
  assert.equal(valueOf('?seed=3', 'step'), null);
  assert.equal(valueOf('?polygon=1,2+3,4', 'polygon'), '1,2 3,4');
});

test('changing names keeps the others as they were, in order, raw', () => {
  const cases = [
    ['?seed=3', {step: '2'}, '/p.html?seed=3&step=2', 'added last'],
    ['?seed=3&step=2', {step: null}, '/p.html?seed=3', 'removed'],
    ['?step=2', {step: null}, '/p.html', 'the last one removed'],
    ['?seed=3&explain', {explain: false, edges: false}, '/p.html?seed=3', 'false removes too'],
    ['?seed=3', {explain: true, edges: true}, '/p.html?seed=3&explain&edges', 'true is a bare name'],
    ['?polygon=1%2C2+3,4&seed=9', {seed: '10'}, '/p.html?polygon=1%2C2+3,4&seed=10', 'the others stay raw'],
    ['?polygon=1,2', {polygon: polygonValue([[5, 6], '7,8'])}, '/p.html?polygon=5,6+7,8', 'a polygon\'s corners'],
    ['?seed=3&trace&step=2', {seed: '4', step: '3', edge: '5'}, '/p.html?seed=4&trace&step=3&edge=5', 'a name set keeps its place'],
    ['?seed=3&seed=4', {seed: '5'}, '/p.html?seed=5', 'a name twice is set once'],
  ];
  for (const [search, changes, address, why] of cases) assert.equal(changed('/p.html', search, changes), address, why);
});

test('a NUL in a name or a value is refused, with what holds it', () => {
  const cases = [
    ['?seed=3%00junk', /value of seed holds a NUL character/],
    ['?seed%00x=5', /name "seed%00…" holds a NUL character/],
    ['?polygon=1,2+3,4%00', /value of polygon/],
  ];
  for (const [search, why] of cases) assert.match(refusal(search), why, search);
  for (const search of ['?seed=3', '?seed=%0A', '?explain', '']) assert.equal(refusal(search), null, search);
});

test('?beside: the two algorithms, or the pair of the program\'s; the runs\' command lines', () => {
  const cases = [
    ['?seed=3', null],
    ['?beside', {names: null, bad: null}],
    ['?beside=&seed=3', {names: null, bad: null}],
    ['?beside=cohen-sutherland,liang-barsky', {names: ['cohen-sutherland', 'liang-barsky'], bad: null}],
    ['?beside=liang-barsky', {names: null, bad: 'liang-barsky'}],
    ['?beside=a,b,c', {names: null, bad: 'a,b,c'}],
    ['?beside=a,', {names: null, bad: 'a,'}],
  ];
  for (const [search, want] of cases) assert.deepEqual(besideOf(search), want, search);
  assert.deepEqual(withAlgorithm(['--algorithm=sutherland-hodgman', '--seed=3'], 'liang-barsky'),
                   ['--algorithm=sutherland-hodgman', '--seed=3', '--algorithm=liang-barsky'], 'named last, which the program takes');
  for (const [search, gives] of [['?beside', false], ['?beside&seed=3', true], ['?segments=1,2+3,4', true], ['?case=kinds', true], ['?window=1,1,9,9', false]]) {
    assert.equal(givesInput(search), gives, search);
  }
  assert.deepEqual(PAIRS, [['cohen-sutherland', 'liang-barsky'], ['sutherland-hodgman', 'weiler-atherton']]);
  assert.deepEqual(['cohen-sutherland', 'liang-barsky', 'sutherland-hodgman', 'weiler-atherton', 'quicksort'].map(partnerOf),
                   ['liang-barsky', 'cohen-sutherland', 'weiler-atherton', 'sutherland-hodgman', null]);
  assert.ok(paired('liang-barsky', 'cohen-sutherland') && !paired('cohen-sutherland', 'cohen-sutherland') && !paired('sutherland-hodgman', 'liang-barsky'));
});
