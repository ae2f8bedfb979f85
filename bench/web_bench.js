// Figures of the web page in headless Chromium: its size, raw and gzipped;
// the time from the navigation to the first picture; the time from a key
// to the picture it brings, in each mode and at each screen, beside a bare
// page in the same run that only scales a 640 x 480 picture to the view's
// size with drawImage. Reports, asserts nothing.
//
// A key's time runs from its event's time stamp to the end of the page's
// work for it, style and layout included: a message posted at the key is
// taken after the key's task, and again until the step or the picture
// shown has changed; then layout is flushed and the clock read.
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

// What the bench puts in a page to time its keys.
const timer = `(() => {
  const look = () => JSON.stringify([clipdemoPage.pictures, clipdemoPage.step()]);
  const t = window.benchTimer = {times: [], delivery: [], pending: false};
  const channel = new MessageChannel();
  let before = null, at = 0, handled = 0;
  channel.port1.onmessage = () => {
    if (look() === before) return channel.port2.postMessage(0);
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

// Times `presses` keys in the page open at url: key(b, n) presses the
// n-th; ready is an expression true once the page can take keys.
async function timeKeys(b, url, ready, key) {
  await b.open(url);
  if (!await b.until(ready)) throw new Error(`${url}: not ready`);
  const first = await b.eval('clipdemoPage.firstPicture');
  await b.eval(timer);
  let missed = 0;
  for (let n = 0; n < presses; ++n) {
    await key(b, n);
    // At the cycle's last wait Enter starts the next cycle, which shows
    // its first picture only at the key after: such a key is not timed.
    if (!await b.until('!benchTimer.pending', 2000)) ++missed;
  }
  return {first, missed, times: await b.eval('benchTimer.times'), delivery: await b.eval('benchTimer.delivery')};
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
  const barePage = path.join(dir, 'bare.html');
  fs.writeFileSync(barePage, bare);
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
  ];
  const b = await Chromium.launch();
  // As in a viewer's browser, no developer tools take the console's lines.
  await b.page('Runtime.disable');
  try {
    for (const [w, h, dpr] of screens) {
      await b.resize(w, h, dpr);
      const anchor = await timeKeys(b, `file://${barePage}`, 'clipdemoPage.pictures >= 1', b => b.key('Enter'));
      const base = median(anchor.times);
      console.log(`${w}x${h} x${dpr}: bare page: first picture ${anchor.first.toFixed(1)} ms; key ${summary(anchor.times)}; delivery ${median(anchor.delivery).toFixed(2)}`);
      for (const [name, query, ready, key] of modes) {
        const r = await timeKeys(b, `file://${page}${query}`, ready, key);
        console.log(`  ${name.padEnd(16)} ${summary(r.times)}, ${(median(r.times) / base).toFixed(2)}x the bare page` +
                    (name === 'Enter' ? `; first picture ${r.first.toFixed(1)} ms, ${(r.first / anchor.first).toFixed(2)}x` : ''));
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
