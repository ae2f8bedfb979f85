// The concave lesson's reader and sentences against the lines the native
// program writes with --explain for named cases and a polygon that crosses
// itself, and against --case=list (their files in CLIPDEMO_LESSONS, as
// page_parts_test.sh writes them).
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {read} from '../../web/model/protocol.js';
import {newCycle, take} from '../../web/model/steps.js';
import {bridgesOf, hasBridge, newLesson, readCases, takeLesson} from '../../web/model/lesson_lines.js';
import {challengeSaid, edgeBridges, piecesSaid, resultBridges, resultSaid} from '../../web/model/lesson_sentences.js';
import {BRIDGE} from '../../web/render/lesson_overlay.js';
import {TINTS} from '../../web/pen.js';
import {sutherlandHodgman as sh} from '../../web/algorithms/sutherland-hodgman/algorithm.js';
import {SIDES} from '../../web/algorithms/sutherland-hodgman/narration.js';

const dir = process.env.CLIPDEMO_LESSONS;
const skip = !dir && 'no CLIPDEMO_LESSONS';
const WINDOW = [219, 164, 419, 314];
const SHAPE = {algorithm: 'sutherland-hodgman', pictures: ['polygon', ...SIDES]};

// A native run's first cycle: its edges by side, and its lesson.
function cycleOf(name) {
  const cycle = newCycle(SHAPE);
  let lesson = newLesson();
  for (const line of fs.readFileSync(path.join(dir, name), 'utf8').trimEnd().split('\n')) {
    const r = read(line, SHAPE, sh);
    if (r.kind === 'lesson') lesson = takeLesson(lesson, line);
    else take(cycle, r);
  }
  return {cycle, lesson};
}

// The edges of a cycle whose added corners make a bridge: [side, j, bridge indices].
const makers = ({cycle, lesson}) => Object.values(cycle.edges).flat()
  .map(e => [e.pass, e.j, bridgesOf(e, lesson.bridges, WINDOW, sh.sideAlong).map(b => lesson.bridges.indexOf(b))])
  .filter(([, , found]) => found.length);

test('the lessons of the native program, read', {skip}, () => {
  const cases = [
    // name, pieces, their areas, bridges, the edges that add their ends, areas
    ['u', 2, ['6000', '6000'], [[[290, 314], [350, 314]]], [['bottom', 1, [0]], ['bottom', 3, [0]]], null],
    ['comb', 3, ['4500', '4500', '4500'], [[[270, 314], [300, 314]], [[330, 314], [360, 314]]],
     [['bottom', 1, [0]], ['bottom', 3, [0]], ['bottom', 5, [1]], ['bottom', 7, [1]]], null],
    ['rounding-corner', 1, ['27103.5506'], [], [], {result: '27103.5493', pieces: '27103.5506'}],
    ['outside', 0, [], [], [], null],
  ];
  for (const [name, count, areas, bridges, made, differ] of cases) {
    const c = cycleOf(name), {lesson} = c;
    assert.equal(lesson.count, count, name);
    assert.equal(lesson.unknown, null, name);
    assert.deepEqual(lesson.pieces.map(p => p.area), areas, name);
    assert.deepEqual(lesson.pieces.map(p => p.number), areas.map((a, i) => i + 1), name);
    lesson.pieces.forEach(p => assert.deepEqual(p.corners[0], p.corners[p.corners.length - 1], `${name}: piece ${p.number} closed`));
    assert.deepEqual(lesson.bridges, bridges, name);
    assert.equal(hasBridge(lesson), bridges.length > 0, name);
    assert.deepEqual(makers(c), made, name);
    assert.deepEqual(lesson.areas, differ, name);
  }
  assert.deepEqual(cycleOf('u').lesson.pieces[0].corners, [[250, 164], [290, 164], [290, 314], [250, 314], [250, 164]]);
  const crossing = cycleOf('crossing').lesson;
  assert.equal(crossing.unknown, 'the polygon crosses or touches itself');
  assert.equal(crossing.count, null);
  assert.deepEqual(piecesSaid(crossing), ' No true pieces: the polygon crosses or touches itself.');
});

test('--case=list read into the Cases menu\'s entries', {skip}, () => {
  const cases = readCases(fs.readFileSync(path.join(dir, 'list'), 'utf8'));
  assert.ok(cases.length >= 10);
  assert.deepEqual(cases[0], {name: 'u', about: 'a U whose arms the window cuts apart: one bridge joins them'});
  assert.deepEqual(cases.map(c => c.name).slice(0, 2), ['u', 'comb']);
  for (const c of cases) assert.match(c.name, /^[a-z-]+$/);
});

test('a lesson line makes a new lesson and leaves the old one as it was', () => {
  const before = newLesson(), after = takeLesson(before, 'bridges: 1,2 3,2; 5,6 5,9');
  assert.deepEqual(before, newLesson());
  assert.deepEqual(after.bridges, [[[1, 2], [3, 2]], [[5, 6], [5, 9]]]);
  assert.equal(hasBridge(before), null, 'nothing said yet');
  assert.deepEqual(takeLesson(null, 'bridges: none').bridges, []);
  assert.deepEqual(takeLesson(null, 'piece 3: 1.5,2 3,4 1.5,2 (area 1e-05)').pieces,
                   [{number: 3, corners: [[1.5, 2], [3, 4], [1.5, 2]], area: '1e-05'}]);
});

test('the sentences: the bridge at its edges and at the last picture, the pieces, the challenge', () => {
  const bridge = [[290, 314], [350, 314]], u = {...newLesson(), count: 2, bridges: [bridge],
    pieces: [{number: 1, area: '6000'}, {number: 2, area: '6000'}]};
  const said = 'from 290,314 to 350,314: this edge runs along the bottom side and back: it joins two pieces; ' +
    'Sutherland–Hodgman cannot split a polygon.';
  assert.equal(resultBridges(u, WINDOW, sh), ' The result has a bridge, drawn thick with a bar at each end, ' + said);
  assert.equal(edgeBridges([bridge], WINDOW, 2, sh), ' It makes an end of the bridge ' + said);
  assert.equal(edgeBridges([], WINDOW, 2, sh), '');
  assert.equal(resultBridges({...u, bridges: []}, WINDOW, sh), '');
  assert.equal(resultSaid({...u, bridges: [[[250, 200], [300, 200]]]}, WINDOW, sh),
               'Sutherland–Hodgman\'s result is one polygon, with 1 bridge: 250,200 to 300,200 along the window\'s side. ' +
               'The true pieces, from a general polygon clipper:', 'a bridge along no side');
  const comb = resultBridges({...u, count: 3, bridges: [[[270, 314], [300, 314]], [[330, 314], [360, 314]]]}, WINDOW, sh);
  assert.match(comb, /^ The result has 2 bridges, .* Bridge 1, from 270,314 to 300,314: .* Bridge 2, from 330,314 to 360,314: .*split a polygon\.$/);
  assert.equal(piecesSaid(u), ' True pieces, shaded and numbered: 2 pieces, piece 1 of area 6000, piece 2 of area 6000.');
  assert.match(piecesSaid({...u, areas: {result: '1.5', pieces: '1.25'}}), /the result's area 1\.5, the true pieces' 1\.25\.$/);
  assert.equal(challengeSaid(newLesson(), WINDOW, sh), null, 'no verdict before the bridges line');
  assert.match(challengeSaid(u, WINDOW, sh), /^Challenge met: the program finds 1 bridge .* along the bottom side from 290,314 to 350,314: one polygon joins its 2 true pieces\.$/);
  assert.match(challengeSaid({...u, count: 1, bridges: []}, WINDOW, sh), /^Not yet: the program finds no bridge in the clip of your polygon, which has 1 true piece\. /);
});

test('the pieces\' tints and the bridge\'s colour: apart, and lines of 3:1 or more against white', () => {
  const luminance = hex => [1, 3, 5].map(i => parseInt(hex.slice(i, i + 2), 16) / 255)
    .map(v => (v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4))
    .reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
  for (const colour of [...TINTS, BRIDGE]) assert.ok(1.05 / (luminance(colour) + 0.05) >= 3, colour);
  assert.equal(new Set([...TINTS, BRIDGE]).size, TINTS.length + 1);
  assert.ok(TINTS.length >= 3);
});
