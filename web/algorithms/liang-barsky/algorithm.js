// Liang–Barsky on the page, as the table of algorithms holds it
// (algorithms.js describes the shape): a cycle of segments, each a pass
// whose steps are the sides of the window as p·t ≤ q, then its result;
// its overlays, its mistakes' sentences and its primer's words are its
// files' exports.
import {edgesOf} from '../../model/steps.js';
import {lineClipper} from '../line-clipping/algorithm.js';
import {readEdge, readWhy} from './reader.js';
import {HANDOUT_TITLE, INTERSECTIONS, KIND_WORDS, RULE, decidingLines, edgeTable, handoutHeading, intersections, pictureExplained,
        resultSoFar, soFar, stepCaption, stepTitle, stepWhere} from './narration.js';
import * as overlay from './overlay.js';
import * as asking from './asking.js';
import * as mistakes from './mistakes.js';
import * as primer from './primer.js';

// The light colour of each kind's badge in the panel.
const BADGES = {entering: '#bfe8bf', leaving: '#ffd0a0', 'parallel inside': '#ddd', 'parallel outside': '#ddd', accept: '#bfe8bf', reject: '#ddd'};

export const liangBarsky = {
  ...lineClipper,
  name: 'liang-barsky',
  title: 'Liang–Barsky',
  readEdge,
  readWhy,
  explainedCaption: pictureExplained,
  edgeCaption: (e, cycle, window) => stepCaption(e, edgesOf(cycle, e.pass).length, cycle, window),
  edgeWhere: (e, cycle) => stepWhere(e, edgesOf(cycle, e.pass).length),
  soFar,
  resultSoFar,
  edgeTitle: stepTitle,
  branchBadge: e => ({text: e.kind, colour: BADGES[e.kind]}),
  branchWords: e => [KIND_WORDS[e.kind], null],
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
