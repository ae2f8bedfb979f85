// The web page in headless Chromium against the native program: every
// picture of the canvas against --record's, the vertices panel and the
// console against --trace, keys pressed as a keyboard does and the page's
// buttons, the refusals of a bad address, looking back at earlier pictures,
// saving one, drawing a polygon; from file:// and from a local web server.
// Usage: node web_test.js PATH_TO_NATIVE_clipdemo PATH_TO_clipdemo.html
'use strict';
const {spawn, spawnSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {Chromium} = require('./chromium.js');

const [exe, page] = process.argv.slice(2).map(p => path.resolve(p));
const W = 640, H = 480;
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'clipdemo-web-'));
let failures = 0;

function fail(what) {
  console.log(`FAIL: ${what}`);
  failures++;
}

function check(ok, what) {
  if (!ok) fail(what);
  return ok;
}

// The pixels of a PNG of 8-bit samples (palette, RGB or RGBA), as RGB bytes.
function decodePng(file) {
  const data = fs.readFileSync(file);
  let at = 8, width = 0, height = 0, type = 0, palette = null;
  const idat = [];
  while (at < data.length) {
    const length = data.readUInt32BE(at), name = data.toString('latin1', at + 4, at + 8);
    const chunk = data.subarray(at + 8, at + 8 + length);
    if (name === 'IHDR') {
      [width, height, type] = [chunk.readUInt32BE(0), chunk.readUInt32BE(4), chunk[9]];
      if (chunk[8] !== 8 || chunk[12] !== 0) throw new Error(`${file}: not 8-bit samples without interlace`);
    } else if (name === 'PLTE') palette = chunk;
    else if (name === 'IDAT') idat.push(chunk);
    at += 12 + length;
  }
  const channels = {2: 3, 3: 1, 6: 4}[type];
  const raw = zlib.inflateSync(Buffer.concat(idat)), stride = width * channels;
  const rows = Buffer.alloc(stride * height), rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? rows[y * stride + i - channels] : 0, b = y ? rows[(y - 1) * stride + i] : 0;
      const c = i >= channels && y ? rows[(y - 1) * stride + i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predicted = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      rows[y * stride + i] = (line[i] + predicted) & 255;
    }
  }
  for (let i = 0; i < width * height; ++i) {
    const from = type === 3 ? palette.subarray(rows[i] * 3, rows[i] * 3 + 3) : rows.subarray(i * channels, i * channels + 3);
    from.copy(rgb, i * 3);
  }
  return {width, height, rgb};
}

// The native program with these options on the headless display, given
// these keys: its status, standard output and error, and recorded pictures.
function native(args, keys) {
  const dir = fs.mkdtempSync(path.join(tmp, 'native-'));
  const r = spawnSync(exe, ['--display=headless', `--record=${dir}`, ...args],
                      {cwd: path.dirname(exe), input: keys, encoding: 'utf8', timeout: 30000});
  const pictures = fs.readdirSync(dir).sort().map(f => decodePng(path.join(dir, f)));
  return {status: r.status, out: r.stdout, err: r.stderr, pictures};
}

// The canvas's pixels as RGB bytes.
async function canvas(b) {
  const base64 = await b.eval(`(() => {
    const d = document.getElementById('screen').getContext('2d').getImageData(0, 0, ${W}, ${H}).data;
    let s = '';
    for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
    return btoa(s);
  })()`);
  return Buffer.from(base64, 'base64');
}

// Whether the canvas shows the picture; says how it differs when not.
async function shows(b, picture, what) {
  const got = await canvas(b);
  let differing = 0, first = -1;
  for (let i = 0; i < W * H; ++i) {
    if (got[3 * i] !== picture.rgb[3 * i] || got[3 * i + 1] !== picture.rgb[3 * i + 1] || got[3 * i + 2] !== picture.rgb[3 * i + 2]) {
      if (first < 0) first = i;
      differing++;
    }
  }
  return check(differing === 0,
               `${what}: the canvas differs from the native picture in ${differing} pixels, the first at ${first % W},${Math.floor(first / W)}`);
}

// The vertices panel: its lines as --trace writes them, and which is marked.
function panel(b) {
  return b.eval(`(() => {
    const items = [...document.querySelectorAll('#steps li')];
    return {
      lines: items.map(li => li.querySelector('.name').textContent + ':' +
                             [...li.querySelectorAll('.list span')].map(s => ' ' + s.textContent).join('')),
      shown: items.findIndex(li => li.classList.contains('shown')),
    };
  })()`);
}

// Waits for the page's picture n; fails when it does not come or another
// comes after it.
async function picture(b, n, what) {
  if (!await b.until(`clipdemoPage.pictures >= ${n}`)) {
    const got = await b.eval('clipdemoPage.pictures');
    fail(`${what}: the page shows ${got} pictures, never picture ${n}`);
    return false;
  }
  return check(await b.eval('clipdemoPage.pictures') === n, `${what}: more than ${n} pictures`);
}

const state = b => b.eval('({pictures: clipdemoPage.pictures, ended: clipdemoPage.ended, status: document.getElementById("status").textContent})');
const settle = b => b.eval('new Promise(resolve => setTimeout(resolve, 150))');

// What the page logs to its console and throws, from now on.
function listen(b) {
  const heard = {logs: [], exceptions: []};
  b.on((method, params) => {
    if (method === 'Runtime.consoleAPICalled' && params.type === 'log') heard.logs.push(params.args.map(a => a.value).join(' '));
    if (method === 'Runtime.exceptionThrown') heard.exceptions.push(params.exceptionDetails.exception?.description || params.exceptionDetails.text);
  });
  return heard;
}

// The keys for the native program that answer every wait of `cycles` cycles
// with Enter, and the last one with Esc.
const cyclesKeys = cycles => '\r'.repeat(6 * cycles - 1) + '\x1b';

// Follows `cycles` whole cycles of the page at url against the native
// program with args, checking every picture and the panel after it. The
// page's own step (from the table below) answers each wait; Enter by default.
async function follow(b, base, query, args, cycles, steps = {}) {
  const what = query;
  const ref = native(['--trace', ...args], cyclesKeys(cycles));
  const trace = ref.out.trim().split('\n');
  const heard = listen(b);
  await b.open(base + query);
  for (let n = 1; n <= 5 * cycles; ++n) {
    if (!await picture(b, n, `${what}, picture ${n}`)) return;
    await shows(b, ref.pictures[n - 1], `${what}, picture ${n}`);
    const cycleStart = n - (n - 1) % 5;
    const p = await panel(b);
    check(JSON.stringify(p.lines) === JSON.stringify(trace.slice(cycleStart - 1, n)),
          `${what}, picture ${n}: the panel lists\n    ${p.lines.join('\n    ')}\n  not\n    ${trace.slice(cycleStart - 1, n).join('\n    ')}`);
    check(p.shown === n - cycleStart, `${what}, picture ${n}: the panel marks line ${p.shown + 1}, not ${n - cycleStart + 1}`);
    const answer = steps[n] || (b => b.key('Enter'));
    if (await answer(b, ref, n) === 'ended') break;
    if (n % 5 === 0) {
      // Wait 6: the screen stays; Enter begins the next cycle, Esc ends.
      await settle(b);
      check((await state(b)).pictures === n, `${what}: a picture after the last side`);
      await b.key(n === 5 * cycles ? 'Escape' : 'Enter');
    }
  }
  if (!check(await b.until('clipdemoPage.ended !== null'), `${what}: Esc at the last wait does not end the program`)) return;
  const s = await state(b);
  check(s.ended === 0 && /ended/.test(s.status), `${what}: at the end the status is ${s.ended} and the page says "${s.status}"`);
  if (args.includes('--trace')) {
    check(heard.logs.join('\n') === ref.out.replace(/\n$/, ''),
          `${what}: the console has\n${heard.logs.join('\n')}\nnot the native trace\n${ref.out}`);
  } else {
    check(heard.logs.length === 0, `${what}: the console has ${heard.logs.length} lines without ?trace`);
  }
  check(heard.exceptions.length === 0, `${what}: the page threw ${heard.exceptions.join('; ')}`);
}

// Keys that end no wait, then Esc, which at the first wait goes on.
const ignoredKeys = async b => {
  for (const k of ['a', ' ', '7', 'ArrowUp', 'ArrowLeft', 'F1', 'F10', 'Home', 'Delete', 'Backspace', 'Tab']) await b.key(k);
  await settle(b);
  check((await state(b)).pictures === 1, 'a key other than Enter or Esc brought a picture');
  await b.key('Escape');
};

// At picture 3: back twice and forward twice, the program still waiting.
const lookBack = async (b, ref) => {
  await b.clickOn('#back');
  await shows(b, ref.pictures[1], '◀ step from picture 3');
  const p = await panel(b), s = await state(b);
  check(p.shown === 1 && p.lines.length === 3, `◀ step from picture 3: the panel marks line ${p.shown + 1} of ${p.lines.length}`);
  check(s.pictures === 3 && s.ended === null && /still waits/.test(s.status),
        `◀ step from picture 3: ${s.pictures} pictures, status ${s.ended}, the page says "${s.status}"`);
  await b.clickOn('#back');
  await shows(b, ref.pictures[0], '◀ step twice from picture 3');
  check(await b.eval('document.getElementById("back").disabled'), '◀ step at the first picture is not disabled');
  await b.clickOn('#forward');
  await b.clickOn('#forward');
  await shows(b, ref.pictures[2], 'step ▶ back to picture 3');
  check(await b.eval('document.getElementById("forward").disabled'), 'step ▶ at the current picture is not disabled');
  await settle(b);
  check((await state(b)).pictures === 3, 'the step buttons answered the key wait');
  await b.key('Enter');
};

// At picture 1: all the keys of the cycle typed ahead; then the pictures
// that came meanwhile are there to step back through.
const typeAhead = async (b, ref) => {
  for (const k of ['Enter', 'Enter', 'Enter', 'Enter', 'Enter', 'Escape']) await b.key(k);
  if (!check(await b.until('clipdemoPage.ended !== null'), 'keys typed ahead do not end the program')) return;
  check((await state(b)).pictures === 5, `keys typed ahead: ${(await state(b)).pictures} pictures, not 5`);
  for (let n = 5; n >= 1; --n) {
    await shows(b, ref.pictures[n - 1], `keys typed ahead, picture ${n} looked back at`);
    const shown = (await panel(b)).shown;
    check(shown === n - 1, `keys typed ahead, picture ${n} looked back at: the panel marks line ${shown + 1}`);
    if (n > 1) await b.clickOn('#back');
  }
  return 'ended';
};

const clickEnter = b => b.clickOn('#enter');

// Saves the picture shown and compares the file with the native picture.
async function savePicture(b, ref, n, downloads) {
  await b.clickOn('#save');
  const file = path.join(downloads, `clipdemo-${String(n).padStart(4, '0')}.png`);
  const end = Date.now() + 30000;
  while (!fs.existsSync(file) && Date.now() < end) await new Promise(resolve => setTimeout(resolve, 50));
  await new Promise(resolve => setTimeout(resolve, 200)); // the download renamed in place once written
  if (!check(fs.existsSync(file), `Save picture wrote no ${path.basename(file)}: ${fs.readdirSync(downloads)}`)) return;
  const saved = decodePng(file);
  check(saved.width === W && saved.height === H && saved.rgb.equals(ref.pictures[n - 1].rgb),
        `Save picture: ${path.basename(file)} is not picture ${n}`);
}

// Where the screen pixel (x, y) lies in the viewport.
async function pixelPlace(b, x, y) {
  const r = await b.eval(`(() => { const r = document.getElementById('screen').getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()`);
  return [r[0] + (x + 0.5) * r[2] / W, r[1] + (y + 0.5) * r[3] / H];
}

// Draws a polygon on the page, closes it one of two ways, and checks the
// address and the first picture of that polygon against the native one.
async function drawPolygon(b, base, corners, close) {
  const what = `drawing ${corners.join(' ')}, closed by ${close}`;
  await b.open(base + '?seed=5');
  if (!await picture(b, 1, what)) return;
  await b.clickOn('#draw');
  for (const [x, y] of corners) await b.click(...await pixelPlace(b, x, y));
  const shown = await b.eval('document.getElementById("status").textContent');
  check(shown.includes(corners.map(c => c.join(',')).join(' ')), `${what}: the page says "${shown}"`);
  const loaded = new Promise(resolve => b.on(method => method === 'Page.loadEventFired' && resolve()));
  const [x0, y0] = corners[0], [xn, yn] = corners[corners.length - 1];
  if (close === 'the first corner') await b.click(...await pixelPlace(b, x0, y0));
  else await b.click(...await pixelPlace(b, xn, yn), 2);
  await Promise.race([loaded, new Promise(resolve => setTimeout(resolve, 30000))]);
  const search = await b.eval('location.search');
  const want = '?polygon=' + corners.map(c => c.join(',')).join('+');
  check(search === want, `${what}: the address has ${search}, not ${want}`);
  const ref = native([`--polygon=${corners.map(c => c.join(',')).join(' ')}`], '\x1b');
  if (await picture(b, 1, what)) await shows(b, ref.pictures[0], what);
}

// A bad address: the command line's message on the page, nothing drawn.
async function refused(b, base, query, args) {
  const ref = spawnSync(exe, args, {cwd: path.dirname(exe), input: '', encoding: 'utf8'});
  await b.open(base + query);
  if (!check(await b.until('clipdemoPage.ended !== null'), `${query}: the program does not end`)) return;
  const got = await b.eval(`({ended: clipdemoPage.ended, pictures: clipdemoPage.pictures,
    errors: document.getElementById('errors').textContent,
    screen: getComputedStyle(document.getElementById('frame')).display})`);
  check(got.ended === 2 && ref.status === 2, `${query}: status ${got.ended}, the native program's ${ref.status}`);
  check(got.errors === ref.stderr, `${query}: the page says\n  ${got.errors}not the command line's\n  ${ref.stderr}`);
  check(got.pictures === 0 && got.screen === 'none', `${query}: ${got.pictures} pictures, the screen shown as ${got.screen}`);
}

// Many cycles, their keys typed ahead: the console's trace against the
// native program's, number for number, and the last picture.
async function manyCycles(b, base, seed, cycles) {
  const what = `${cycles} cycles from seed ${seed}`;
  const ref = native(['--trace', `--seed=${seed}`], cyclesKeys(cycles));
  const heard = listen(b);
  await b.open(`${base}?seed=${seed}&trace`);
  if (!await picture(b, 1, what)) return;
  for (const c of cyclesKeys(cycles)) await b.key(c === '\r' ? 'Enter' : 'Escape');
  if (!check(await b.until('clipdemoPage.ended !== null'), `${what}: the program does not end`)) return;
  const got = heard.logs, want = ref.out.replace(/\n$/, '').split('\n');
  const first = want.findIndex((line, i) => line !== got[i]);
  check(first < 0 && got.length === want.length,
        `${what}: the console's trace has ${got.length} lines, the native ${want.length}; at line ${first + 1}\n  ${got[first]}\nnot\n  ${want[first]}`);
  await shows(b, ref.pictures[ref.pictures.length - 1], `${what}, the last picture`);
}

// After the end the page starts the program again, on the same address.
async function startAgain(b, base, corners) {
  const what = 'Start again';
  const ref = native([`--polygon=${corners.join(' ')}`], '\x1b');
  await b.open(`${base}?polygon=${corners.join('+')}`);
  if (!await picture(b, 1, what)) return;
  for (const k of ['Enter', 'Enter', 'Enter', 'Enter', 'Enter', 'Escape']) await b.key(k);
  if (!check(await b.until('clipdemoPage.ended !== null'), `${what}: the program does not end`)) return;
  check(await b.eval('document.getElementById("enter").disabled'), `${what}: the Enter button still works after the end`);
  await b.clickOn('#status button');
  if (!await picture(b, 1, `${what}: the first picture again`)) return;
  await shows(b, ref.pictures[0], `${what}: the first picture again`);
  const s = await state(b);
  check(s.ended === null && s.pictures === 1, `${what}: status ${s.ended}, ${s.pictures} pictures`);
  await b.key('Enter');
  if (await picture(b, 2, `${what}: the next picture`)) await shows(b, ref.pictures[1], `${what}: the next picture`);
}

// The screen fitted to windows of several sizes, again at every change of
// size: whole device pixels per pixel, within the window.
async function fitting(b, base) {
  await b.open(base + '?seed=1');
  if (!await picture(b, 1, 'fitting')) return;
  for (const [width, height, scale, device, rendering] of [
    [2000, 1300, 1, 1280, 'pixelated'],   // twice the screen
    [1280, 900, 1, 640, 'pixelated'],     // once, with room to spare
    [1440, 1000, 2, 1920, 'pixelated'],   // small pixels, three to a pixel
    [390, 844, 3, null, 'pixelated'],     // a phone's: the width filled
    [320, 460, 1, null, 'auto'],          // less than the screen: shrunk
  ]) {
    await b.resize(width, height, scale);
    await settle(b);
    const r = await b.eval(`(() => {
      const s = document.getElementById('screen'), r = s.getBoundingClientRect();
      return {left: r.left, right: r.right, bottom: r.bottom, width: r.width, height: r.height,
              rendering: getComputedStyle(s).imageRendering};
    })()`);
    const what = `a window of ${width}x${height} at ${scale} device pixels a pixel`;
    check(r.left >= 0 && r.right <= width && r.bottom <= height && Math.abs(r.width * 3 - r.height * 4) < 1,
          `${what}: the screen lies at ${r.left}..${r.right} x ..${r.bottom}, ${r.width}x${r.height}`);
    if (device) check(Math.abs(r.width * scale - device) < 0.01, `${what}: the screen is ${r.width * scale} device pixels wide, not ${device}`);
    else check(r.width >= width * 0.9, `${what}: the screen is ${r.width} wide, not the window's width`);
    check(r.rendering === rendering, `${what}: the screen is drawn ${r.rendering}, not ${rendering}`);
  }
  await b.resize(1280, 900, 1);
}

// A local web server for the page's directory; resolves to its address.
function serve(dir) {
  const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', dir],
                       {stdio: ['ignore', 'pipe', 'ignore']});
  return new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', d => {
      out += d;
      const m = /port (\d+)/.exec(out);
      if (m) resolve({server, base: `http://127.0.0.1:${m[1]}/${path.basename(page)}`});
    });
    server.on('error', reject);
    server.on('exit', () => reject(new Error(`the web server ended: ${out}`)));
  });
}

async function main() {
  const b = await Chromium.launch();
  const downloads = path.join(tmp, 'downloads');
  fs.mkdirSync(downloads);
  await b.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  const file = 'file://' + page;
  const readme = [[200, 100], [300, 200], [250, 164], [200, 250], [120, 250], [120, 100]];
  try {
    console.log('== seed 42, two cycles: keys, the Enter button, looking back, saving');
    await follow(b, file, '?seed=42&trace', ['--seed=42', '--trace'], 2, {
      1: ignoredKeys,
      2: clickEnter,
      3: lookBack,
      4: async (b, ref, n) => { await savePicture(b, ref, n, downloads); await b.key('Enter'); },
      9: (b) => b.clickOn('#esc'),
    });
    console.log('== polygons of the address');
    await follow(b, file, '?polygon=' + readme.map(c => c.join(',')).join('+'), [`--polygon=${readme.join(' ')}`], 1);
    // Numbers that double precision gets wrong; blanks as %20.
    const fine = '372.840332,166.285156 254.181396,0.000000186133561896895116660744 450,300';
    await follow(b, file, `?trace&polygon=${encodeURIComponent(fine)}`, ['--trace', `--polygon=${fine}`], 1);
    await follow(b, file, '?polygon=10,10+630,10+630,470+10,470', ['--polygon=10,10 630,10 630,470 10,470'], 1, {1: typeAhead});
    // Outside the window: every side leaves nothing.
    await follow(b, file, '?polygon=10,10+100,10+100,100&trace', ['--polygon=10,10 100,10 100,100', '--trace'], 1);
    await manyCycles(b, file, 65500, 60);
    await startAgain(b, file, readme);
    console.log('== a bad address');
    for (const [query, args] of [
      ['?polygon=1,2+3,4', ['--polygon=1,2 3,4']],
      ['?polygon=100,100+700,100+300,300', ['--polygon=100,100 700,100 300,300']],
      ['?polygon=100,100+200,x+300,300', ['--polygon=100,100 200,x 300,300']],
      ['?seed=65536', ['--seed=65536']],
      ['?seed=', ['--seed=']],
      ['?colour=red', ['--colour=red']],
    ]) await refused(b, file, query, args);
    console.log('== drawing a polygon');
    await drawPolygon(b, file, [[150, 100], [500, 130], [420, 400], [180, 380]], 'the first corner');
    await drawPolygon(b, file, [[320, 50], [600, 400], [40, 420]], 'a double-click');
    console.log('== the screen fitted to the window');
    await fitting(b, file);
    console.log('== from a web server');
    let web = null;
    try {
      web = await serve(path.dirname(page));
    } catch (e) {
      console.log(`no local web server (${e.message}): only file:// tested`);
    }
    if (web) {
      try {
        await follow(b, web.base, '?seed=7', ['--seed=7'], 1);
        await refused(b, web.base, '?polygon=1,2+3,4', ['--polygon=1,2 3,4']);
      } finally {
        web.server.kill();
      }
    }
  } finally {
    await b.close();
    fs.rmSync(tmp, {recursive: true, force: true});
  }
  console.log(failures ? `web test: ${failures} failures` : 'web test: all passed');
  process.exit(failures ? 1 : 0);
}

main().catch(e => {
  console.log(`FAIL: ${e.stack}`);
  process.exit(1);
});
