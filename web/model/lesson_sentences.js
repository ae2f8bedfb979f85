// The concave lesson's sentences: the bridges in the caption at the edges
// that make them and at the last picture, the true pieces, the challenge's
// verdict and the Cases menu's entries. The algorithm (its module,
// algorithms.js) gives its title and the side of the window a bridge runs
// along. Pure.
import {listed, plural, rounded} from './sentences.js';

const split = algorithm => `${algorithm.title} cannot split a polygon`;

// The side a bridge runs along, in words.
const sideOf = (bridge, window, algorithm) => algorithm.sideAlong(bridge, window) || 'window\'s';

// What a bridge is, of a clip whose true pieces number `count` (null when
// unknown).
function bridgeIs(bridge, window, count, algorithm) {
  const side = sideOf(bridge, window, algorithm);
  const joins = count === null || count >= 2 ? 'it joins two pieces' : 'it encloses nothing';
  return `from ${rounded(bridge[0])} to ${rounded(bridge[1])}: this edge runs along the ${side} side and back: ${joins}`;
}

// At an edge whose added corners make these bridges.
export function edgeBridges(bridges, window, count, algorithm) {
  if (!bridges.length) return '';
  return ' ' + bridges.map(b => `It makes an end of the bridge ${bridgeIs(b, window, count, algorithm)}; ${split(algorithm)}.`).join(' ');
}

// At the cycle's last picture: the result's bridges, drawn.
export function resultBridges(lesson, window, algorithm) {
  const {bridges, count} = lesson;
  if (!bridges || !bridges.length) return '';
  if (bridges.length === 1) return ` The result has a bridge, drawn thick with a bar at each end, ${bridgeIs(bridges[0], window, count, algorithm)}; ${split(algorithm)}.`;
  return ` The result has ${bridges.length} bridges, drawn thick with a bar at each end and numbered. ` +
    bridges.map((b, k) => `Bridge ${k + 1}, ${bridgeIs(b, window, count, algorithm)}.`).join(' ') + ` ${split(algorithm)}.`;
}

// The true pieces, shaded and numbered over the picture.
export function piecesSaid(lesson) {
  if (lesson.unknown) return ` No true pieces: ${lesson.unknown}.`;
  if (lesson.count === null) return '';
  if (!lesson.count) return ' True pieces: none, the polygon and the window share no area.';
  const areas = lesson.pieces.map(p => `piece ${p.number} of area ${p.area}`).join(', ');
  const differ = lesson.areas ? ` Rounding made the result's area ${lesson.areas.result}, the true pieces' ${lesson.areas.pieces}.` : '';
  return ` True pieces, shaded and numbered: ${plural(lesson.count, 'piece', 'pieces')}, ${areas}.${differ}`;
}

export const CHALLENGE = 'Draw a polygon whose clip has a bridge';

// What the challenge says until the program has said the bridges.
export const CHALLENGE_PENDING = 'Challenge: the program judges your polygon once it has clipped it to the cycle\'s last picture.';

// The challenge's verdict on the drawn polygon's clip, by the program's
// bridges: null until it said them.
export function challengeSaid(lesson, window, algorithm) {
  if (!lesson || !lesson.bridges) return null;
  const {bridges, count} = lesson;
  if (bridges.length) {
    return `Challenge met: the program finds ${plural(bridges.length, 'bridge', 'bridges')} in the clip of your polygon, ` +
      `the first along the ${sideOf(bridges[0], window, algorithm)} side from ${rounded(bridges[0][0])} to ${rounded(bridges[0][1])}` +
      (count ? `: one polygon joins its ${plural(count, 'true piece', 'true pieces')}.` : '.');
  }
  return 'Not yet: the program finds no bridge in the clip of your polygon' +
    (count === null ? '' : `, which has ${plural(count, 'true piece', 'true pieces')}`) +
    '. A bridge comes where the window cuts the polygon apart: try a U whose bottom lies beyond one side of the ' +
    'window and whose two arms reach into it.';
}

// A case in the Cases menu.
export const caseEntry = c => `${c.name}: ${c.about}`;

// The panel's line on the program's result, beside the true pieces.
export function resultSaid(lesson, window, algorithm) {
  const {bridges, areas} = lesson;
  const joins = !bridges ? '' : bridges.length
    ? `, with ${plural(bridges.length, 'bridge', 'bridges')}: ` +
      bridges.map(b => `${rounded(b[0])} to ${rounded(b[1])} along the ${sideOf(b, window, algorithm)} side`).join('; ')
    : ', with no bridge';
  const area = areas ? ` Rounding moved a crossing point: its area is ${areas.result}, the true pieces' ${areas.pieces}.` : '';
  return `${algorithm.title}'s result is one polygon${joins}.${area} The true pieces, from a general polygon clipper:`;
}

export const pieceSaid = piece => `piece ${piece.number}, area ${piece.area}: ` + piece.corners.slice(0, -1).map(rounded).join(' ');

// A count in words, as the sentence of two side by side says it: "two pieces".
const WORDS = ['no', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine', 'ten'];
export const counted = (n, one, many) => `${WORDS[n] || n} ${n === 1 ? one : many}`;

// Two polygon clippers side by side: what each returns, as its module's
// returned(cycle) says it. `shown` is [{algorithm, cycle}, …].
export const besideReturned = shown => shown.map(({algorithm, cycle}) => algorithm.returned(cycle)).join('; ') + '.';

// What Sutherland–Hodgman returns, from its last trace line and its
// lesson's bridges: "Sutherland–Hodgman returns one polygon joined by a
// bridge along the bottom side".
export function polygonReturned(algorithm, cycle, result) {
  const lesson = cycle.lesson, window = cycle.shape.window, title = algorithm.title;
  if (!result.length) return `${title} returns no polygon`;
  if (!lesson || !lesson.bridges) return `${title} returns one polygon`;
  const {bridges, count} = lesson;
  if (!bridges.length) return `${title} returns one polygon with no bridge`;
  const sides = [...new Set(bridges.map(b => sideOf(b, window, algorithm)))];
  const how = count === null || count >= 2 ? 'joined by' : 'with';
  const joins = bridges.length === 1 ? 'a bridge' : counted(bridges.length, 'bridge', 'bridges') + (sides.length > 1 ? ',' : '');
  return `${title} returns one polygon ${how} ${joins} along the ${listed(sides)} side${sides.length === 1 ? '' : 's'}`;
}
