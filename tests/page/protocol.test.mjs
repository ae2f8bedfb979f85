// The protocol reader against the lines the native program writes with
// --explain=why (their file in CLIPDEMO_EXPLAINED, as page_parts_test.sh
// writes them), read by Sutherland–Hodgman's reader, and against lines of
// each kind written out here: why lines' fields in any order, unknown and
// missing ones, and a cycle of another shape.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {cornersOf, fieldsOf, forConsole, read} from '../../web/model/protocol.js';
import {sutherlandHodgman as sh} from '../../web/algorithms/sutherland-hodgman/algorithm.js';
import {SIDES} from '../../web/algorithms/sutherland-hodgman/narration.js';

const explained = process.env.CLIPDEMO_EXPLAINED;
const SHAPE = {algorithm: 'sutherland-hodgman', pictures: ['polygon', ...SIDES]};
const readSH = line => read(line, SHAPE, sh);

test('every line of the native program is read, and read as what it says', {skip: !explained && 'no CLIPDEMO_EXPLAINED'}, () => {
  const lines = fs.readFileSync(explained, 'utf8').trimEnd().split('\n');
  const readings = lines.map(readSH);
  assert.equal(readings.filter(r => r.kind === 'output').length, 0, 'no line is left as the program\'s own output');
  const traces = readings.filter(r => r.kind === 'trace');
  assert.deepEqual(traces.slice(0, 5).map(r => r.name), SHAPE.pictures);
  // Each why line follows the edge it is of, and reads whole; a side's
  // follows the why line of its last edge and comes before its trace line.
  readings.forEach((r, i) => {
    if (r.kind !== 'why') return;
    if (r.j === null) {
      assert.deepEqual([readings[i - 1].pass, readings[i + 1].kind, readings[i + 1].name], [r.pass, 'trace', r.pass], lines[i]);
      assert.deepEqual(Object.keys(r.why).sort(), ['distinct', 'textbook'], lines[i]);
      return;
    }
    assert.deepEqual([readings[i - 1].edge.pass, readings[i - 1].edge.j], [r.pass, r.j], lines[i]);
    assert.deepEqual(Object.keys(r.why).sort(), ['axis', 'crossed', 'line', 'outside', 'p', 's', 'same', 'textbook'], lines[i]);
  });
  // Each pass's edges are the edges of the polygon before it, in order,
  // and what they add, left out or not, is the pass's trace line.
  let before = cornersOf(traces[0].text);
  for (const side of traces.slice(1, 5)) {
    const edges = readings.filter(r => r.kind === 'edge' && r.edge.pass === side.name).map(r => r.edge).slice(0, before.length - 1);
    assert.deepEqual(edges.map(e => e.j), edges.map((e, i) => i + 1), `${side.name}: the edges numbered from 1`);
    edges.forEach((e, i) => {
      assert.deepEqual(e.s, before[i].point, `${side.name} edge ${e.j}: S is corner ${i + 1} of the polygon before`);
      assert.deepEqual(e.p, before[i + 1].point, `${side.name} edge ${e.j}: P is corner ${i + 2}`);
    });
    const added = edges.flatMap(e => e.corners.filter(c => !c.leftOut).map(c => c.text));
    const after = cornersOf(side.text);
    assert.deepEqual(added, after.slice(0, -1).map(c => c.text), `${side.name}: the corners its edges added are its trace line's`);
    before = after;
  }
});

test('edge lines: each branch, what it adds and how it is marked', () => {
  const cases = [
    ['top edge 1: 10,20 30,40: inside: 10,20', {branch: 'inside', rounding: false, corners: [['10,20', 'kept', false]]}],
    ['right edge 2: 1.5,2 3,4: outside: nothing', {branch: 'outside', rounding: false, corners: []}],
    ['bottom edge 3: 1,2 3,4: leaves: 1,2 2.5,3', {branch: 'leaves', rounding: false, corners: [['1,2', 'kept', false], ['2.5,3', 'new', false]]}],
    ['left edge 4: 1,2 3,4: enters by rounding: 219,3.25', {branch: 'enters', rounding: true, corners: [['219,3.25', 'new', false]]}],
    ['top edge 99: 1,2 3,4: leaves: 1,2 (left out) 5,6 (left out)', {branch: 'leaves', rounding: false, corners: [['1,2', 'kept', true], ['5,6', 'new', true]]}],
  ];
  for (const [line, want] of cases) {
    const r = readSH(line);
    assert.equal(r.kind, 'edge', line);
    assert.equal(r.edge.branch, want.branch, line);
    assert.equal(r.edge.rounding, want.rounding, line);
    assert.deepEqual(r.edge.corners.map(c => [c.text, c.kind, c.leftOut]), want.corners, line);
  }
  const e = readSH('top edge 12: 372.840332,166.285156 254.181396,0: leaves: 372.840332,166.285156 300,164').edge;
  assert.deepEqual([e.pass, e.j, e.s, e.p], ['top', 12, [372.840332, 166.285156], [254.181396, 0]]);
});

test('why lines: a head, then fields in any order; unknown fields ignored, missing ones absent', () => {
  const whole = {axis: 'y', line: 164, s: {t: 313.597229, r: 314, at: 'inside'}, p: {t: 100, r: 100, at: 'outside'},
                 crossed: 'beyond-S', outside: 28.9998169, same: [0, 2], textbook: 'leaves'};
  const cases = [
    ['why top edge 3: line=y,164 S=313.597229,314,inside P=100,100,outside crossed=beyond-S outside=28.9998169 same=0,2 textbook=leaves', whole, 'as written'],
    ['why top edge 3: textbook=leaves same=0,2 crossed=beyond-S P=100,100,outside outside=28.9998169 S=313.597229,314,inside line=y,164', whole, 'in another order'],
    ['why top edge 3: line=y,164 depth=7 S=313.597229,314,inside P=100,100,outside crossed=beyond-S note=x=y outside=28.9998169 same=0,2 textbook=leaves',
     whole, 'fields the page does not know'],
    ['why top edge 3: line=y,164 S=313.597229,314,inside P=100,100,outside crossed=beyond-S', {...whole, outside: undefined, same: undefined, textbook: undefined}, 'fields missing'],
    ['why top edge 3: line=z,164 S=1,2 P=1,1,nowhere crossed=across outside=far same=a textbook=sideways', {}, 'fields that do not read'],
    ['why top edge 3: same=', {same: []}, 'no duplicate corner'],
  ];
  const defined = o => Object.fromEntries(Object.entries(o).filter(([, v]) => v !== undefined));
  for (const [line, want, what] of cases) {
    const r = readSH(line);
    assert.deepEqual([r.kind, r.pass, r.j], ['why', 'top', 3], what);
    assert.deepEqual(r.why, defined(want), what);
  }
  assert.deepEqual(fieldsOf(' a=1  b= c=x=y d a=2'), {a: '1', b: '', c: 'x=y'}, 'the first of a name; a part without = is none');
  assert.equal(readSH('why middle edge 3: line=y,164').kind, 'output', 'a why line of no picture of the cycle');
  // A side's why line: its counts, those that do not read left out.
  for (const [line, why] of [
    ['why bottom: textbook=9 distinct=8', {textbook: 9, distinct: 8}],
    ['why bottom: distinct=0 textbook=0 more=1', {textbook: 0, distinct: 0}],
    ['why bottom: textbook=-1 distinct=1e308', {}],
  ]) assert.deepEqual(readSH(line), {kind: 'why', pass: 'bottom', j: null, why}, line);
  assert.equal(readSH('why middle: textbook=9').kind, 'output', 'a side\'s why line of no picture of the cycle');
});

test('trace lines, other lines, and what the console shows', () => {
  assert.deepEqual(readSH('polygon: 1,2 3,4 1,2'), {kind: 'trace', name: 'polygon', text: 'polygon: 1,2 3,4 1,2'});
  assert.equal(readSH('left:').kind, 'trace', 'a pass that left nothing');
  assert.deepEqual(cornersOf('left:'), []);
  assert.deepEqual(cornersOf('top: 1.5,2 3,4 1.5,2').map(c => c.point), [[1.5, 2], [3, 4], [1.5, 2]]);
  for (const line of ['clipdemo 1.0', 'topside: 1,2', 'Polygon: 1,2', 'top edge x: 1,2 3,4: inside: 1,2', 'pieces 2']) {
    assert.equal(readSH(line).kind, 'output', line);
  }
  assert.equal(readSH('bridges: none').kind, 'lesson');
  // Before the program said the shape, nothing is a trace or an edge.
  for (const line of ['polygon: 1,2 3,4 1,2', 'top edge 1: 1,2 3,4: inside: 1,2']) assert.equal(read(line, null, null).kind, 'output', line);
  const edge = readSH('top edge 1: 1,2 3,4: inside: 1,2'), trace = readSH('top: 1,2'), other = readSH('hello');
  const shown = args => [edge, trace, other].map(r => forConsole(args, r));
  assert.deepEqual(shown([]), [false, false, false], 'no option: nothing');
  assert.deepEqual(shown(['--trace']), [false, true, true], '--trace: all but the edges');
  assert.deepEqual(shown(['--explain']), [true, true, true], '--explain: all');
});

test('the names of a cycle of another shape are its trace lines and edges', () => {
  const shape = {algorithm: 'sutherland-hodgman', pictures: ['given', 'cut']};
  assert.deepEqual(read('cut: 1,2 3,4 1,2', shape, sh), {kind: 'trace', name: 'cut', text: 'cut: 1,2 3,4 1,2'});
  assert.equal(read('cut edge 1: 1,2 3,4: inside: 1,2', shape, sh).edge.pass, 'cut');
  for (const line of ['polygon: 1,2 3,4 1,2', 'top: 1,2', 'top edge 1: 1,2 3,4: inside: 1,2']) assert.equal(read(line, shape, sh).kind, 'output', line);
});
