'use strict';
// The page around the program: it starts clipdemo with the options of the
// address, hands it the keys (also from the buttons), shows its pictures as
// large as the page has room for, keeps the pictures of the running cycle to
// step through, lists the vertices from the program's --explain lines and, on
// request, explains each side and each edge from them; it saves a picture or
// the cycle, prints a handout, and lets the viewer draw a polygon of their
// own, drag its corners and the window's.
(() => {
  const W = 640, H = 480;
  const MAX_CORNERS = 99;
  const SIDES = ['top', 'right', 'bottom', 'left'];
  const TRACE_LINE = /^(polygon|top|right|bottom|left):/;
  // After a cycle's last side: its true pieces, its bridges and its areas.
  const LESSON_LINE = /^(pieces|piece \d+|bridges|area): /;
  const EDGE_LINE = /^(top|right|bottom|left) edge (\d+): (\S+),(\S+) (\S+),(\S+): (inside|outside|leaves|enters)( by rounding)?: (.*)$/;
  const WINDOW_MESSAGE = /from \(\s*(\d+),\s*(\d+)\) to \(\s*(\d+),\s*(\d+)\)/;
  // The address's names that are the page's own, not the program's options.
  const PAGE_NAMES = ['edges', 'step'];
  const $ = id => document.getElementById(id);
  const body = document.body, header = document.querySelector('header');
  const frame = $('frame'), view = $('view'), overlay = $('overlay'), screen = $('screen');
  const presentArea = $('present'), caption = $('caption'), statusLine = $('status');
  const errors = $('errors'), output = $('output'), stepsList = $('steps');
  const buttons = {
    enter: $('enter'), esc: $('esc'), back: $('back'), play: $('play'), forward: $('forward'), draw: $('draw'),
    undo: $('undo'), done: $('done'), present: $('present-button'), copy: $('copy'), save: $('save'),
    saveCycle: $('save-cycle'), handout: $('handout'),
  };
  const toggles = {explain: $('explain'), edges: $('edges'), exact: $('exact')};
  const speed = $('speed');

  // What the page knows of the running program; its tests read it too.
  const page = window.clipdemoPage = {
    pictures: 0,        // pictures the program has shown since it started
    ended: null,        // its exit status once it has ended
    firstPicture: null, // milliseconds from the navigation to the first picture
    keyToPicture: [],   // milliseconds from a key to the picture it brought, shown
    module: null,       // the program's module
    shown: () => frames[steps()[at].frame], // the picture shown: {image, pixels, message, number}
    step: () => steps()[at],                // the step shown: {frame, edge}
  };

  let run = 0;                   // the current start of the program
  let program = null;            // its module, which also scales pictures
  let keys = [], waiting = null; // keys typed ahead; the program's key wait
  let answered = 0;              // the waits of this cycle answered: after five, the program is at its last
  let keyAt = null;              // when the last key was pressed, while no picture followed
  let lines = [], frames = [];   // this cycle's trace lines and pictures
  let edges = {};                // this cycle's edge decisions, by side
  let at = 0;                    // the step shown, in steps()
  let following = true;          // whether the step shown follows the program's new pictures
  let intoNext = false;          // whether the next new steps are to be shown from their first
  let windowBox = null;          // the clipping window [x1, y1, x2, y2], from the first picture's message
  let playing = null;            // the timer of Play
  let corners = null;            // the corners placed while drawing a polygon
  let hover = null;              // the drawing cross-hair, a pixel
  let dragging = null;           // a corner of the polygon or of the window being dragged
  let touch = false;             // whether the last pointer was a finger

  // The address as [name, raw value or null] pairs, in order.
  function addressParts(search = location.search) {
    return search.replace(/^\?/, '').split('&').filter(Boolean).map(part => {
      const eq = part.indexOf('=');
      return eq < 0 ? [part, null] : [part.slice(0, eq), part.slice(eq + 1)];
    });
  }

  const decode = s => {
    try { return decodeURIComponent(s.replace(/\+/g, ' ')); } catch (e) { return s; }
  };
  const has = name => addressParts().some(([n]) => decode(n) === name);
  const valueOf = name => {
    const p = addressParts().find(([n]) => decode(n) === name);
    return p && p[1] !== null ? decode(p[1]) : null;
  };

  // The address with these names set (a raw value, true for a bare name) or
  // removed (null), the others kept as they are.
  function address(changes) {
    const parts = addressParts().filter(([n]) => !(decode(n) in changes));
    for (const [name, value] of Object.entries(changes)) {
      if (value === true) parts.push([name, null]);
      else if (value !== null && value !== false) parts.push([name, value]);
    }
    const search = parts.map(([n, v]) => (v === null ? n : `${n}=${v}`)).join('&');
    return location.pathname + (search ? '?' + search : '');
  }

  // The address's options as the command line's: ?seed=42&trace gives
  // --seed=42 --trace; a + in a value is a blank. The page's own names stay.
  function argumentsOf(search) {
    return addressParts(search).filter(([n]) => !PAGE_NAMES.includes(decode(n)))
      .map(([n, v]) => '--' + decode(n) + (v === null ? '' : '=' + decode(v)));
  }

  function start() {
    const mine = ++run, current = fn => (...a) => { if (mine === run) return fn(...a); };
    const args = argumentsOf(location.search);
    // The program always explains, for the panel; its standard output goes
    // to the console as the address's own options would write it.
    const toConsole = args.includes('--explain') ? 'all' : args.includes('--trace') ? 'trace' : null;
    Object.assign(page, {pictures: 0, ended: null, firstPicture: null, keyToPicture: []});
    stopPlaying();
    keys = [];
    waiting = null;
    keyAt = null;
    newCycle();
    windowBox = null;
    errors.textContent = output.textContent = '';
    errors.hidden = output.hidden = true;
    body.classList.remove('no-screen');
    const step = Number(valueOf('step'));
    if (Number.isInteger(step) && step > 1) keys.push(...Array(Math.min(step, 5) - 1).fill('Enter'));
    show();
    const module = {
      arguments: ['--explain', ...args],
      canvas: screen,
      nextKey: () => mine === run ? nextKey() : new Promise(() => {}),
      onPresent: current((image, pixels, texts) => {
        program = page.module = module;
        presented(image, pixels, texts);
      }),
      print: current(text => {
        if (toConsole === 'all' || (toConsole === 'trace' && !EDGE_LINE.test(text) && !LESSON_LINE.test(text))) console.log(text);
        printed(text);
      }),
      printErr: current(text => {
        console.warn(text);
        errors.textContent += text + '\n';
        errors.hidden = false;
      }),
      onExit: current(ended),
      onAbort: current(what => say(`The program stopped: ${what}`)),
    };
    createClipdemo(module).catch(() => {});
  }

  function newCycle() {
    answered = 0;
    lines = [];
    frames = [];
    edges = {};
    at = 0;
    following = true;
  }

  function nextKey() {
    if (keys.length) return Promise.resolve(handed(keys.shift()));
    return new Promise(resolve => { waiting = resolve; });
  }

  // A key as the program takes it. Enter and Esc end a wait; the last wait
  // shows no picture of its own, so the page says what it is, once the
  // program has put its stack aside.
  function handed(name) {
    if ((name === 'Enter' || name === 'Escape') && ++answered === 5) setTimeout(show);
    return name;
  }

  // A key for the program, by its KeyboardEvent.key name.
  function press(name, when) {
    if (page.ended !== null) return;
    keyAt = when;
    if (waiting) {
      const resolve = waiting;
      waiting = null;
      resolve(handed(name));
    } else {
      keys.push(name);
    }
  }

  function printed(text) {
    const edge = EDGE_LINE.exec(text);
    if (edge) {
      const [, side, j, x0, y0, x1, y1, kase, rounding, added] = edge;
      const kinds = {inside: ['kept'], outside: [], leaves: ['kept', 'new'], enters: ['new']}[kase];
      const tokens = added === 'nothing' ? [] : added.split(' ');
      const list = [];
      for (const token of tokens) {
        if (token === '(left') continue;
        if (token === 'out)') {
          list[list.length - 1].leftOut = true;
          continue;
        }
        list.push({text: token, point: token.split(',').map(Number), kind: kinds[list.length] || 'new', leftOut: false});
      }
      (edges[side] = edges[side] || []).push({
        side, j: Number(j), kase, rounding: !!rounding, s: [Number(x0), Number(y0)], p: [Number(x1), Number(y1)], corners: list,
      });
      return;
    }
    if (LESSON_LINE.test(text)) return;
    if (TRACE_LINE.test(text)) {
      if (text.startsWith('polygon:')) newCycle();
      lines.push(text);
      return;
    }
    output.textContent += text + '\n';
    output.hidden = !output.textContent.trim();
  }

  function presented(image, pixels, texts) {
    const message = texts.reduce((low, t) => (!low || t.y > low.y ? t : low), null);
    const m = message && WINDOW_MESSAGE.exec(message.text);
    if (m && frames.length === 0) windowBox = m.slice(1).map(Number);
    const last = steps().length - 1;
    frames.push({image, pixels, message: message ? message.text : '', line: lines.length - 1, number: page.pictures + 1});
    page.pictures++;
    const all = steps();
    if (following || at >= last) {
      at = intoNext ? Math.min(last + 1, all.length - 1) : all.length - 1;
      following = true;
    }
    intoNext = false;
    show();
    const now = performance.now();
    if (page.pictures === 1) page.firstPicture = now;
    else if (keyAt !== null) page.keyToPicture.push(now - keyAt);
    keyAt = null;
  }

  function ended(status) {
    page.ended = status;
    waiting = null;
    stopPlaying();
    if (corners) stopDrawing();
    if (page.pictures === 0) body.classList.add('no-screen');
    const again = document.createElement('button');
    again.type = 'button';
    again.textContent = 'Start again';
    again.addEventListener('click', start);
    if (page.pictures > 0) say('The program has ended. ', again);
    else if (status === 2) {
      say('The address was not taken, for the reason below. Mend it: after the ?, each name=value is the option' +
          ' --name=value and a bare name is --name, joined by &, as in ?seed=42&polygon=200,100+300,200+250,164; ',
          link('the options', '?help'), ' are listed by ?help. ', link('Start without options', '?'));
    } else if (status !== 0) say(`The program ended with status ${status}. `, again);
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

  const explaining = () => toggles.explain.checked || toggles.edges.checked;
  const byEdges = () => toggles.edges.checked;

  // The steps of this cycle so far: its pictures and, edge by edge, the
  // edges of each side between the picture before the side and the one after.
  function steps() {
    const list = [];
    frames.forEach((f, i) => {
      if (i > 0 && byEdges()) for (const e of edges[SIDES[i - 1]] || []) list.push({frame: i - 1, edge: e});
      list.push({frame: i, edge: null});
    });
    return list;
  }

  const cornersOf = line => {
    const text = line.slice(line.indexOf(':') + 1).trim();
    return text ? text.split(' ').map(c => ({text: c, point: c.split(',').map(Number)})) : [];
  };
  // A number rounded to a tenth, as the page shows coordinates.
  const tenth = v => String(Math.round(v * 10) / 10);
  const rounded = ([x, y]) => `${tenth(x)},${tenth(y)}`;
  const sideLine = side => {
    if (!windowBox) return null;
    const [x1, y1, x2, y2] = windowBox;
    return {top: ['y', y1], right: ['x', x2], bottom: ['y', y2], left: ['x', x1]}[side];
  };
  const sideName = side => {
    const l = sideLine(side);
    return l ? `${side} side, ${l[0]} = ${l[1]}` : `${side} side`;
  };
  const capital = s => s[0].toUpperCase() + s.slice(1);
  const plural = (n, one, many) => `${n} ${n === 1 ? one : many}`;

  // The corners of side i's result (1 to 4) as its edges added them: kept
  // first ends and new crossing points.
  function resultOf(side) {
    return (edges[side] || []).flatMap(e => e.corners.filter(c => !c.leftOut));
  }

  const CASES = {
    inside: 'the side line does not cross the edge and it lies on the window\'s side, so its start S is kept',
    outside: 'the side line does not cross the edge and it lies beyond it, so nothing is kept',
    leaves: 'the edge crosses the side line going out, so its start S is kept, then the crossing point',
    enters: 'the edge crosses the side line coming in, so only the crossing point is added',
  };
  const ROUNDING = 'by rounding: both ends lie on one side of the side line, but rounded to whole pixels one reaches it, so the edge counts as crossing and the crossing point lies on its extended line';
  // One pass of the rule, and which of its lines decides each case.
  const RULE = [
    'for each edge from S to P of the polygon:',
    '  if the side line lies between S and P (rounded):',
    '    if S is strictly on the window\'s side: add S',
    '    add the crossing point of the edge\'s line',
    '  else if S or P is on the window\'s side: add S',
    '  else: add nothing',
  ];
  const DECIDING = {inside: [4], outside: [5], leaves: [2, 3], enters: [3]};

  // What the step shows, in one sentence or two.
  function describe(step) {
    const f = frames[step.frame], n = frames.indexOf(f) + 1;
    if (step.edge) {
      const e = step.edge, count = (edges[e.side] || []).length;
      const added = e.corners.length
        ? 'adds ' + e.corners.map(c => `${c.kind === 'kept' ? 'its start' : 'the crossing point'} (${rounded(c.point)})${c.leftOut ? ', left out for want of room' : ''}`).join(' and ')
        : 'adds nothing';
      return `${capital(sideName(e.side))}, edge ${e.j} of ${count}, from S (${rounded(e.s)}) to P (${rounded(e.p)}): ` +
        `${e.kase}${e.rounding ? ' by rounding' : ''}; it ${added}.`;
    }
    let text;
    if (n === 1) {
      const polygon = lines[f.line] ? cornersOf(lines[f.line]).length - 1 : 0;
      text = `Picture 1 of 5: the polygon of ${polygon} corners and the window. ${f.message}.`;
    } else {
      const side = SIDES[n - 2];
      if (explaining()) {
        const result = resultOf(side);
        const kept = result.filter(c => c.kind === 'kept').length;
        text = `Picture ${n} of 5. ${capital(sideName(side))}: kept ${plural(kept, 'corner', 'corners')}, ` +
          `added ${plural(result.length - kept, 'crossing point', 'crossing points')}.`;
      } else {
        text = `Picture ${n} of 5, after the ${side} side: ${f.message}.`;
      }
    }
    if (lastWait(step)) text += ' Next (Enter) starts a new polygon; Quit (Esc) ends the program.';
    return text;
  }

  // Whether the step is the program's own at the last wait of a cycle.
  function lastWait(step) {
    return page.ended === null && answered === 5 && !step.edge && step.frame === 4;
  }

  // The step chosen, the buttons and the panel.
  function show() {
    const all = steps();
    at = Math.max(0, Math.min(at, all.length - 1));
    const step = all[at];
    const had = document.activeElement;
    if (step) {
      const f = frames[step.frame];
      screen.getContext('2d').putImageData(f.image, 0, 0);
      drawView(f);
      const text = describe(step);
      caption.textContent = text;
      view.setAttribute('aria-label', `The demonstration's screen. ${text}`);
    } else {
      caption.textContent = '';
    }
    const over = page.ended !== null;
    buttons.enter.disabled = buttons.esc.disabled = over;
    buttons.esc.textContent = answered === 5 && page.ended === null ? 'Quit (Esc)' : 'Go on (Esc)';
    buttons.back.disabled = at <= 0;
    buttons.forward.disabled = at >= all.length - 1 && (over || !frames.length);
    buttons.play.disabled = over || !frames.length;
    buttons.save.disabled = !step;
    buttons.saveCycle.disabled = buttons.handout.disabled = frames.length < 5;
    buttons.copy.disabled = !step;
    // A step button that disabled itself hands the focus to the other one,
    // or to the screen, rather than to the page.
    if (had && had.disabled) {
      const other = had === buttons.back ? buttons.forward : buttons.back;
      (other.disabled ? view : other).focus({preventScroll: true});
    }
    if (!corners && !over) {
      say(step && at < all.length - 1
        ? `Looking back: step ${at + 1} of the ${all.length} so far in this cycle. The program still waits at picture ${frames.length}.`
        : '');
    }
    showPanel(step);
    drawOverlay(step);
  }

  // The picture at the size of the view canvas, with the window display's
  // scaling, done by the program's module.
  function drawView(f) {
    if (!program || !view.width) return;
    const source = program._web_view_source();
    program.HEAPU8.set(f.pixels, source);
    const rgba = program._web_view(view.width, view.height);
    const data = new Uint8ClampedArray(program.HEAPU8.buffer, rgba, view.width * view.height * 4);
    view.getContext('2d').putImageData(new ImageData(data, view.width, view.height), 0, 0);
  }

  function cornerSpan(c, number, kind) {
    const span = document.createElement('span');
    if (explaining()) {
      span.className = 'corner ' + kind;
      span.tabIndex = 0;
      span.title = c.text;
      const mark = document.createElement('b');
      mark.textContent = number;
      const shown = document.createElement('span');
      shown.className = 'rounded';
      shown.textContent = rounded(c.point);
      const exact = document.createElement('span');
      exact.className = 'exact';
      exact.textContent = c.text;
      span.setAttribute('aria-label', `${kind === 'new' ? 'crossing point' : 'corner'} ${number}: ${c.text}`);
      span.append(mark, ' ', shown, exact);
    } else {
      span.textContent = c.text;
    }
    return span;
  }

  function showPanel(step) {
    const shown = step ? frames[step.frame].line + (step.edge ? 1 : 0) : -1;
    stepsList.replaceChildren(...lines.map((text, i) => {
      const li = document.createElement('li');
      const colon = text.indexOf(':');
      const name = document.createElement('div'), list = document.createElement('div');
      name.className = 'name';
      name.textContent = text.slice(0, colon);
      list.className = 'list';
      const all = cornersOf(text);
      const kinds = i === 0 ? [] : resultOf(text.slice(0, colon)).map(c => c.kind);
      all.forEach((c, k) => {
        if (explaining() && k === all.length - 1) return; // the closing repeat of the first
        list.append(cornerSpan(c, k + 1, kinds[k] || 'given'), ' ');
      });
      if (!all.length) {
        list.classList.add('empty');
        list.textContent = 'nothing is left';
      }
      li.append(name, list);
      if (i === shown) li.className = 'shown';
      return li;
    }));
    const edgeBox = $('edge');
    edgeBox.hidden = !(step && step.edge);
    if (step && step.edge) {
      const e = step.edge;
      $('edge-title').textContent = `${capital(sideName(e.side))}: edge ${e.j}, from S (${rounded(e.s)}) to P (${rounded(e.p)})`;
      const badge = document.createElement('span');
      badge.className = 'badge ' + e.kase;
      badge.textContent = e.kase + (e.rounding ? ' by rounding' : '');
      $('edge-case').replaceChildren(badge, ' ' + CASES[e.kase], ...(e.rounding ? [document.createElement('br'), ROUNDING] : []));
      $('rule').replaceChildren(...RULE.map((text, k) => {
        const line = document.createElement('span');
        line.textContent = text + '\n';
        if (DECIDING[e.kase].includes(k) || (k === 1 && e.rounding)) line.className = 'deciding';
        return line;
      }));
      const result = (edges[e.side] || []).filter(d => d.j <= e.j).flatMap(d => d.corners.filter(c => !c.leftOut));
      $('result').replaceChildren(...result.map((c, k) => {
        const li = document.createElement('li');
        li.append(cornerSpan(c, k + 1, c.kind));
        if (k >= result.length - e.corners.filter(c => !c.leftOut).length) li.className = 'added';
        return li;
      }));
      if (!result.length) $('result').append(Object.assign(document.createElement('li'), {textContent: 'nothing yet', className: 'empty'}));
    }
  }

  // The overlay: what the page adds to the picture, never into it.
  function overlayContext() {
    const ctx = overlay.getContext('2d');
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, overlay.width, overlay.height);
    const k = overlay.width / W;
    ctx.setTransform(k, 0, 0, k, 0, 0);
    return [ctx, (window.devicePixelRatio || 1) / k]; // one CSS pixel in screen pixels
  }

  function label(ctx, unit, text, x, y, colour) {
    ctx.font = `600 ${13 * unit}px system-ui, sans-serif`;
    const left = x + 7 * unit + ctx.measureText(text).width > W, above = y > 30;
    ctx.textAlign = left ? 'right' : 'left';
    const lx = left ? x - 7 * unit : x + 7 * unit, ly = above ? y - 6 * unit : y + 17 * unit;
    ctx.lineJoin = 'round';
    ctx.lineWidth = 3.5 * unit;
    ctx.strokeStyle = '#fff';
    ctx.strokeText(text, lx, ly);
    ctx.fillStyle = colour;
    ctx.fillText(text, lx, ly);
  }

  // A kept corner as a ring, a crossing point as a diamond, a given corner as a dot.
  function mark(ctx, unit, [x, y], kind, size = 5) {
    const r = size * unit;
    ctx.lineWidth = 2 * unit;
    ctx.beginPath();
    if (kind === 'new') {
      ctx.moveTo(x, y - r * 1.3); ctx.lineTo(x + r * 1.3, y); ctx.lineTo(x, y + r * 1.3); ctx.lineTo(x - r * 1.3, y); ctx.closePath();
      ctx.fillStyle = '#ff8c00';
      ctx.fill();
      ctx.strokeStyle = '#000';
      ctx.stroke();
    } else {
      ctx.arc(x, y, r, 0, 2 * Math.PI);
      ctx.fillStyle = kind === 'kept' ? '#fff' : '#0000aa';
      ctx.fill();
      ctx.strokeStyle = kind === 'kept' ? '#0000aa' : '#fff';
      ctx.stroke();
    }
  }

  const trace = path => {
    const p = new Path2D();
    path.forEach(([x, y], i) => (i ? p.lineTo(x, y) : p.moveTo(x, y)));
    p.closePath();
    return p;
  };

  // The side's line across the screen, the window's side of it tinted, and,
  // shaded, what lies beyond it of the polygon the side cut.
  function drawSide(ctx, unit, side, before) {
    const l = sideLine(side);
    if (!l) return;
    const [axis, v] = l;
    const inside = {top: [0, v, W, H - v], bottom: [0, 0, W, v], left: [v, 0, W - v, H], right: [0, 0, v, H]}[side];
    const outside = {top: [0, 0, W, v], bottom: [0, v, W, H - v], left: [0, 0, v, H], right: [v, 0, W - v, H]}[side];
    ctx.fillStyle = 'rgba(0, 170, 0, 0.10)';
    ctx.fillRect(...inside);
    if (before.length) {
      ctx.save();
      ctx.beginPath();
      ctx.rect(...outside);
      ctx.clip();
      ctx.fillStyle = 'rgba(200, 0, 0, 0.28)';
      ctx.fill(trace(before), 'evenodd');
      ctx.restore();
    }
    ctx.strokeStyle = '#e0007a';
    ctx.lineWidth = 3 * unit;
    ctx.setLineDash([10 * unit, 5 * unit]);
    ctx.beginPath();
    if (axis === 'x') { ctx.moveTo(v, 0); ctx.lineTo(v, H); } else { ctx.moveTo(0, v); ctx.lineTo(W, v); }
    ctx.stroke();
    ctx.setLineDash([]);
    label(ctx, unit, sideName(side), axis === 'x' ? v : 8, axis === 'x' ? 24 : v, '#b0005f');
  }

  function drawOverlay(step) {
    if (corners) return drawn();
    const [ctx, unit] = overlayContext();
    if (!step) return;
    const f = frames[step.frame];
    if (dragging) {
      drawDragged(ctx, unit);
      return;
    }
    if (!explaining()) return;
    const n = frames.indexOf(f);
    if (step.edge) {
      const e = step.edge;
      drawSide(ctx, unit, e.side, []);
      const result = (edges[e.side] || []).filter(d => d.j < e.j).flatMap(d => d.corners.filter(c => !c.leftOut));
      result.forEach(c => mark(ctx, unit, c.point, c.kind, 3));
      ctx.strokeStyle = '#ff8c00';
      ctx.lineWidth = 5 * unit;
      ctx.beginPath();
      ctx.moveTo(...e.s);
      ctx.lineTo(...e.p);
      ctx.stroke();
      mark(ctx, unit, e.s, 'given', 4);
      mark(ctx, unit, e.p, 'given', 4);
      label(ctx, unit, 'S', ...e.s, '#000');
      label(ctx, unit, 'P', ...e.p, '#000');
      e.corners.forEach((c, k) => {
        mark(ctx, unit, c.point, c.kind, 6);
        label(ctx, unit, `${result.length + k + 1}`, ...c.point, c.kind === 'new' ? '#a35600' : '#0000aa');
      });
      label(ctx, unit, `edge ${e.j}: ${e.kase}${e.rounding ? ' by rounding' : ''}`, (e.s[0] + e.p[0]) / 2, (e.s[1] + e.p[1]) / 2, '#000');
      return;
    }
    if (n === 0) {
      cornersOf(lines[f.line] || 'polygon:').slice(0, -1).forEach((c, k) => {
        mark(ctx, unit, c.point, 'given', 3);
        label(ctx, unit, `${k + 1}`, ...c.point, '#0000aa');
      });
      return;
    }
    const side = SIDES[n - 1];
    drawSide(ctx, unit, side, cornersOf(lines[frames[n - 1].line] || 'polygon:').map(c => c.point));
    resultOf(side).forEach((c, k) => {
      mark(ctx, unit, c.point, c.kind);
      label(ctx, unit, `${k + 1}`, ...c.point, c.kind === 'new' ? '#a35600' : '#0000aa');
    });
  }

  // Stepping: one step, to the first or the last; past the last, the
  // program is answered with Enter and its new steps shown from their first
  // (at the end of a cycle through its last wait, into the next cycle).
  function go(to) {
    const all = steps();
    if (to > all.length - 1) {
      if (page.ended !== null || !frames.length) return;
      following = true;
      intoNext = true;
      if (frames.length === 5 && answered < 5) keys.push('Enter');
      press('Enter', performance.now());
      return;
    }
    at = Math.max(0, to);
    following = at === all.length - 1;
    show();
  }

  // Enter: in the edges of a side looked back at, to the picture after that
  // side; otherwise the program's key, showing its picture.
  function enterKey(name, when) {
    const all = steps(), step = all[at];
    if (name === 'Enter' && step && step.edge && at < all.length - 1) {
      go(all.findIndex((s, i) => i > at && !s.edge));
      return;
    }
    if (at !== all.length - 1) {
      at = all.length - 1;
      show();
    }
    following = true;
    press(name, when);
  }

  // Play: a step every second at 1x, until the end of a cycle; started
  // there, it goes on into the next cycle first.
  function startPlaying() {
    if (playing || page.ended !== null || !frames.length) return;
    let fromEnd = atCycleEnd();
    const tick = () => {
      if (page.ended !== null) return stopPlaying();
      if (atCycleEnd() && !fromEnd) return stopPlaying();
      if (!atCycleEnd()) fromEnd = false;
      if (!waiting && at === steps().length - 1) return; // the program is still drawing
      go(at + 1);
    };
    playing = setInterval(tick, 1000 / Number(speed.value));
    buttons.play.textContent = 'Pause (Space)';
    buttons.play.setAttribute('aria-pressed', 'true');
  }

  function stopPlaying() {
    if (playing) clearInterval(playing);
    playing = null;
    buttons.play.textContent = 'Play (Space)';
    buttons.play.setAttribute('aria-pressed', 'false');
  }

  const atCycleEnd = () => frames.length === 5 && at === steps().length - 1;

  function save() {
    const step = steps()[at];
    if (!step) return;
    const number = String(frames[step.frame].number).padStart(4, '0');
    screen.toBlob(blob => download(blob, `clipdemo-${number}.png`), 'image/png');
  }

  // The cycle's pictures as one animated GIF, made by the program's encoder.
  function saveCycle() {
    if (frames.length < 5 || !program) return;
    const source = program._web_gif_source(frames.length);
    frames.forEach((f, i) => program.HEAPU8.set(f.pixels, source + i * W * H));
    const at = program._web_gif(frames.length), size = program._web_gif_size();
    const first = String(frames[0].number).padStart(4, '0');
    download(new Blob([program.HEAPU8.slice(at, at + size)], {type: 'image/gif'}), `clipdemo-${first}.gif`);
  }

  function download(blob, name) {
    const a = link('', URL.createObjectURL(blob));
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  // The address of the picture shown, to the clipboard (or, where the page
  // may not write there, on the status line to copy by hand).
  async function copyLink() {
    const step = steps()[at];
    if (!step) return;
    const url = new URL(address({step: step.frame > 0 ? String(step.frame + 1) : null}), location.href).href;
    try {
      await navigator.clipboard.writeText(url);
      say('Copied the link to this picture: ', link(url, url));
    } catch (e) {
      say('The link to this picture, to copy: ', link(url, url));
    }
  }

  // The handout: the cycle's five pictures, each with its side, its corners
  // and the window, for the browser's printing.
  function handout() {
    if (frames.length < 5) return;
    const pages = $('handout-pages');
    const canvas = document.createElement('canvas');
    canvas.width = W;
    canvas.height = H;
    const title = document.createElement('h1');
    title.textContent = 'clipdemo: one cycle of Sutherland–Hodgman clipping';
    pages.replaceChildren(title, ...frames.map((f, i) => {
      canvas.getContext('2d').putImageData(f.image, 0, 0);
      const figure = document.createElement('figure');
      const img = document.createElement('img');
      img.src = canvas.toDataURL('image/png');
      img.alt = `Picture ${i + 1}`;
      const text = document.createElement('figcaption');
      const heading = document.createElement('h2');
      heading.textContent = i === 0 ? 'Picture 1: the polygon and the window' : `Picture ${i + 1}: after the ${sideName(SIDES[i - 1])}`;
      const list = document.createElement('p');
      const all = cornersOf(lines[f.line] || 'polygon:');
      list.textContent = all.length ? `${plural(all.length - 1, 'corner', 'corners')}: ` + all.slice(0, -1).map(c => rounded(c.point)).join('  ') : 'Nothing is left.';
      const place = document.createElement('p');
      place.textContent = windowBox ? `Window from (${windowBox[0]},${windowBox[1]}) to (${windowBox[2]},${windowBox[3]}).` : f.message;
      text.append(heading, list, place);
      figure.append(img, text);
      return figure;
    }));
    print();
  }

  // Drawing a polygon: clicks, taps or the cross-hair with Enter place
  // corners on whole pixels; Done, a double-click or the first corner again
  // closes it, and the page opens the address of that ?polygon=.
  function startDrawing() {
    stopPlaying();
    corners = [];
    hover = null;
    body.classList.add('drawing');
    buttons.draw.textContent = 'Cancel drawing';
    buttons.draw.setAttribute('aria-pressed', 'true');
    buttons.undo.hidden = buttons.done.hidden = false;
    drawn();
  }

  function stopDrawing() {
    corners = null;
    body.classList.remove('drawing');
    buttons.draw.textContent = 'Draw your own polygon';
    buttons.draw.setAttribute('aria-pressed', 'false');
    buttons.undo.hidden = buttons.done.hidden = true;
    show();
  }

  const polygonValue = list => list.map(c => (Array.isArray(c) ? c.join(',') : c)).join('+');

  function finishDrawing() {
    if (corners.length < 3) {
      drawn('A polygon needs at least 3 corners. ');
      return;
    }
    location.assign(address({polygon: polygonValue(corners), step: null}));
  }

  function place([x, y]) {
    const last = corners[corners.length - 1];
    if (!last || last[0] !== x || last[1] !== y) corners.push([x, y]);
    if (corners.length === MAX_CORNERS) finishDrawing();
    else drawn();
  }

  function undo() {
    corners.pop();
    drawn();
  }

  function drawingKey(e) {
    const moves = {ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1]};
    if (moves[e.key]) {
      const [dx, dy] = moves[e.key], by = e.shiftKey ? 10 : 1;
      const [x, y] = hover || corners[corners.length - 1] || [W / 2, H / 2];
      hover = [Math.min(W - 1, Math.max(0, x + dx * by)), Math.min(H - 1, Math.max(0, y + dy * by))];
      drawn();
    } else if (e.key === 'Enter') {
      const [x, y] = hover || [W / 2, H / 2];
      if (corners.length >= 3 && x === corners[0][0] && y === corners[0][1]) finishDrawing();
      else place([x, y]);
    } else if (e.key === 'Escape') stopDrawing();
    else if (e.key === 'Backspace') undo();
    else return false;
    return true;
  }

  function pixelAt(e) {
    const r = overlay.getBoundingClientRect();
    const x = Math.floor((e.clientX - r.left) * W / r.width), y = Math.floor((e.clientY - r.top) * H / r.height);
    return [Math.min(W - 1, Math.max(0, x)), Math.min(H - 1, Math.max(0, y))];
  }

  // The target around a corner, in CSS pixels across: larger for a finger.
  const reach = () => (touch ? 44 : 24) / 2;

  function near(e, [x, y]) {
    const r = overlay.getBoundingClientRect();
    const dx = r.left + (x + 0.5) * r.width / W - e.clientX, dy = r.top + (y + 0.5) * r.height / H - e.clientY;
    return Math.hypot(dx, dy) <= reach();
  }

  function placed(e) {
    if (!corners || e.button !== 0) return;
    touch = e.pointerType === 'touch';
    if (corners.length >= 3 && near(e, corners[0])) finishDrawing();
    else place(pixelAt(e));
  }

  // The corners so far over the picture, with their coordinates, and what
  // to do next on the status line.
  function drawn(note = '') {
    const [ctx, unit] = overlayContext();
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
    if (hover) {
      const [x, y] = centre(hover);
      ctx.lineWidth = unit;
      ctx.beginPath();
      ctx.moveTo(x - 12 * unit, y); ctx.lineTo(x + 12 * unit, y);
      ctx.moveTo(x, y - 12 * unit); ctx.lineTo(x, y + 12 * unit);
      ctx.stroke();
    }
    corners.forEach(([x, y], i) => {
      ctx.fillStyle = '#d0208c';
      ctx.fillRect(x + 0.5 - 3 * unit, y + 0.5 - 3 * unit, 6 * unit, 6 * unit);
      label(ctx, unit, `${x},${y}`, x, y, '#d0208c');
      ctx.strokeStyle = '#d0208c';
      if (i === 0 && corners.length >= 3) {
        ctx.lineWidth = 2 * unit;
        ctx.beginPath();
        ctx.arc(x + 0.5, y + 0.5, reach() * unit, 0, 2 * Math.PI);
        ctx.stroke();
      }
    });
    const where = hover ? ` Cross-hair at ${hover[0]},${hover[1]}.` : '';
    say(note + `Click or tap the corners (3 to ${MAX_CORNERS}), or move the cross-hair with the arrow keys (Shift: by ten) and press Enter;` +
      ` Done, a double-click or the first corner again closes the polygon; Undo corner or Backspace takes the last back, Esc cancels.` +
      ` Corners: ${corners.length}` + (corners.length ? ` (${corners.map(c => c.join(',')).join(' ')})` : '') + '.' + where);
  }

  // Dragging, outside drawing: a corner of the polygon as given, or of the
  // window; on release the page opens the address with the moved one.
  function grab(e) {
    touch = e.pointerType === 'touch';
    if (corners || !frames.length || e.button !== 0) return;
    const given = cornersOf(lines[0] || 'polygon:').slice(0, -1);
    const k = given.findIndex(c => near(e, c.point));
    if (k >= 0) dragging = {what: 'polygon', index: k, corners: given.map(c => c.text), to: given[k].point};
    else if (windowBox) {
      const [x1, y1, x2, y2] = windowBox;
      const w = [[x1, y1], [x2, y1], [x2, y2], [x1, y2]].findIndex(c => near(e, c));
      if (w >= 0) dragging = {what: 'window', index: w, to: [[x1, y1], [x2, y1], [x2, y2], [x1, y2]][w]};
    }
    if (!dragging) return;
    overlay.setPointerCapture(e.pointerId);
    e.preventDefault();
    drawOverlay(steps()[at]);
  }

  function dragTo(e) {
    if (!dragging) {
      if (!corners) overlay.style.cursor = canGrab(e) ? 'grab' : '';
      return;
    }
    dragging.to = pixelAt(e);
    drawOverlay(steps()[at]);
  }

  function canGrab(e) {
    if (!frames.length) return false;
    const given = cornersOf(lines[0] || 'polygon:').map(c => c.point);
    const [x1, y1, x2, y2] = windowBox || [];
    return given.some(c => near(e, c)) || (!!windowBox && [[x1, y1], [x2, y1], [x2, y2], [x1, y2]].some(c => near(e, c)));
  }

  // The polygon or window that dropping here gives.
  function dropped() {
    const d = dragging;
    if (d.what === 'polygon') return {polygon: polygonValue(d.corners.map((c, i) => (i === d.index ? d.to.join(',') : c)))};
    let [x1, y1, x2, y2] = windowBox;
    const [x, y] = d.to;
    if (d.index === 0 || d.index === 3) x1 = x; else x2 = x;
    if (d.index <= 1) y1 = y; else y2 = y;
    return {window: [Math.min(x1, x2), Math.min(y1, y2), Math.max(x1, x2), Math.max(y1, y2)].join(',')};
  }

  function drawDragged(ctx, unit) {
    const change = dropped();
    ctx.strokeStyle = '#d0208c';
    ctx.lineWidth = 2 * unit;
    ctx.setLineDash([6 * unit, 4 * unit]);
    if (change.polygon) ctx.stroke(trace(change.polygon.split('+').map(c => c.split(',').map(Number))));
    else {
      const [x1, y1, x2, y2] = change.window.split(',').map(Number);
      ctx.strokeRect(x1, y1, x2 - x1, y2 - y1);
    }
    ctx.setLineDash([]);
    mark(ctx, unit, dragging.to, 'new', 5);
    label(ctx, unit, dragging.to.join(','), ...dragging.to, '#d0208c');
  }

  function drop() {
    if (!dragging) return;
    const change = dropped();
    dragging = null;
    location.assign(address({...change, step: null}));
  }

  // The screen as large as the room for it allows, in its proportions: beside
  // the controls and the panel on a wide page, above them on a narrow one,
  // where the page may scroll past the heading; in full screen, the whole
  // screen less the caption. The page's text grows with it.
  function fit() {
    const dpr = window.devicePixelRatio || 1, gap = 12;
    const full = document.fullscreenElement === presentArea;
    const width = document.documentElement.clientWidth, height = document.documentElement.clientHeight;
    let w;
    for (let pass = 0; pass < 2; ++pass) {
      if (full) {
        w = Math.min(presentArea.clientWidth, (presentArea.clientHeight - caption.offsetHeight) * W / H);
      } else {
        const wide = width >= 900;
        body.classList.toggle('narrow', !wide);
        const panel = wide ? Math.min(520, Math.max(320, width * 0.3)) : 0;
        document.documentElement.style.setProperty('--panel', panel + 'px');
        const roomW = wide ? width - 3 * gap - panel : width - 2 * gap;
        const roomH = height - caption.offsetHeight - 3 * gap - (wide ? header.offsetHeight + gap : 0);
        w = Math.min(roomW, roomH * W / H);
        w = Math.max(160, w);
      }
      const device = Math.floor(w * dpr);
      w = device / dpr;
      const text = full ? Math.max(24, w * H / W / 28) : Math.min(26, Math.max(15, w * H / W / 36));
      document.documentElement.style.setProperty('--text', text + 'px');
      frame.style.width = w + 'px';
      frame.style.height = Math.round(device * H / W) / dpr + 'px';
      $('stage').style.width = full || body.classList.contains('narrow') ? '' : w + 'px';
      view.width = overlay.width = device;
      view.height = overlay.height = Math.round(device * H / W);
    }
    show();
  }

  function present() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (presentArea.requestFullscreen) presentArea.requestFullscreen().catch(e => say(`No full screen here: ${e.message}`));
  }

  function setMode(changes) {
    if ('edges' in changes && changes.edges) toggles.explain.checked = true;
    if ('explain' in changes && !changes.explain) toggles.edges.checked = false;
    const all = steps(), frameShown = all[at] ? all[at].frame : 0;
    const ownPicture = at === all.length - 1;
    history.replaceState(null, '', address({explain: toggles.explain.checked, edges: toggles.edges.checked}));
    const now = steps();
    at = ownPicture ? now.length - 1 : now.findIndex(s => s.frame === frameShown && !s.edge);
    show();
  }

  // The page's own keys; the program's are Enter, Esc and the rest, of
  // which all but Enter and Esc keep their browser meaning as well.
  const pageKeys = {
    ArrowLeft: () => go(at - 1), ArrowRight: () => go(at + 1), Home: () => go(0), End: () => go(steps().length - 1),
    ' ': () => (playing ? stopPlaying() : startPlaying()), f: present,
  };

  document.addEventListener('keydown', e => {
    const altGr = e.getModifierState && e.getModifierState('AltGraph');
    if ((!altGr && (e.ctrlKey || e.metaKey || e.altKey)) || e.isComposing) return;
    const target = e.target.closest ? e.target : document.body;
    if (target.closest('button') && (e.key === 'Enter' || e.key === ' ')) return;
    // A list takes its own keys but Enter and Esc; a check box its space bar.
    if (target.closest('select') && e.key !== 'Enter' && e.key !== 'Escape') return;
    if (target.closest('input') && e.key === ' ') return;
    if (corners) {
      if (drawingKey(e)) e.preventDefault();
      return;
    }
    if (pageKeys[e.key]) {
      e.preventDefault();
      pageKeys[e.key]();
      return;
    }
    if (e.key === 'Enter' || e.key === 'Escape') {
      e.preventDefault();
      enterKey(e.key, e.timeStamp);
      return;
    }
    press(e.key, e.timeStamp);
  });
  for (const b of Object.values(buttons)) b.addEventListener('mousedown', e => e.preventDefault()); // the keys stay with the page
  buttons.enter.addEventListener('click', () => (corners ? null : enterKey('Enter', performance.now())));
  buttons.esc.addEventListener('click', () => (corners ? null : enterKey('Escape', performance.now())));
  buttons.back.addEventListener('click', () => go(at - 1));
  buttons.forward.addEventListener('click', () => go(at + 1));
  buttons.play.addEventListener('click', () => (playing ? stopPlaying() : startPlaying()));
  speed.addEventListener('change', () => {
    if (playing) {
      stopPlaying();
      startPlaying();
    }
  });
  buttons.save.addEventListener('click', save);
  buttons.copy.addEventListener('click', copyLink);
  buttons.saveCycle.addEventListener('click', saveCycle);
  buttons.handout.addEventListener('click', handout);
  buttons.present.addEventListener('click', present);
  buttons.draw.addEventListener('click', () => (corners ? stopDrawing() : startDrawing()));
  buttons.undo.addEventListener('click', undo);
  buttons.done.addEventListener('click', finishDrawing);
  toggles.explain.addEventListener('change', () => setMode({explain: toggles.explain.checked}));
  toggles.edges.addEventListener('change', () => setMode({edges: toggles.edges.checked}));
  toggles.exact.addEventListener('change', () => body.classList.toggle('exact', toggles.exact.checked));
  overlay.addEventListener('pointerdown', e => (corners ? placed(e) : grab(e)));
  overlay.addEventListener('dblclick', () => corners && finishDrawing());
  overlay.addEventListener('pointermove', e => {
    if (!corners) return dragTo(e);
    if (e.pointerType === 'touch') return;
    hover = pixelAt(e);
    drawn();
  });
  overlay.addEventListener('pointerup', drop);
  overlay.addEventListener('pointercancel', () => {
    dragging = null;
    show();
  });
  document.addEventListener('fullscreenchange', fit);
  // The program's exit unwinds its stack by throwing ExitStatus, which after
  // a key wait nothing catches; its end is taken in onExit.
  addEventListener('unhandledrejection', e => {
    if (e.reason && e.reason.name === 'ExitStatus') e.preventDefault();
  });
  addEventListener('resize', fit);
  addEventListener('afterprint', () => $('handout-pages').replaceChildren());

  // The icon, from the rows of its XPM image, as the page's own.
  (() => {
    const [w, h, colours] = clipdemoIcon[0].split(' ').map(Number);
    const palette = {};
    for (const row of clipdemoIcon.slice(1, 1 + colours)) palette[row[0]] = row.slice(4);
    const c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    const ctx = c.getContext('2d');
    clipdemoIcon.slice(1 + colours).forEach((row, y) => [...row].forEach((ch, x) => {
      if (palette[ch] === 'None') return;
      ctx.fillStyle = palette[ch];
      ctx.fillRect(x, y, 1, 1);
    }));
    document.querySelector('link[rel=icon]').href = c.toDataURL('image/png');
  })();

  toggles.explain.checked = has('explain') || has('edges');
  toggles.edges.checked = has('edges');
  fit();
  start();
})();
