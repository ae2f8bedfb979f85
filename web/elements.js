// The page's elements, by name.
const $ = id => document.getElementById(id);

export const els = {
  body: document.body,
  header: document.querySelector('header'),
  stage: $('stage'), side: $('side'), frame: $('frame'), view: $('view'), overlay: $('overlay'), screen: $('screen'),
  present: $('present'), caption: $('caption'), status: $('status'), errors: $('errors'), output: $('output'),
  panel: $('panel'), presentControls: $('present-controls'), steps: $('steps'), edge: $('edge'), edgeTitle: $('edge-title'), edgeCase: $('edge-case'), rule: $('rule'),
  result: $('result'), handout: $('handout-pages'), speed: $('speed'),
  buttons: {
    enter: $('enter'), esc: $('esc'), back: $('back'), play: $('play'), forward: $('forward'), draw: $('draw'),
    undo: $('undo'), done: $('done'), present: $('present-button'), copy: $('copy'), save: $('save'),
    saveCycle: $('save-cycle'), saveExplained: $('save-explained'), handout: $('handout'),
    presentBack: $('present-back'), presentPlay: $('present-play'), presentForward: $('present-forward'),
  },
  toggles: {explain: $('explain'), edges: $('edges'), predict: $('predict'), exact: $('exact')},
  ask: {
    box: $('ask'), edge: $('ask-edge'), count: $('ask-count'), number: $('count'), less: $('count-less'), more: $('count-more'),
    answer: $('count-answer'), score: $('ask-score'), next: $('ask-next'), another: $('another'),
    answers: $('answers'), curve: $('curve'), curveText: $('curve-text'), reset: $('reset'),
  },
};
