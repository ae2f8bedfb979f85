// The protocol reader against the lines the native program writes with
// --explain (their file in CLIPDEMO_EXPLAINED, as page_parts_test.sh
// writes them), and against lines of each kind written out here.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {cornersOf, forConsole, read} from '../../web/model/protocol.js';

const explained = process.env.CLIPDEMO_EXPLAINED;

test('every line of the native program is read, and read as what it says', {skip: !explained && 'no CLIPDEMO_EXPLAINED'}, () => {
  const lines = fs.readFileSync(explained, 'utf8').trimEnd().split('\n');
  const readings = lines.map(read);
  assert.equal(readings.filter(r => r.kind === 'output').length, 0, 'no line is left as the program\'s own output');
  const traces = readings.filter(r => r.kind === 'trace');
  assert.deepEqual(traces.slice(0, 5).map(r => r.name), ['polygon', 'top', 'right', 'bottom', 'left']);
  // Each side's edges are the edges of the polygon before it, in order,
  // and what they add, left out or not, is the side's trace line.
  let before = cornersOf(traces[0].text);
  for (const side of traces.slice(1, 5)) {
    const edges = readings.filter(r => r.kind === 'edge' && r.edge.side === side.name).map(r => r.edge).slice(0, before.length - 1);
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

test('edge lines: each case, what it adds and how it is marked', () => {
  const cases = [
    ['top edge 1: 10,20 30,40: inside: 10,20', {kase: 'inside', rounding: false, corners: [['10,20', 'kept', false]]}],
    ['right edge 2: 1.5,2 3,4: outside: nothing', {kase: 'outside', rounding: false, corners: []}],
    ['bottom edge 3: 1,2 3,4: leaves: 1,2 2.5,3', {kase: 'leaves', rounding: false, corners: [['1,2', 'kept', false], ['2.5,3', 'new', false]]}],
    ['left edge 4: 1,2 3,4: enters by rounding: 219,3.25', {kase: 'enters', rounding: true, corners: [['219,3.25', 'new', false]]}],
    ['top edge 99: 1,2 3,4: leaves: 1,2 (left out) 5,6 (left out)', {kase: 'leaves', rounding: false, corners: [['1,2', 'kept', true], ['5,6', 'new', true]]}],
  ];
  for (const [line, want] of cases) {
    const r = read(line);
    assert.equal(r.kind, 'edge', line);
    assert.equal(r.edge.kase, want.kase, line);
    assert.equal(r.edge.rounding, want.rounding, line);
    assert.deepEqual(r.edge.corners.map(c => [c.text, c.kind, c.leftOut]), want.corners, line);
  }
  const e = read('top edge 12: 372.840332,166.285156 254.181396,0: leaves: 372.840332,166.285156 300,164').edge;
  assert.deepEqual([e.side, e.j, e.s, e.p], ['top', 12, [372.840332, 166.285156], [254.181396, 0]]);
});

test('trace lines, other lines, and what the console shows', () => {
  assert.deepEqual(read('polygon: 1,2 3,4 1,2'), {kind: 'trace', name: 'polygon', text: 'polygon: 1,2 3,4 1,2'});
  assert.equal(read('left:').kind, 'trace', 'a side that left nothing');
  assert.deepEqual(cornersOf('left:'), []);
  assert.deepEqual(cornersOf('top: 1.5,2 3,4 1.5,2').map(c => c.point), [[1.5, 2], [3, 4], [1.5, 2]]);
  for (const line of ['clipdemo 1.0', 'topside: 1,2', 'Polygon: 1,2', 'top edge x: 1,2 3,4: inside: 1,2']) {
    assert.equal(read(line).kind, 'output', line);
  }
  const edge = read('top edge 1: 1,2 3,4: inside: 1,2'), trace = read('top: 1,2'), other = read('hello');
  const shown = args => [edge, trace, other].map(r => forConsole(args, r));
  assert.deepEqual(shown([]), [false, false, false], 'no option: nothing');
  assert.deepEqual(shown(['--trace']), [false, true, true], '--trace: all but the edges');
  assert.deepEqual(shown(['--explain']), [true, true, true], '--explain: all');
});
