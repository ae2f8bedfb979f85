'use strict';
// The page around the program: it starts clipdemo with the options of the
// address, hands it the keys (also from the Enter and Esc buttons), keeps the
// pictures of the running cycle to step through, lists the vertices from the
// program's trace, saves the picture shown, and lets the viewer draw a
// polygon of their own.
(() => {
  const W = 640, H = 480;
  const MAX_CORNERS = 99;
  const TRACE_LINE = /^(polygon|top|right|bottom|left):/;
  const $ = id => document.getElementById(id);
  const body = document.body, header = document.querySelector('header');
  const frame = $('frame'), screen = $('screen'), overlay = $('overlay'), controls = $('controls');
  const statusLine = $('status'), errors = $('errors'), output = $('output'), steps = $('steps');
  const buttons = {enter: $('enter'), esc: $('esc'), back: $('back'), forward: $('forward'), save: $('save'), draw: $('draw')};

  // What the page knows of the running program; its tests read it too.
  const page = window.clipdemoPage = {
    pictures: 0,        // pictures the program has shown since it started
    ended: null,        // its exit status once it has ended
    firstPicture: null, // milliseconds from the navigation to the first picture
    keyToPicture: [],   // milliseconds from a key to the picture it brought
  };

  let run = 0;                 // the current start of the program
  let keys = [], waiting = null; // keys typed ahead; the program's key wait
  let keyAt = null;            // when the last key was pressed, while no picture followed
  let lines = [], frames = [], view = -1; // this cycle's trace lines and pictures, the one shown
  let corners = null;          // the corners placed while drawing a polygon
  let hover = null;            // the pixel under the pointer while drawing

  // The address's options as the command line's: ?seed=42&trace gives
  // --seed=42 --trace; a + in a value is a blank.
  function argumentsOf(search) {
    const decode = s => {
      try { return decodeURIComponent(s.replace(/\+/g, ' ')); } catch (e) { return s; }
    };
    const args = [];
    for (const part of search.replace(/^\?/, '').split('&')) {
      if (!part) continue;
      const eq = part.indexOf('=');
      args.push(eq < 0 ? '--' + decode(part) : '--' + decode(part.slice(0, eq)) + '=' + decode(part.slice(eq + 1)));
    }
    return args;
  }

  function start() {
    const mine = ++run, current = fn => (...a) => { if (mine === run) return fn(...a); };
    const args = argumentsOf(location.search);
    const toConsole = args.includes('--trace');
    Object.assign(page, {pictures: 0, ended: null, firstPicture: null, keyToPicture: []});
    keys = [];
    waiting = null;
    keyAt = null;
    lines = [];
    frames = [];
    view = -1;
    errors.textContent = output.textContent = '';
    errors.hidden = output.hidden = true;
    body.classList.remove('no-screen');
    screen.getContext('2d').clearRect(0, 0, W, H);
    show();
    // The program always traces, for the vertices panel; only with ?trace
    // does its standard output also go to the console.
    createClipdemo({
      arguments: ['--trace', ...args],
      canvas: screen,
      nextKey: () => mine === run ? nextKey() : new Promise(() => {}),
      onPresent: current(presented),
      print: current(text => {
        if (toConsole) console.log(text);
        printed(text);
      }),
      printErr: current(text => {
        console.warn(text);
        errors.textContent += text + '\n';
        errors.hidden = false;
      }),
      onExit: current(ended),
      onAbort: current(what => say(`The program stopped: ${what}`)),
    }).catch(() => {});
  }

  function nextKey() {
    if (keys.length) return Promise.resolve(keys.shift());
    return new Promise(resolve => { waiting = resolve; });
  }

  // A key for the program, by its KeyboardEvent.key name.
  function press(name, at) {
    if (page.ended !== null) return;
    keyAt = at;
    if (view !== frames.length - 1) {
      view = frames.length - 1;
      show(true);
    }
    if (waiting) {
      const resolve = waiting;
      waiting = null;
      resolve(name);
    } else {
      keys.push(name);
    }
  }

  function key(name, at) {
    if (corners) drawingKey(name);
    else press(name, at);
  }

  function printed(text) {
    if (TRACE_LINE.test(text)) {
      if (text.startsWith('polygon:')) {
        lines = [];
        frames = [];
        view = -1;
      }
      lines.push(text);
      showSteps();
      return;
    }
    output.textContent += text + '\n';
    output.hidden = !output.textContent.trim();
  }

  function presented(image) {
    const now = performance.now();
    page.pictures++;
    if (page.pictures === 1) page.firstPicture = now;
    else if (keyAt !== null) page.keyToPicture.push(now - keyAt);
    keyAt = null;
    frames.push({image, line: lines.length - 1, number: page.pictures});
    view = frames.length - 1;
    show();
  }

  function ended(status) {
    page.ended = status;
    waiting = null;
    if (corners) stopDrawing();
    if (page.pictures === 0) body.classList.add('no-screen');
    const again = document.createElement('button');
    again.type = 'button';
    again.textContent = 'Start again';
    again.addEventListener('click', start);
    if (page.pictures > 0) say('The program has ended. ', again);
    else if (status === 2) say('The address was not taken, for the reason below. ', link('Start without options', '?'));
    else if (status !== 0) say(`The program ended with status ${status}. `, again);
    else say('');
    show();
  }

  function link(text, href) {
    const a = document.createElement('a');
    a.textContent = text;
    a.href = href;
    return a;
  }

  function say(...parts) {
    statusLine.replaceChildren(...parts);
  }

  // The picture chosen with the step buttons, the buttons and the panel.
  function show(redraw) {
    const latest = frames.length - 1;
    if (redraw && view >= 0) screen.getContext('2d').putImageData(frames[view].image, 0, 0);
    buttons.enter.disabled = buttons.esc.disabled = page.ended !== null;
    buttons.back.disabled = view <= 0;
    buttons.forward.disabled = view >= latest;
    buttons.save.disabled = view < 0;
    if (!corners && page.ended === null) {
      say(view >= 0 && view < latest
        ? `Looking back: picture ${view + 1} of this cycle's ${latest + 1}. The program still waits at picture ${latest + 1}.`
        : '');
    }
    showSteps();
  }

  function showSteps() {
    const shown = view >= 0 ? frames[view].line : -1;
    steps.replaceChildren(...lines.map((text, i) => {
      const li = document.createElement('li');
      const colon = text.indexOf(':');
      const name = document.createElement('div'), list = document.createElement('div');
      name.className = 'name';
      name.textContent = text.slice(0, colon);
      list.className = 'list';
      const corners = text.slice(colon + 1).trim();
      for (const corner of corners ? corners.split(' ') : []) {
        const span = document.createElement('span');
        span.textContent = corner;
        list.append(span, ' ');
      }
      if (!corners) {
        list.classList.add('empty');
        list.textContent = 'nothing is left';
      }
      li.append(name, list);
      if (i === shown) li.className = 'shown';
      return li;
    }));
  }

  function step(by) {
    const to = view + by;
    if (to < 0 || to >= frames.length) return;
    view = to;
    show(true);
  }

  function save() {
    if (view < 0) return;
    const number = String(frames[view].number).padStart(4, '0');
    screen.toBlob(blob => {
      const a = link('', URL.createObjectURL(blob));
      a.download = `clipdemo-${number}.png`;
      document.body.append(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(a.href), 10000);
    }, 'image/png');
  }

  // Drawing a polygon: clicks place corners on whole pixels; a double-click,
  // the first corner again or Enter closes it, and the page opens the
  // address of that ?polygon=.
  function startDrawing() {
    corners = [];
    hover = null;
    body.classList.add('drawing');
    buttons.draw.textContent = 'Cancel drawing';
    drawn();
  }

  function stopDrawing() {
    corners = null;
    body.classList.remove('drawing');
    buttons.draw.textContent = 'Draw your own polygon';
    overlay.getContext('2d').clearRect(0, 0, overlay.width, overlay.height);
    show();
  }

  function finishDrawing() {
    if (corners.length < 3) {
      drawn('A polygon needs at least 3 corners. ');
      return;
    }
    const search = new URLSearchParams(location.search.slice(1));
    const query = 'polygon=' + corners.map(([x, y]) => `${x},${y}`).join('+') + (search.has('trace') ? '&trace' : '');
    location.assign('?' + query);
  }

  function drawingKey(name) {
    if (name === 'Enter') finishDrawing();
    else if (name === 'Escape') stopDrawing();
    else if (name === 'Backspace') {
      corners.pop();
      drawn();
    }
  }

  function pixelAt(e) {
    const r = overlay.getBoundingClientRect();
    const x = Math.floor((e.clientX - r.left) * W / r.width), y = Math.floor((e.clientY - r.top) * H / r.height);
    return [Math.min(W - 1, Math.max(0, x)), Math.min(H - 1, Math.max(0, y))];
  }

  function nearFirstCorner(e) {
    if (corners.length < 3) return false;
    const r = overlay.getBoundingClientRect();
    const [x, y] = corners[0];
    const dx = r.left + (x + 0.5) * r.width / W - e.clientX, dy = r.top + (y + 0.5) * r.height / H - e.clientY;
    return Math.hypot(dx, dy) <= 8;
  }

  function placed(e) {
    if (!corners) return;
    if (e.detail >= 2) return; // the second click of a double-click, which closes
    if (nearFirstCorner(e)) {
      finishDrawing();
      return;
    }
    const [x, y] = pixelAt(e);
    const last = corners[corners.length - 1];
    if (!last || last[0] !== x || last[1] !== y) corners.push([x, y]);
    if (corners.length === MAX_CORNERS) finishDrawing();
    else drawn();
  }

  // The corners so far over the picture, with their coordinates, and what
  // to do next on the status line.
  function drawn(note = '') {
    const ctx = overlay.getContext('2d');
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, overlay.width, overlay.height);
    const k = overlay.width / W, unit = (window.devicePixelRatio || 1) / k; // one CSS pixel in screen pixels
    ctx.setTransform(k, 0, 0, k, 0, 0);
    const centre = ([x, y]) => [x + 0.5, y + 0.5];
    ctx.lineWidth = 2 * unit;
    ctx.strokeStyle = '#d0208c';
    if (corners.length) {
      ctx.beginPath();
      corners.forEach((c, i) => (i ? ctx.lineTo : ctx.moveTo).apply(ctx, centre(c)));
      ctx.stroke();
      ctx.setLineDash([4 * unit, 4 * unit]);
      ctx.beginPath();
      if (hover) {
        ctx.moveTo(...centre(corners[corners.length - 1]));
        ctx.lineTo(...centre(hover));
        if (corners.length >= 2) ctx.lineTo(...centre(corners[0]));
      }
      ctx.stroke();
      ctx.setLineDash([]);
    }
    ctx.font = `${12 * unit}px system-ui, sans-serif`;
    ctx.lineJoin = 'round';
    corners.forEach(([x, y], i) => {
      ctx.fillStyle = '#d0208c';
      ctx.fillRect(x + 0.5 - 3 * unit, y + 0.5 - 3 * unit, 6 * unit, 6 * unit);
      // The label beside the corner, on the side that keeps it on the screen.
      const label = `${x},${y}`, left = x > W - 80, below = y < 24;
      const lx = left ? x - 6 * unit : x + 6 * unit, ly = below ? y + 16 * unit : y - 5 * unit;
      ctx.textAlign = left ? 'right' : 'left';
      ctx.lineWidth = 3 * unit;
      ctx.strokeStyle = '#fff';
      ctx.strokeText(label, lx, ly);
      ctx.fillText(label, lx, ly);
      ctx.strokeStyle = '#d0208c';
      if (i === 0 && corners.length >= 3) {
        ctx.lineWidth = 2 * unit;
        ctx.strokeRect(x + 0.5 - 7 * unit, y + 0.5 - 7 * unit, 14 * unit, 14 * unit);
      }
    });
    const where = hover ? ` Pointer at ${hover[0]},${hover[1]}.` : '';
    say(note + `Click the corners (3 to ${MAX_CORNERS}); double-click, click the first corner again or press Enter to close;` +
      ` Backspace takes the last back, Esc cancels. Corners: ${corners.length}` +
      (corners.length ? ` (${corners.map(c => c.join(',')).join(' ')})` : '') + '.' + where);
  }

  // The screen at the largest whole number of device pixels per pixel that
  // fits. Where less than two fit on a screen of small device pixels (a
  // phone's), and where not even one fits, it fills the room instead: sharp
  // when enlarged, smooth when shrunk.
  function fit() {
    const dpr = window.devicePixelRatio || 1;
    const gap = 12, panel = 330, stage = $('stage');
    // The screen's width with the panel beside it, or below it, where the
    // page may scroll past the heading: there only the screen and what lies
    // under it need fit the window's height.
    const width = wide => {
      const roomW = wide ? innerWidth - 3 * gap - panel : innerWidth - 2 * gap;
      const below = controls.offsetHeight + 2 * statusLine.offsetHeight + 3 * gap;
      const roomH = innerHeight - below - (wide ? header.offsetHeight + gap : 0);
      const room = Math.max(120, Math.min(roomW, roomH * W / H));
      const scale = room * dpr / W, whole = Math.floor(scale);
      return whole >= 2 || (whole === 1 && dpr < 2) ? whole * W / dpr : room;
    };
    // Twice, as the height of the buttons under the screen follows its width.
    for (let pass = 0; pass < 2; ++pass) {
      const wide = width(true) >= width(false), w = width(wide);
      body.classList.toggle('narrow', !wide);
      frame.style.width = w + 'px';
      frame.style.height = w * H / W + 'px';
      stage.style.width = wide ? w + 'px' : '';
      screen.classList.toggle('sharp', w * dpr >= W);
    }
    overlay.width = Math.round(frame.clientWidth * dpr);
    overlay.height = Math.round(frame.clientHeight * dpr);
    if (corners) drawn();
  }

  document.addEventListener('keydown', e => {
    const altGr = e.getModifierState && e.getModifierState('AltGraph');
    if ((!altGr && (e.ctrlKey || e.metaKey || e.altKey)) || e.isComposing) return;
    if (e.target.closest && e.target.closest('button') && (e.key === 'Enter' || e.key === ' ')) return;
    // Tab also moves to the buttons, and F11 is the browser's fullscreen.
    if (e.key !== 'Tab' && e.key !== 'F11') e.preventDefault();
    key(e.key, e.timeStamp);
  });
  for (const b of Object.values(buttons)) b.addEventListener('mousedown', e => e.preventDefault()); // the keys stay with the page
  buttons.enter.addEventListener('click', () => key('Enter', performance.now()));
  buttons.esc.addEventListener('click', () => key('Escape', performance.now()));
  buttons.back.addEventListener('click', () => step(-1));
  buttons.forward.addEventListener('click', () => step(1));
  buttons.save.addEventListener('click', save);
  buttons.draw.addEventListener('click', () => (corners ? stopDrawing() : startDrawing()));
  overlay.addEventListener('click', placed);
  overlay.addEventListener('dblclick', () => corners && finishDrawing());
  overlay.addEventListener('pointermove', e => {
    if (!corners) return;
    hover = pixelAt(e);
    drawn();
  });
  overlay.addEventListener('pointerleave', () => {
    if (!corners) return;
    hover = null;
    drawn();
  });
  // The program's exit unwinds its stack by throwing ExitStatus, which after
  // a key wait nothing catches; its end is taken in onExit.
  addEventListener('unhandledrejection', e => {
    if (e.reason && e.reason.name === 'ExitStatus') e.preventDefault();
  });
  addEventListener('resize', fit);
  fit();
  start();
})();
