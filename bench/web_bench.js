// Figures of the web page in headless Chromium, beside anchor pages in the
// same run: the page's size, raw and gzipped; the main thread's work for a
// key in each mode (and a line clipper's step by step and side by side);
// the time to the first picture in a fresh browser and in one that has
// loaded the page before; and the memory of the tab's renderer at the first
// picture, after eight steps and on to 200 steps. Reports, asserts nothing.
//
// The anchors, each at the page's own size at each screen:
// - still: a key changes one word, which shows what the browser takes for
//   any key and frame;
// - sized: a key draws a 640 x 480 picture with one drawImage onto a
//   canvas of the size of the page's;
// - put: a key puts a prepared picture of that size with one putImageData,
//   as the page puts the program's scaled picture;
// - nowasm: the page's own document as it stands once shown, every script
//   taken out, and one drawImage onto its screen: the first picture and the
//   memory of the page without its program.
//
// A key's work is what the page's main thread does from the key's task to
// the end of the commit of the frame that shows what the key brought, from
// a trace of the presses: the time that one frame's 16.7 ms have room for.
// A message posted at the key, taken after the key's task and again until
// the step or the picture shown has changed, says when that was, and its
// parts are the trace's events within it by what they do (script, style,
// layout, paint, the commit, garbage collection), a style or layout forced
// by a script counted apart.
//
// The first picture is the end of the frame that first shows the page's
// screen drawn: the time of a message posted from the animation frame after
// the screen's first drawImage or putImageData of more than a hundredth of
// its pixels, from the navigation.
//
// The memory is the private memory of the tab's renderer process (its
// clean and dirty private pages and swap), in a tab of its own, after its
// garbage is collected.
//
// Usage: node bench/web_bench.js [[LABEL=]PAGE ...] [--presses=N] [--rounds=N] [--loads=N]
//   [--cold=N] [--steps=N] [--screens=WxHxS,...] [--parts=keys,first,memory]
//   [--swiftshader] [--names]
// PAGE defaults to build-web/clipdemo.html; several pages are measured in
// the same run, each beside the same anchors. --swiftshader composits with
// the GPU in SwiftShader instead of in software; --names lists, for each
// mode, the trace's events that take a key's time.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {Chromium} = require('../tests/chromium.js');

const argv = process.argv.slice(2);
const option = (name, fallback) => {
  const a = argv.find(x => x.startsWith(`--${name}=`));
  return a ? a.slice(name.length + 3) : fallback;
};
const flag = name => argv.includes(`--${name}`);
const pages = argv.filter(a => !a.startsWith('--')).map(a => {
  const [label, file] = /^\w+=/.test(a) ? a.split(/=(.*)/s) : [path.basename(a, '.html'), a];
  return {label, file: path.resolve(file)};
});
if (!pages.length) pages.push({label: 'page', file: path.join(__dirname, '..', 'build-web', 'clipdemo.html')});
const presses = Number(option('presses', 120)), rounds = Number(option('rounds', 4)), loads = Number(option('loads', 10)), colds = Number(option('cold', 5));
const steps = Number(option('steps', 200)), parts = option('parts', 'keys,first,memory').split(',');
const screens = option('screens', '1280x1000x2,1920x1080x1,390x844x3').split(',').map(s => s.split('x').map(Number));
const drawing = flag('swiftshader') ? ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'] : ['--disable-gpu'];
const FRAME = 1000 / 60, HALF = FRAME / 2;
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// The still page: a key changes one word.
const still = `<!doctype html><meta charset="utf-8"><p id="word">0</p><script>
let n = 0;
window.clipdemoPage = {pictures: 1, step: () => n};
addEventListener('keydown', () => { document.getElementById('word').textContent = ++n; ++clipdemoPage.pictures; });
</script>`;

// A canvas of the page's size, {w, h} device pixels shown at {cssW, cssH}
// CSS pixels, whose key draws the next picture with draw(n).
const canvasPage = (size, setup, draw) => `<!doctype html><meta charset="utf-8"><style>body{margin:0}</style>
<canvas id="view" width="${size.w}" height="${size.h}" style="display:block;width:${size.cssW}px;height:${size.cssH}px"></canvas><script>
const view = document.getElementById('view'), ctx = view.getContext('2d');
${setup}
let n = 0;
const draw = () => { ${draw}; ++n; };
draw();
window.clipdemoPage = {pictures: 1, step: () => n};
addEventListener('keydown', () => { draw(); ++clipdemoPage.pictures; });
</script>`;

// A 640 x 480 picture, of the n-th key.
const PICTURE = `const picture = document.createElement('canvas');
picture.width = 640; picture.height = 480;
const paint = n => {
  const p = picture.getContext('2d');
  p.fillStyle = n % 2 ? '#0000aa' : '#000000';
  p.fillRect(0, 0, 640, 480);
  p.fillStyle = '#ffff55';
  p.fillRect(40 + n % 200, 60, 300, 200);
};`;

const sized = size => canvasPage(size, PICTURE, 'paint(n); ctx.drawImage(picture, 0, 0, view.width, view.height)');
const put = size => canvasPage(size, `const images = [0, 1].map(k => {
  const image = new ImageData(view.width, view.height), pixels = new Uint32Array(image.data.buffer);
  pixels.fill(k ? 0xffaa0000 : 0xff000000);
  for (let y = view.height >> 3; y < view.height >> 1; ++y) pixels.fill(0xff55ffff, y * view.width + (view.width >> 4) * (k + 1), y * view.width + (view.width >> 1));
  return image;
});`, 'ctx.putImageData(images[n % 2], 0, 0)');

// The page's document as it stands, its scripts taken out: the page
// without its program, its screen drawn with one drawImage.
const nowasm = document => document.replace('</body>', `<script>
${PICTURE}
paint(0);
const view = document.getElementById('view');
view.getContext('2d').drawImage(picture, 0, 0, view.width, view.height);
</script></body>`);
const SNAPSHOT = `(() => {
  const d = document.documentElement.cloneNode(true);
  for (const s of d.querySelectorAll('script')) s.remove();
  return '<!DOCTYPE html>' + d.outerHTML;
})()`;

// What the bench puts in a page to see when a key has brought its change:
// a message posted at the key, taken after the key's task and again until
// the step or the picture shown has changed.
const TIMER = `(() => {
  const look = () => JSON.stringify([clipdemoPage.pictures, clipdemoPage.step()]);
  const t = window.benchTimer = {pending: false};
  const channel = new MessageChannel();
  let before = null, at = 0;
  channel.port1.onmessage = () => {
    // A key that brings nothing is looked at again less often after a
    // while, so that the trace has room for the keys that bring a picture.
    if (look() === before) return performance.now() - at < 200 ? channel.port2.postMessage(0) : setTimeout(() => channel.port2.postMessage(0), 10);
    t.pending = false;
  };
  addEventListener('keydown', e => {
    before = look();
    at = e.timeStamp;
    t.pending = true;
    channel.port2.postMessage(0);
  }, true);
})()`;

// What the bench puts in each document before its scripts, to see its
// first picture: the end of the frame after the screen is first drawn, a
// drawing of more than a hundredth of its pixels.
const FIRST = `(() => {
  const first = window.benchFirst = {drawn: null, shown: null};
  const context = CanvasRenderingContext2D.prototype;
  const area = {putImageData: (image, x, y, dx, dy, w = image.width, h = image.height) => w * h, drawImage: (...a) => (a.length === 9 ? a[7] * a[8] : a.length === 5 ? a[3] * a[4] : a[0].width * a[0].height)};
  for (const name of ['putImageData', 'drawImage']) {
    const original = context[name];
    context[name] = function (...args) {
      const r = original.apply(this, args);
      if (first.drawn === null && this.canvas.id === 'view' && area[name](...args) > this.canvas.width * this.canvas.height / 100) {
        first.drawn = performance.now();
        requestAnimationFrame(() => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => {
            first.shown = performance.now();
            console.timeStamp('bench-first-shown');
          };
          channel.port2.postMessage(0);
        });
      }
      return r;
    };
  }
})()`;

const at = (v, q) => v[Math.min(v.length - 1, Math.floor(q * v.length))];
const sorted = values => [...values].sort((a, b) => a - b);
const median = values => at(sorted(values), 0.5);
const p90 = values => at(sorted(values), 0.9);
const share = (values, limit) => values.filter(x => x <= limit).length / values.length;
const ms = x => x.toFixed(2);
const pct = x => `${(100 * x).toFixed(1)} %`;

// The trace events of the tab while fn runs.
async function traced(b, fn) {
  const events = [];
  let complete;
  const completed = new Promise(resolve => { complete = resolve; });
  const listener = (method, params) => {
    if (method === 'Tracing.dataCollected') events.push(...params.value);
    if (method === 'Tracing.tracingComplete') complete();
  };
  b.on(listener);
  await b.page('Tracing.start', {
    transferMode: 'ReportEvents',
    traceConfig: {recordMode: 'recordAsMuchAsPossible', traceBufferSizeInKb: 400000,
                  includedCategories: ['toplevel', 'v8', 'blink.user_timing', 'devtools.timeline', 'disabled-by-default-devtools.timeline']},
  });
  try {
    await fn();
  } finally {
    await b.page('Tracing.end');
    await completed;
    b.listeners.splice(b.listeners.indexOf(listener), 1);
  }
  return events;
}

// What a trace event does, by its name.
const KINDS = [
  ['gc', /GC|Scavenge|Sweep|Mark(ing)?\b|Compact/],
  ['style', /^(UpdateLayoutTree|RecalculateStyles|ParseAuthorStyleSheet)$/],
  ['layout', /^(Layout|IntersectionObserverController::computeIntersections)$/],
  ['paint', /^(PrePaint|Paint|PaintImage|Layerize|UpdateLayer|UpdateLayerTree|Decode Image|ImageDecodeTask|CompositeLayers)$/],
  ['commit', /^(Commit|ProxyMain::BeginMainFrame::commit)$/],
  ['parse', /^ParseHTML$/],
  ['script', /^(FunctionCall|EvaluateScript|EventDispatch|TimerFire|FireAnimationFrame|FireIdleCallback|RunMicrotasks|v8\.|V8\.|Compile|CacheScript|wasm)/],
];
const kindOf = name => (KINDS.find(([, re]) => re.test(name)) || ['other'])[0];

// The main thread's complete events of the tab, in order, each with its
// time of its own (less that of the events within it) and its place: the
// events it lies within.
function mainThread(events) {
  const main = new Set(events.filter(e => e.name === 'thread_name' && e.args.name === 'CrRendererMain').map(e => `${e.pid}:${e.tid}`));
  const mine = events.filter(e => e.ph === 'X' && e.dur !== undefined && main.has(`${e.pid}:${e.tid}`))
    .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const stacks = new Map();
  for (const e of mine) {
    const thread = `${e.pid}:${e.tid}`, stack = stacks.get(thread) || [];
    stacks.set(thread, stack);
    while (stack.length && stack[stack.length - 1].ts + stack[stack.length - 1].dur <= e.ts) stack.pop();
    e.within = [...stack];
    e.own = e.dur;
    if (stack.length) stack[stack.length - 1].own -= Math.min(e.dur, stack[stack.length - 1].ts + stack[stack.length - 1].dur - e.ts);
    stack.push(e);
  }
  return mine;
}

// The parts of the events from `from` to `to` (trace microseconds), in
// milliseconds by kind, the styles and layouts that a script forced
// counted; names: the same by the events' names.
function partsOf(events, from, to, thread) {
  const parts = {script: 0, style: 0, layout: 0, paint: 0, commit: 0, gc: 0, parse: 0, other: 0, forced: 0}, names = {};
  for (const e of events) {
    if (e.ts >= to || e.ts + e.dur <= from || `${e.pid}:${e.tid}` !== thread) continue;
    const kind = kindOf(e.name), own = e.own * Math.min(1, (Math.min(to, e.ts + e.dur) - Math.max(from, e.ts)) / e.dur) / 1000;
    parts[kind] += own;
    names[e.name] = (names[e.name] || 0) + own;
    if ((kind === 'style' || kind === 'layout') && e.within.some(w => kindOf(w.name) === 'script')) ++parts.forced;
  }
  return {parts, names};
}

// For each key in the trace, in order, the main thread's work from its
// task to the end of the next frame's commit, which hands the frame on to
// be shown: {work, parts, names}, or null where no frame followed.
function workOf(events) {
  const mine = mainThread(events);
  const tasks = [];
  for (const e of mine) if (e.name === 'RunTask' && !e.within.length) tasks.push(e);
  const commits = mine.filter(e => e.name === 'Commit');
  return mine.filter(e => e.name === 'EventDispatch' && e.args.data && e.args.data.type === 'keydown').map(k => {
    const thread = `${k.pid}:${k.tid}`, task = tasks.find(t => `${t.pid}:${t.tid}` === thread && t.ts <= k.ts && k.ts < t.ts + t.dur);
    const commit = task && commits.find(c => `${c.pid}:${c.tid}` === thread && c.ts > task.ts + task.dur);
    if (!commit) return null;
    const end = commit.ts + commit.dur;
    const work = tasks.filter(t => `${t.pid}:${t.tid}` === thread && t.ts >= task.ts && t.ts < end)
      .reduce((sum, t) => sum + Math.min(t.dur, end - t.ts), 0) / 1000;
    return {work, ...partsOf(mine, task.ts, end, thread)};
  });
}

// A new tab, of a renderer of its own; as in a viewer's browser, no
// developer tools take the console's lines.
async function tab(b) {
  await b.newTab();
  await b.page('Runtime.disable');
}

// Times `presses` keys in the page open at url: key(b, n) presses the
// n-th; ready is an expression true once the page can take keys. Keys
// that only bring the page back to its start (Home) or into full screen
// (f) are not counted in its work.
async function timeKeys(b, url, ready, key, presses) {
  await tab(b);
  await b.open(url);
  if (!await b.until(ready)) throw new Error(`${url}: not ready`);
  await b.eval(TIMER);
  let missed = 0;
  const pressed = [], press = b.key;
  b.key = (name, modifiers) => {
    pressed.push(name);
    return press.call(b, name, modifiers);
  };
  const events = await traced(b, async () => {
    for (let n = 0; n < presses; ++n) {
      await key(b, n);
      // At the cycle's last wait Enter starts the next cycle, which shows
      // its first picture only at the key after: such a key is not timed.
      if (!await b.until('!benchTimer.pending', 2000)) ++missed;
    }
  }).finally(() => { b.key = press; });
  const keys = workOf(events).filter((w, i) => w !== null && pressed[i] !== 'Home' && pressed[i] !== 'f');
  return {missed, keys, work: keys.map(k => k.work)};
}

// Steps on with → and, at the last step, back to the first with Home,
// which is not timed: the timer counts only the keys it saw change.
async function arrow(b) {
  const last = await b.eval('clipdemoPage.state.view.at >= 8');
  if (last) {
    await b.key('Home');
    await b.until('clipdemoPage.state.view.at === 0');
  }
  await b.key('ArrowRight');
}

const READY = 'clipdemoPage.pictures >= 1';
const modes = [
  ['Enter', '?seed=1', READY, b => b.key('Enter')],
  ['→ explain&edges', '?seed=1&explain&edges', READY, arrow],
  ['→ explain', '?seed=1&explain', READY, arrow],
  ['→ Present', '?seed=1&explain&edges', READY, async (b, n) => {
    if (n === 0) {
      await b.key('f');
      await b.until('document.fullscreenElement !== null');
      await b.until('!benchTimer.pending', 2000);
    }
    await arrow(b);
  }],
  ['→ lines, steps', '?algorithm=cohen-sutherland&seed=1&explain&edges', READY, arrow],
  ['Enter, ?beside', '?beside&algorithm=cohen-sutherland&seed=1&explain', 'clipdemoPage.state.partner && clipdemoPage.state.partner.run.pictures >= 1',
   b => b.key('Enter')],
];

// The parts of a key's work, their mean over the keys.
function partsSaid(keys) {
  const mean = name => keys.reduce((sum, k) => sum + k.parts[name], 0) / keys.length;
  return ['script', 'style', 'layout', 'paint', 'commit', 'gc', 'other'].map(n => `${n} ${ms(mean(n))}`).join(', ') +
         `; forced style or layout ${mean('forced').toFixed(1)} a key`;
}

// The events that take the most of the keys' time, by name, their mean.
function namesSaid(keys) {
  const all = {};
  for (const k of keys) for (const [name, t] of Object.entries(k.names)) all[name] = (all[name] || 0) + t / keys.length;
  return Object.entries(all).sort((a, b) => b[1] - a[1]).slice(0, 12).map(([n, t]) => `${n} ${ms(t)}`).join(', ');
}

const workSaid = work => `median ${ms(median(work))} ms, 90 % ${ms(p90(work))}, within 8.3 ms ${pct(share(work, HALF))}, within 16.7 ms ${pct(share(work, FRAME))}`;

// The page's view at this screen, {w, h, cssW, cssH}, and its document as it
// stands at the first picture, every script taken out.
async function pageAtScreen(b, file) {
  await tab(b);
  await b.open(`file://${file}?seed=1`);
  if (!await b.until(READY)) throw new Error(`${file}: no first picture`);
  await sleep(500);
  const size = await b.eval(`(() => {
    const v = document.getElementById('view'), r = v.getBoundingClientRect();
    return {w: v.width, h: v.height, cssW: r.width, cssH: r.height};
  })()`);
  return {size, document: await b.eval(SNAPSHOT)};
}

// The first picture of the document at url in the tab: {drawn, shown},
// milliseconds from the navigation.
async function firstPicture(b, url) {
  await b.open(url);
  if (!await b.until('window.benchFirst && benchFirst.shown !== null')) throw new Error(`${url}: no first picture`);
  return b.eval('benchFirst');
}

// Where the main thread's time went from the navigation to the first
// picture of a load of url, from a trace: {parts, names}, parts with idle,
// the time it had nothing to do.
async function loadSplit(b, url) {
  const events = await traced(b, () => firstPicture(b, url));
  const shown = events.find(e => e.name === 'TimeStamp' && e.args.data && e.args.data.message === 'bench-first-shown');
  const thread = shown && `${shown.pid}:${shown.tid}`;
  const start = shown && events.find(e => e.name === 'navigationStart' && `${e.pid}:${e.tid}` === thread && e.ts <= shown.ts);
  if (!start) return null;
  const split = partsOf(mainThread(events), start.ts, shown.ts, thread);
  const busy = Object.entries(split.parts).reduce((sum, [k, v]) => sum + (k === 'forced' ? 0 : v), 0);
  split.parts.idle = (shown.ts - start.ts) / 1000 - busy;
  return split;
}

const splitSaid = split => (split ? Object.entries(split.parts).filter(([k, v]) => k !== 'forced' && v >= 0.05).map(([k, v]) => `${k} ${v.toFixed(1)}`).join(', ') : '');

// The first picture in a fresh browser, each target once a round; and
// where the main thread's time went, from a trace of one more.
async function coldFirst(screen, targets) {
  const times = targets.map(() => []), split = [];
  for (let round = -1; round < colds; ++round) {
    for (const [i, t] of targets.entries()) {
      const b = await Chromium.launch({width: screen[0], height: screen[1], scale: screen[2], drawing});
      try {
        await b.page('Runtime.disable');
        await b.page('Page.addScriptToEvaluateOnNewDocument', {source: FIRST});
        if (round < 0) split.push(await loadSplit(b, t.url));
        else times[i].push((await firstPicture(b, t.url)).shown);
      } finally {
        await b.close();
      }
    }
  }
  return {times, split};
}

// The first picture in a browser that has loaded each before, each target
// once a round; and where the main thread's time went, from a trace of one
// more.
async function warmFirst(b, targets) {
  await tab(b);
  await b.page('Page.addScriptToEvaluateOnNewDocument', {source: FIRST});
  const times = targets.map(() => []);
  for (let round = -2; round < loads; ++round) {
    for (const [i, t] of targets.entries()) {
      const first = await firstPicture(b, t.url);
      if (round >= 0) times[i].push(first.shown);
    }
  }
  const split = [];
  for (const t of targets) split.push(await loadSplit(b, t.url));
  return {times, split};
}

// The process of the tab's renderer, from a trace of a mark it makes.
async function rendererOf(b) {
  const events = await traced(b, () => b.eval("console.timeStamp('bench-renderer')"));
  const mark = events.find(e => e.name === 'TimeStamp' && e.args.data && e.args.data.message === 'bench-renderer');
  if (!mark) throw new Error('no renderer found');
  return mark.pid;
}

// The tab's memory once its garbage is collected: the renderer's private
// memory in MiB, the JavaScript heap in MB and the document's nodes.
async function memoryOf(b, pid) {
  await b.page('HeapProfiler.collectGarbage');
  await sleep(300);
  const rollup = fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'), kb = name => Number((rollup.match(new RegExp(`^${name}:\\s+(\\d+)`, 'm')) || [0, 0])[1]);
  await b.page('Performance.enable');
  const {metrics} = await b.page('Performance.getMetrics'), metric = name => (metrics.find(m => m.name === name) || {value: 0}).value;
  return {private: (kb('Private_Clean') + kb('Private_Dirty') + kb('Swap')) / 1024, heap: metric('JSHeapUsedSize') / 1e6, nodes: metric('Nodes')};
}
const memorySaid = m => `${m.private.toFixed(1)} MiB, JS heap ${m.heap.toFixed(1)} MB, ${m.nodes} nodes`;

// The memory of a tab that opens url and shows its first picture.
async function memoryAtFirst(b, url) {
  await tab(b);
  await b.page('Page.addScriptToEvaluateOnNewDocument', {source: FIRST});
  await firstPicture(b, url);
  await sleep(1000);
  return memoryOf(b, await rendererOf(b));
}

// The memory of a tab of the page stepped on with →, through its cycles,
// after each of the counts of steps in `at`.
async function memoryStepped(b, url, at) {
  await tab(b);
  await b.open(url);
  if (!await b.until(READY)) throw new Error(`${url}: no first picture`);
  const pid = await rendererOf(b), seen = {};
  const look = 'JSON.stringify([clipdemoPage.pictures, clipdemoPage.step()])';
  for (let n = 1; n <= Math.max(...at); ++n) {
    const before = await b.eval(look);
    await b.key('ArrowRight');
    if (!await b.until(`${look} !== ${JSON.stringify(before)}`, 5000)) throw new Error(`${url}: step ${n} brought nothing`);
    if (at.includes(n)) {
      await sleep(500);
      seen[n] = {...await memoryOf(b, pid), wasm: await b.eval('clipdemoPage.shown().picture.kept.module.HEAPU8.length / 1048576')};
    }
  }
  return seen;
}

const ratio = (a, b) => `${(a / b).toFixed(2)}x`;
const met = ok => (ok ? 'met' : 'NOT met');

async function main() {
  for (const p of pages) {
    const bytes = fs.readFileSync(p.file);
    console.log(`${p.label} (${p.file}): ${(bytes.length / 1024).toFixed(1)} KiB, gzipped ${(zlib.gzipSync(bytes, {level: 9}).length / 1024).toFixed(1)} KiB`);
  }
  // What else the machine does weighs on every figure: the anchors in the
  // same run take their share of it too.
  const load = () => os.loadavg().map(l => l.toFixed(1)).join(' ');
  console.log(`drawing: ${drawing.join(' ')}; ${os.cpus().length} processors, load ${load()}`);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'web-bench-'));
  const write = (name, text) => {
    const file = path.join(dir, name);
    fs.writeFileSync(file, text);
    return `file://${file}`;
  };
  const targets = [];
  const b = await Chromium.launch({drawing});
  try {
    for (const screen of screens) {
      const [w, h, dpr] = screen, where = `${w}x${h} x${dpr}`;
      await b.resize(w, h, dpr);
      const {size, document} = await pageAtScreen(b, pages[0].file);
      const alone = write('nowasm.html', nowasm(document));
      console.log(`\n${where}: the page's screen ${size.w}x${size.h} device pixels`);
      if (parts.includes('keys')) {
        // In rounds, each anchor and each page in each mode in turn, so
        // that what else the machine does falls on all of them alike.
        const anchors = [['still', still], ['sized', sized(size)], ['put', put(size)]].map(([name, html]) => [name, write(`${name}.html`, html)]);
        const seen = new Map(), take = (name, r) => {
          const all = seen.get(name) || {keys: [], missed: 0};
          seen.set(name, {keys: [...all.keys, ...r.keys], missed: all.missed + r.missed});
        };
        for (let round = 0; round < rounds; ++round) {
          for (const [name, url] of anchors) take(name, await timeKeys(b, url, READY, b => b.key('Enter'), presses / rounds));
          for (const [name, query, ready, key] of modes) {
            for (const p of pages) take(`${name} ${p.label}`, await timeKeys(b, `file://${p.file}${query}`, ready, key, presses / rounds));
          }
        }
        const work = name => seen.get(name).keys.map(k => k.work);
        for (const [name] of anchors) {
          console.log(`  ${name.padEnd(18)} work ${workSaid(work(name))}`);
          console.log(`  ${''.padEnd(18)} ${partsSaid(seen.get(name).keys)}`);
        }
        const bound = median(work('sized')) + median(work('still'));
        console.log(`  sized + still: ${ms(bound)} ms`);
        for (const [name] of modes) {
          for (const p of pages) {
            const r = seen.get(`${name} ${p.label}`), w = work(`${name} ${p.label}`);
            const ok = median(w) <= bound && p90(w) <= HALF && share(w, FRAME) >= 0.99;
            console.log(`  ${name.padEnd(18)} ${p.label}: work ${workSaid(w)}; ${ratio(median(w), bound)} sized + still, ` +
                        `${ratio(median(w), median(work('put')))} put; ${met(ok)}`);
            console.log(`  ${''.padEnd(18)} ${p.label}: ${partsSaid(r.keys)}` + (r.missed ? `; ${r.missed} keys brought no picture` : ''));
            if (flag('names')) {
              console.log(`  ${''.padEnd(18)} ${p.label}: ${namesSaid(r.keys)}`);
              const slowest = [...r.keys].sort((x, y) => y.work - x.work).slice(0, 3);
              console.log(`  ${''.padEnd(18)} ${p.label}: the slowest, ${slowest.map(k => `${ms(k.work)} ms: ${namesSaid([k])}`).join('; ')}`);
            }
            targets.push({where, what: name, label: p.label, ok});
          }
        }
      }
      const loaded = [{label: 'nowasm', url: alone}, ...pages.map(p => ({label: p.label, url: `file://${p.file}?seed=1`}))];
      if (parts.includes('first')) {
        const warm = await warmFirst(b, loaded), cold = await coldFirst(screen, loaded);
        const [w0, c0] = [median(warm.times[0]), median(cold.times[0])];
        loaded.forEach((t, i) => {
          const [wm, cm] = [median(warm.times[i]), median(cold.times[i])], ok = wm <= 1.5 * w0 && cm <= 2.5 * c0;
          console.log(`  first picture ${t.label.padEnd(8)} warm ${wm.toFixed(1)} ms` + (i ? ` (${ratio(wm, w0)})` : '') +
                      `, cold ${cm.toFixed(1)} ms` + (i ? ` (${ratio(cm, c0)}); ${met(ok)}` : ''));
          console.log(`  ${''.padEnd(22)} the main thread up to it, warm: ${splitSaid(warm.split[i])}; cold: ${splitSaid(cold.split[i])}`);
          if (flag('names') && cold.split[i]) console.log(`  ${''.padEnd(22)} cold: ${namesSaid([cold.split[i]])}`);
          if (i) targets.push({where, what: 'first picture', label: t.label, ok});
        });
      }
      if (parts.includes('memory')) {
        const base = await memoryAtFirst(b, alone);
        console.log(`  memory nowasm: ${memorySaid(base)}`);
        for (const p of pages) {
          const first = await memoryAtFirst(b, `file://${p.file}?seed=1`);
          const stepped = await memoryStepped(b, `file://${p.file}?seed=1&explain&edges`, [8, 50, 100, 150, steps].filter(n => n <= steps));
          console.log(`  memory ${p.label}: at the first picture ${memorySaid(first)} (${ratio(first.private, base.private)})`);
          for (const [n, m] of Object.entries(stepped)) {
            console.log(`  memory ${p.label}: ?explain&edges after ${n} steps ${memorySaid(m)}, the module's memory ${m.wasm.toFixed(1)} MiB (${ratio(m.private, base.private)})`);
          }
          const grew = stepped[steps] && stepped[50] ? stepped[steps].private / stepped[50].private - 1 : null;
          if (grew !== null) console.log(`  memory ${p.label}: from step 50 to ${steps} ${(100 * grew).toFixed(1)} %`);
          targets.push({where, what: 'memory', label: p.label,
                        ok: first.private <= 1.25 * base.private && stepped[8].private <= 1.5 * base.private && grew !== null && Math.abs(grew) <= 0.05});
        }
      }
    }
  } finally {
    await b.close();
    fs.rmSync(dir, {recursive: true});
  }
  console.log(`\nload ${load()}; targets:`);
  for (const t of targets) console.log(`  ${t.where} ${t.what.padEnd(18)} ${t.label}: ${met(t.ok)}`);
}

main().catch(e => {
  console.error(e.stack);
  process.exit(1);
});
