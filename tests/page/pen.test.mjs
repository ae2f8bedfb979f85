// The lines the page draws across the picture leave the program's messages
// readable: a side's line stops short of each text it would strike through.
import test from 'node:test';
import assert from 'node:assert/strict';
import {acrossScreen, avoidTexts} from '../../web/pen.js';

const withTexts = texts => {
  const p = {boxes: [], texts: []};
  avoidTexts(p, texts);
  return p;
};

// The program's top and bottom messages, as its pictures give them.
const messages = [{x: 8, y: 4, text: 'Cutting! Press ENTER to continue'}, {x: 8, y: 466, text: 'Cutting by next side of window'}];

test('a line across the screen is cut where the program wrote text on it', () => {
  // Each text's 8 rows and its columns, with 2 pixels to spare around them.
  const cases = [
    {name: 'a vertical line through both messages', axis: 'x', v: 219,
      want: [[[219, 0], [219, 2]], [[219, 14], [219, 464]], [[219, 476], [219, 480]]]},
    {name: 'a vertical line right of both messages', axis: 'x', v: 419, want: [[[419, 0], [419, 480]]]},
    {name: 'a horizontal line through the top message', axis: 'y', v: 8, want: [[[0, 8], [6, 8]], [[266, 8], [640, 8]]]},
    {name: 'a horizontal line between the messages', axis: 'y', v: 164, want: [[[0, 164], [640, 164]]]},
    {name: 'no text of the program', axis: 'x', v: 300, texts: [], want: [[[300, 0], [300, 480]]]},
  ];
  for (const {name, axis, v, texts = messages, want} of cases)
    assert.deepEqual(acrossScreen(withTexts(texts), axis, v), want, name);
});
