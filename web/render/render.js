// Renders the whole page from the state, changing nothing of it: its
// screen, the canvases of the pictures and what the page draws over them,
// and apart from them the page's elements.
import {renderPicture, renderView} from './view.js';
import {renderPanel} from './panel.js';
import {renderOverlay} from './overlay.js';
import {renderControls} from './controls.js';
import {renderAnswer} from './verdict_box.js';
import {renderLesson} from './lesson_panel.js';
import {renderAsk} from './ask.js';
import {renderWords} from './words.js';
import {renderBeside, renderBesidePicture} from './beside.js';
import {renderRoom} from '../classroom/panel.js';
import {renderClass} from '../classroom/student.js';

// The strips of the pictures that the program's module holds now.
export function renderPictures(state) {
  renderPicture(state);
  renderBesidePicture(state);
}

// What the page draws over the pictures: the page's own last, whose band
// changes the page's elements once its labels are placed.
export function renderOverlays(state) {
  renderBeside(state);
  renderOverlay(state);
}

export function render(state) {
  renderView(state);
  renderControls(state);
  renderPanel(state);
  renderAnswer(state);
  renderLesson(state);
  renderAsk(state);
  renderWords(state);
  renderRoom(state);
  renderClass(state);
}
