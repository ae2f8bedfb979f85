// Figures of the web page in headless Chromium: its size, raw and gzipped;
// the time from the navigation to the first picture; the time from a key
// to the picture it brings, in each mode (and a line clipper's step by
// step and side by side) and at each screen, beside two
// pages in the same run: a bare page that only scales a 640 x 480 picture
// to the view's size with drawImage, and a still page whose key changes one
// word, which shows how long the browser itself takes from a key to the
// next picture. Reports, asserts nothing.
//
// A key's time runs from its event's time stamp to the end of the page's
// work for it, style and layout included: a message posted at the key is
// taken after the key's task, and again until the step or the picture
// shown has changed; then layout is flushed and the clock read. The browser
// takes the message after the frame that the key's changes bring, so that
// this time holds the wait for that frame too.
//
// The page's work for a key is what its main thread does from the key's
// task to the end of the frame that shows what the key brought, from a
// trace of the presses: the time that one frame's 16.7 ms have room for.
// Usage: node bench/web_bench.js [build-web/clipdemo.html] [presses]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {Chromium} = require('../tests/chromium.js');

const page = path.resolve(process.argv[2] || path.join(__dirname, '..', 'build-web', 'clipdemo.html'));
const presses = Number(process.argv[3] || 100);
const FRAME = 1000 / 60;

const screens = [[1280, 720, 2], [1920, 1080, 2], [1280, 1000, 2], [390, 844, 3]];

// The bare page: a 640 x 480 picture drawn scaled on a canvas that fills
// the window at device pixels, again at each key.
const bare = `<!doctype html><meta charset="utf-8"><style>body{margin:0}canvas{display:block;width:100vw}</style>
<canvas id="view"></canvas><script>
const picture = document.createElement('canvas');
picture.width = 640; picture.height = 480;
const view = document.getElementById('view');
let n = 0;
function draw() {
  const p = picture.getContext('2d');
  p.fillStyle = n % 2 ? '#0000aa' : '#000000';
  p.fillRect(0, 0, 640, 480);
  p.fillStyle = '#ffff55';
  p.fillRect(40 + n % 200, 60, 300, 200);
  const w = Math.round(innerWidth * devicePixelRatio);
  if (view.width !== w) { view.width = w; view.height = Math.round(w * 3 / 4); }
  view.getContext('2d').drawImage(picture, 0, 0, view.width, view.height);
  ++n;
}
draw();
window.clipdemoPage = {pictures: 1, firstPicture: performance.now(), step: () => n};
addEventListener('keydown', () => { draw(); ++clipdemoPage.pictures; });
</script>`;

// The still page: a key changes one word.
const still = `<!doctype html><meta charset="utf-8"><p id="word">0</p><script>
let n = 0;
window.clipdemoPage = {pictures: 1, firstPicture: performance.now(), step: () => n};
addEventListener('keydown', () => { document.getElementById('word').textContent = ++n; ++clipdemoPage.pictures; });
</script>`;

// What the bench puts in a page to time its keys.
const timer = `(() => {
  const look = () => JSON.stringify([clipdemoPage.pictures, clipdemoPage.step()]);
  const t = window.benchTimer = {times: [], delivery: [], pending: false};
  const channel = new MessageChannel();
  let before = null, at = 0, handled = 0;
  channel.port1.onmessage = () => {
    // A key that brings nothing is looked at again less often after a
    // while, so that the trace has room for the keys that bring a picture.
    if (look() === before) return performance.now() - at < 200 ? channel.port2.postMessage(0) : setTimeout(() => channel.port2.postMessage(0), 10);
    document.body.getBoundingClientRect();
    t.times.push(performance.now() - at);
    t.delivery.push(handled - at);
    t.pending = false;
  };
  addEventListener('keydown', e => {
    before = look();
    at = e.timeStamp;
    handled = performance.now();
    t.pending = true;
    channel.port2.postMessage(0);
  }, true);
})()`;

const at = (v, q) => v[Math.min(v.length - 1, Math.floor(q * v.length))];
const median = values => at([...values].sort((a, b) => a - b), 0.5);
const summary = values => {
  const v = [...values].sort((a, b) => a - b), within = v.filter(x => x <= FRAME).length;
  return `median ${at(v, 0.5).toFixed(2)} ms, 90% ${at(v, 0.9).toFixed(2)}, within a frame ${within}/${v.length}`;
};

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
                  includedCategories: ['toplevel', 'devtools.timeline', 'disabled-by-default-devtools.timeline']},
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

// For each key in the trace, in order, the milliseconds its page's main
// thread worked: its tasks from the key's to the end of the next frame's
// commit, which hands the frame on to be shown.
function workOf(events) {
  const main = new Set(events.filter(e => e.name === 'thread_name' && e.args.name === 'CrRendererMain').map(e => `${e.pid}:${e.tid}`));
  const mine = events.filter(e => e.ph === 'X' && main.has(`${e.pid}:${e.tid}`)).sort((a, b) => a.ts - b.ts);
  const tasks = [];
  for (const e of mine) if (e.name === 'RunTask' && (!tasks.length || e.ts >= tasks[tasks.length - 1].ts + tasks[tasks.length - 1].dur)) tasks.push(e);
  const commits = mine.filter(e => e.name === 'Commit');
  return mine.filter(e => e.name === 'EventDispatch' && e.args.data && e.args.data.type === 'keydown').map(k => {
    const task = tasks.find(t => t.ts <= k.ts && k.ts < t.ts + t.dur), commit = task && commits.find(c => c.ts > task.ts + task.dur);
    if (!commit) return null;
    const end = commit.ts + commit.dur;
    return tasks.filter(t => t.ts >= task.ts && t.ts < end).reduce((sum, t) => sum + Math.min(t.dur, end - t.ts), 0) / 1000;
  });
}

// Times `presses` keys in the page open at url: key(b, n) presses the
// n-th; ready is an expression true once the page can take keys. Keys
// that only bring the page back to its start (Home) or into full screen
// (f) are not counted in its work.
async function timeKeys(b, url, ready, key) {
  await b.open(url);
  if (!await b.until(ready)) throw new Error(`${url}: not ready`);
  const first = await b.eval('clipdemoPage.firstPicture');
  await b.eval(timer);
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
  const work = workOf(events).filter((w, i) => w !== null && pressed[i] !== 'Home' && pressed[i] !== 'f');
  return {first, missed, work, times: await b.eval('benchTimer.times'), delivery: await b.eval('benchTimer.delivery')};
}

// Steps on with → and, at the last step, back to the first with Home,
// which is not timed: the timer counts only the keys it saw change.
async function arrow(b) {
  const last = await b.eval('clipdemoPage.state.view.at >= 8');
  if (last) {
    await b.key('Home');
    await b.until('clipdemoPage.state.view.at === 0');
    await b.eval('benchTimer.times.pop()');
  }
  await b.key('ArrowRight');
}

async function main() {
  const bytes = fs.readFileSync(page);
  const gzipped = zlib.gzipSync(bytes, {level: 9}).length;
  console.log(`page ${path.basename(page)}: ${(bytes.length / 1024).toFixed(1)} KiB, gzipped ${(gzipped / 1024).toFixed(1)} KiB`);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'web-bench-'));
  const barePage = path.join(dir, 'bare.html'), stillPage = path.join(dir, 'still.html');
  fs.writeFileSync(barePage, bare);
  fs.writeFileSync(stillPage, still);
  const modes = [
    ['Enter', '?seed=1', 'clipdemoPage.pictures >= 1', b => b.key('Enter')],
    ['→ explain&edges', '?seed=1&explain&edges', 'clipdemoPage.pictures >= 1', arrow],
    ['→ explain', '?seed=1&explain', 'clipdemoPage.pictures >= 1', arrow],
    ['→ Present', '?seed=1&explain&edges', 'clipdemoPage.pictures >= 1', async (b, n) => {
      if (n === 0) {
        await b.key('f');
        await b.until('document.fullscreenElement !== null');
        await b.eval('benchTimer.times.pop()');
      }
      await arrow(b);
    }],
    ['→ lines, steps', '?algorithm=cohen-sutherland&seed=1&explain&edges', 'clipdemoPage.pictures >= 1', arrow],
    ['Enter, ?beside', '?beside&algorithm=cohen-sutherland&seed=1&explain', 'clipdemoPage.state.partner && clipdemoPage.state.partner.run.pictures >= 1',
     b => b.key('Enter')],
  ];
  const b = await Chromium.launch();
  // As in a viewer's browser, no developer tools take the console's lines.
  await b.page('Runtime.disable');
  try {
    for (const [w, h, dpr] of screens) {
      await b.resize(w, h, dpr);
      const enter = b => b.key('Enter');
      const calm = await timeKeys(b, `file://${stillPage}`, 'clipdemoPage.pictures >= 1', enter);
      const anchor = await timeKeys(b, `file://${barePage}`, 'clipdemoPage.pictures >= 1', enter);
      const base = median(anchor.times), baseWork = median(anchor.work);
      console.log(`${w}x${h} x${dpr}: still page: key ${summary(calm.times)}; work ${summary(calm.work)}`);
      console.log(`  bare page: first picture ${anchor.first.toFixed(1)} ms; key ${summary(anchor.times)}; delivery ${median(anchor.delivery).toFixed(2)}; work ${summary(anchor.work)}`);
      for (const [name, query, ready, key] of modes) {
        const r = await timeKeys(b, `file://${page}${query}`, ready, key);
        console.log(`  ${name.padEnd(16)} key ${summary(r.times)}, ${(median(r.times) / base).toFixed(2)}x the bare page` +
                    (name === 'Enter' ? `; first picture ${r.first.toFixed(1)} ms, ${(r.first / anchor.first).toFixed(2)}x` : ''));
        console.log(`  ${''.padEnd(16)} work ${summary(r.work)}, ${(median(r.work) / baseWork).toFixed(2)}x the bare page`);
      }
    }
  } finally {
    await b.close();
    fs.rmSync(dir, {recursive: true});
  }
}

main().catch(e => {
  console.error(e.stack);
  process.exit(1);
});
