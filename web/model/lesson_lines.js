// The concave lesson as the program says it after a cycle's last pass: the
// true pieces of the polygon in the window, the bridges of its result, the
// areas where rounding made them differ; which edges added a bridge's ends;
// the named cases of --case=list. Pure.

// A cycle's lesson before its lines: count null until "pieces:", bridges
// null until "bridges:".
export const newLesson = () => ({count: null, unknown: null, pieces: [], bridges: null, areas: null});

const point = text => text.split(',').map(Number);

// A lesson line read into the lesson (a new object, the old unchanged):
// "pieces: N" or "pieces: unknown: WHY"; "piece K: X,Y ... (area A)", each
// piece {number, corners: [[x, y]], area}; "bridges: X0,Y0 X1,Y1; ..." or
// "bridges: none", each bridge [[x0, y0], [x1, y1]]; "area: A of the
// result, B of the true pieces", areas {result, pieces}.
export function takeLesson(lesson, text) {
  const next = {...(lesson || newLesson())};
  let m;
  if ((m = /^pieces: unknown: (.*)$/.exec(text))) next.unknown = m[1];
  else if ((m = /^pieces: (\d+)$/.exec(text))) next.count = Number(m[1]);
  else if ((m = /^piece (\d+): (.*) \(area (\S+)\)$/.exec(text))) {
    next.pieces = [...next.pieces, {number: Number(m[1]), corners: m[2].split(' ').map(point), area: m[3]}];
  } else if ((m = /^bridges: (.*)$/.exec(text))) {
    next.bridges = m[1] === 'none' ? [] : m[1].split('; ').map(b => b.split(' ').map(point));
  } else if ((m = /^area: (\S+) of the result, (\S+) of the true pieces$/.exec(text))) {
    next.areas = {result: m[1], pieces: m[2]};
  }
  return next;
}

const same = (a, b) => a[0] === b[0] && a[1] === b[1];

// The bridges an edge's decision made: those along the line its pass
// clips by (the algorithm's sideAlong(bridge, window) names that pass)
// with an end among the corners it added.
export function bridgesOf(edge, bridges, window, sideAlong) {
  const added = edge.corners.filter(c => !c.leftOut).map(c => c.point);
  return (bridges || []).filter(b => sideAlong(b, window) === edge.pass && b.some(end => added.some(c => same(c, end))));
}

// Whether the clip has a bridge, as the program found: null until it said.
export const hasBridge = lesson => (lesson && lesson.bridges ? lesson.bridges.length > 0 : null);

// The lines of --case=list, each {name, about}.
export function readCases(text) {
  return text.split('\n').filter(Boolean).map(line => {
    const m = /^(\S+)\s+(.*)$/.exec(line);
    return {name: m[1], about: m[2]};
  });
}
