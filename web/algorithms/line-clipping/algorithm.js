// What the line clippers' modules share (algorithms.js describes the
// shape): what they clip, their trace lines, the captions of their plain
// pictures, the panel's ends, the handout's words, Check my answer's input
// and words, and side by side what each computed; each module is these and
// its own.
import {traceLine} from './reader.js';
import {besideSaid, clipperInput, handoutSaid, pictureCaption, traceCorners} from './narration.js';
import {differsSaid, failureSaid, jumpLabel} from './mistakes.js';
import {ANSWER_HINT, ANSWER_LABEL, ANSWER_PLACEHOLDER, INPUT_COPIED, INPUT_TO_COPY} from './primer.js';

export const lineClipper = {
  clips: 'segments',
  lesson: false,
  traceLine,
  pictureCaption,
  traceCorners,
  EMPTY: 'nothing is kept',
  handoutSaid,
  sideAlong: () => null,
  beside: besideSaid,
  clipperInput,
  CORNER: 'end',
  differsSaid,
  failureSaid,
  jumpLabel,
  ANSWER_HINT,
  ANSWER_LABEL,
  ANSWER_PLACEHOLDER,
  INPUT_COPIED,
  INPUT_TO_COPY,
};
