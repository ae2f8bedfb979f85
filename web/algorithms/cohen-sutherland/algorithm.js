// Cohen–Sutherland on the page, as the table of algorithms holds it
// (algorithms.js describes the shape): a cycle of segments, each a pass
// whose steps are its tests of its ends' outcodes; its overlays, its
// mistakes' sentences and its primer's words are its files' exports.
import {edgesOf} from '../../model/steps.js';
import {lineClipper} from '../line-clipping/algorithm.js';
import {readEdge, readWhy} from './reader.js';
import {DECISION_WORDS, HANDOUT_TITLE, INTERSECTIONS, RULE, decidingLines, decisionName, edgeTable, handoutHeading, intersections,
        pictureExplained, resultSoFar, soFar, testCaption, testTitle, testWhere} from './narration.js';
import * as overlay from './overlay.js';
import * as asking from './asking.js';
import * as mistakes from './mistakes.js';
import * as primer from './primer.js';

// The light colour of each decision's badge in the panel.
const BADGES = {accept: '#bfe8bf', reject: '#ddd', move: '#ffd0a0'};

export const cohenSutherland = {
  ...lineClipper,
  name: 'cohen-sutherland',
  title: 'Cohen–Sutherland',
  readEdge,
  readWhy,
  explainedCaption: pictureExplained,
  edgeCaption: (e, cycle, window) => testCaption(e, edgesOf(cycle, e.pass).length, window),
  edgeWhere: (e, cycle) => testWhere(e, edgesOf(cycle, e.pass).length),
  soFar,
  resultSoFar,
  edgeTitle: testTitle,
  branchBadge: e => ({text: decisionName(e), colour: BADGES[e.decision]}),
  branchWords: e => [DECISION_WORDS[e.decision], null],
  RULE,
  decidingLines,
  asking,
  HANDOUT_TITLE,
  handoutHeading,
  edgeTable,
  intersections,
  INTERSECTIONS,
  ...overlay,
  ...mistakes,
  ...primer,
};
