// What the page knows of the running program, as window.clipdemoPage: for
// the page's tests and benchmark, and for a curious viewer's console.
import {stepShown} from './modes/modes.js';
import {partnerStep} from './modes/beside.js';
import {compare, imageOf, scaledWhole} from './program.js';
import {labelsShown} from './render/overlay.js';

export function expose(state) {
  window.clipdemoPage = {
    get pictures() { return state.run.shown; },             // pictures shown since the program started
    get ended() { return state.run.ended; },                // its exit status once it has ended
    get firstPicture() { return state.run.firstPicture; },  // milliseconds from the navigation to the first picture
    get keyToPicture() { return state.run.keyToPicture; },  // milliseconds from a key to the picture it brought
    shown: () => state.cycle.frames[stepShown(state).frame],  // the picture shown: {picture, message, number}
    image: () => imageOf(state.cycle.frames[stepShown(state).frame].picture), // its pixels, an ImageData
    besideImage: () => imageOf(state.partner.cycle.frames[partnerStep(state, stepShown(state)).frame].picture), // the partner's beside it
    step: () => stepShown(state),                           // the step shown: {frame, edge}
    scale: (frame, w, h) => scaledWhole(frame.picture, w, h), // a picture as the view scales it, an ImageData
    compare,                                                // a student's answer judged by the module
    labels: labelsShown,                                    // the overlay's labels, each {text, box} in screen pixels
    state,
  };
}
