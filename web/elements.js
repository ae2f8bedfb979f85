// The page's elements, by name.
const $ = id => document.getElementById(id);

export const els = {
  body: document.body,
  notStarted: $('not-started'),
  header: document.querySelector('header'),
  stage: $('stage'), side: $('side'), frame: $('frame'), view: $('view'), band: $('band'), overlay: $('overlay'), screen: $('screen'),
  beside: {frame: $('frame-beside'), view: $('view-beside'), overlay: $('overlay-beside'), screen: $('screen-beside')},
  present: $('present'), caption: $('caption'), status: $('status'), errors: $('errors'), output: $('output'),
  panel: $('panel'), presentControls: $('present-controls'), steps: $('steps'), edge: $('edge'), edgeTitle: $('edge-title'), edgeBranch: $('edge-branch'), rule: $('rule'),
  result: $('result'), yours: $('yours'), yoursList: $('yours-list'), primer: $('primer-body'), handout: $('handout-pages'), speed: $('speed'),
  casesMenu: $('cases-menu'), casesHome: $('cases-menu').parentElement, cases: $('cases'), sequence: $('sequence'), challengeVerdict: $('challenge-verdict'),
  lesson: $('lesson'), lessonResult: $('lesson-result'), piecesList: $('pieces-list'),
  buttons: {
    enter: $('enter'), esc: $('esc'), back: $('back'), play: $('play'), forward: $('forward'), draw: $('draw'),
    undo: $('undo'), done: $('done'), present: $('present-button'), copy: $('copy'), embed: $('embed'), save: $('save'), saveShown: $('save-shown'),
    saveCycle: $('save-cycle'), saveExplained: $('save-explained'), handout: $('handout'), challenge: $('challenge'),
    presentBack: $('present-back'), presentPlay: $('present-play'), presentForward: $('present-forward'),
  },
  toggles: {explain: $('explain'), edges: $('edges'), exact: $('exact'), pieces: $('pieces'), predict: $('predict')},
  answer: {
    box: $('answer'), summary: document.querySelector('#answer > summary'), closed: $('answer-closed'), hint: $('answer-hint'), label: $('answer-label'), input: $('question'), copy: $('copy-question'), text: $('answer-text'), rule: $('answer-rule'),
    check: $('check'), verdict: $('verdict'), headline: $('verdict-headline'), sentence: $('verdict-sentence'),
    first: $('verdict-first'), drawn: $('verdict-drawn'), lines: $('verdict-lines'), aroundTitle: $('verdict-around-title'),
    around: $('verdict-around'), aroundSaid: $('verdict-around-said'), jump: $('jump-side'), jumpHint: $('jump-hint'),
  },
  ask: {
    box: $('ask'), edge: $('ask-edge'), count: $('ask-count'), number: $('count'), less: $('count-less'), more: $('count-more'),
    answer: $('count-answer'), bits: $('ask-bits'), bitsField: $('bits'), bitButtons: $('bit-buttons'), bitsAnswer: $('bits-answer'),
    score: $('ask-score'), next: $('ask-next'), another: $('another'),
    leave: $('ask-leave'), leaveText: $('ask-leave-text'), leaveYes: $('ask-leave-yes'), leaveNo: $('ask-leave-no'),
    ruleRow: $('ask-rule-row'), rule: $('ask-rule'), ruleHint: $('ask-rule-hint'),
    help: $('ask-help-body'), answers: $('answers'), curve: $('curve-bars'), curveText: $('curve-text'), kinds: $('curve-kinds'),
    reset: $('reset'), csv: $('curve-csv'),
  },
  // The classroom: the teacher's room panel, a student's question.
  room: {
    box: $('room'), large: $('room-large'), qr: $('room-qr'), largeUrl: $('room-large-url'), code: $('room-code'), url: $('room-url'),
    here: $('room-here'), link: $('room-link'),
    question: $('room-question'), count: $('room-count'), spread: $('room-spread'),
    ask: $('room-ask'), reveal: $('room-reveal'), again: $('room-again'), results: $('room-results'),
  },
  class: {
    box: $('class'), link: $('class-link'), said: $('class-said'), choices: $('class-choices'), count: $('class-count'),
    number: $('class-number'), answer: $('class-answer'), spread: $('class-spread'),
  },
};
