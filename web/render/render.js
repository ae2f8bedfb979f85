// Renders the whole page from the state, changing nothing of it.
import {renderView} from './view.js';
import {renderPanel} from './panel.js';
import {renderOverlay} from './overlay.js';
import {renderControls} from './controls.js';
import {renderAnswer} from './verdict_box.js';
import {renderLesson} from './lesson_panel.js';
import {renderAsk} from './ask.js';
import {renderWords} from './words.js';
import {renderBeside} from './beside.js';
import {renderRoom} from '../classroom/panel.js';
import {renderClass} from '../classroom/student.js';

export function render(state) {
  renderView(state);
  renderControls(state);
  renderPanel(state);
  renderOverlay(state);
  renderAnswer(state);
  renderLesson(state);
  renderAsk(state);
  renderWords(state);
  renderBeside(state);
  renderRoom(state);
  renderClass(state);
}
