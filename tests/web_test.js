// The web page in headless Chromium against the native program: every
// picture of the canvas against --record's, the vertices panel and the
// console against --trace, keys pressed as a keyboard does and the page's
// buttons, the refusals of a bad address, looking back at earlier pictures,
// playing, saving one, drawing a polygon by mouse, touch and keys, dragging
// corners, the screen's size and sharpness, the explaining modes against
// --explain and their check boxes, predicting against --explain's decisions
// with its score kept, the concave lesson's bridges, true pieces, cases and
// challenge, the handout printed; from file:// and from a local web server.
// Usage: node web_test.js PATH_TO_NATIVE_clipdemo PATH_TO_clipdemo.html
'use strict';
const {AsyncLocalStorage} = require('async_hooks');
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

// The sections run side by side, each in a browser of its own; what one
// says is named by its section.
const section = new AsyncLocalStorage();

function say(line) {
  const name = section.getStore();
  console.log(name ? `[${name}] ${line}` : line);
}

function fail(what) {
  say(`FAIL: ${what}`);
  failures++;
}

function check(ok, what) {
  if (!ok) fail(what);
  return ok;
}

// The pixels of a PNG of 8-bit samples (palette, RGB or RGBA) or of 4-bit
// palette indices, as RGB bytes.
function decodePng(file) {
  const data = fs.readFileSync(file);
  let at = 8, width = 0, height = 0, type = 0, bits = 8, palette = null;
  const idat = [];
  while (at < data.length) {
    const length = data.readUInt32BE(at), name = data.toString('latin1', at + 4, at + 8);
    const chunk = data.subarray(at + 8, at + 8 + length);
    if (name === 'IHDR') {
      [width, height, bits, type] = [chunk.readUInt32BE(0), chunk.readUInt32BE(4), chunk[8], chunk[9]];
      if (!(bits === 8 || (bits === 4 && type === 3)) || chunk[12] !== 0)
        throw new Error(`${file}: not 8-bit samples or 4-bit indices without interlace`);
    } else if (name === 'PLTE') palette = chunk;
    else if (name === 'IDAT') idat.push(chunk);
    at += 12 + length;
  }
  // The filters work on bytes: a pixel's, or one of two 4-bit pixels.
  const channels = bits === 4 ? 1 : {2: 3, 3: 1, 6: 4}[type];
  const raw = zlib.inflateSync(Buffer.concat(idat)), stride = bits === 4 ? (width + 1) >> 1 : width * channels;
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
    const x = i % width, y = Math.floor(i / width);
    const index = bits === 4 ? rows[y * stride + (x >> 1)] >> (x & 1 ? 0 : 4) & 15 : rows[i];
    const from = type === 3 ? palette.subarray(index * 3, index * 3 + 3) : rows.subarray(i * channels, i * channels + 3);
    from.copy(rgb, i * 3);
  }
  return {width, height, rgb};
}

// The pictures of a GIF in its global colours, as RGB bytes each, with
// their delays and size (640x480, or taller with a caption below): the
// first frame is the whole picture, each later one a rectangle drawn over
// the picture before but for its transparent pixels.
function decodeGif(data) {
  const flags = data[10], table = data.subarray(13, 13 + 3 * (2 << (flags & 7)));
  const W = data.readUInt16LE(6), H = data.readUInt16LE(8);
  let at = 13 + table.length, delay = 0, transparent = -1;
  const frames = [], screen = new Uint8Array(W * H);
  while (at < data.length && data[at] !== 0x3B) {
    if (data[at] === 0x21) {
      if (data[at + 1] === 0xF9) {
        if ((data[at + 3] >> 2 & 7) !== 1) throw new Error('a frame that is not kept to be drawn over');
        delay = data.readUInt16LE(at + 4);
        transparent = data[at + 3] & 1 ? data[at + 6] : -1;
      }
      at += 2;
      while (data[at]) at += data[at] + 1;
      at++;
      continue;
    }
    const [left, top, width, height] = [1, 3, 5, 7].map(o => data.readUInt16LE(at + o));
    if (left + width > W || top + height > H || (!frames.length && (width !== W || height !== H)) || data[at + 9] & 0xC0)
      throw new Error('a frame outside the picture, or the first not all of it, or in colours of its own');
    const minimum = data[at + 10];
    at += 11;
    const chunks = [];
    while (data[at]) {
      chunks.push(data.subarray(at + 1, at + 1 + data[at]));
      at += data[at] + 1;
    }
    at++;
    const bits = Buffer.concat(chunks), indices = [];
    const clear = 1 << minimum;
    let size = minimum + 1, dict = [], previous = null, bit = 0;
    const reset = () => {
      dict = [];
      for (let i = 0; i < clear; ++i) dict.push([i]);
      dict.push(null, null);
      size = minimum + 1;
      previous = null;
    };
    reset();
    for (;;) {
      let code = 0;
      for (let i = 0; i < size; ++i, ++bit) code |= ((bits[bit >> 3] >> (bit & 7)) & 1) << i;
      if (code === clear) { reset(); continue; }
      if (code === clear + 1) break;
      const entry = code < dict.length ? dict[code] : [...previous, previous[0]];
      indices.push(...entry);
      if (previous) dict.push([...previous, entry[0]]);
      previous = entry;
      if (dict.length === 1 << size && size < 12) size++;
    }
    if (indices.length !== width * height) throw new Error('a frame of the wrong number of pixels');
    for (let i = 0; i < width * height; ++i)
      if (indices[i] !== transparent) screen[(top + Math.floor(i / width)) * W + left + i % width] = indices[i];
    const rgb = Buffer.alloc(W * H * 3);
    for (let i = 0; i < W * H; ++i) table.copy(rgb, 3 * i, 3 * screen[i], 3 * screen[i] + 3);
    frames.push({rgb, delay, width: W, height: H, table});
  }
  return frames;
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

// The pixels of the picture shown as RGB bytes; with ?beside, the
// partner's (besideImage).
async function pixelsShown(b, image = 'image') {
  const base64 = await b.eval(`(() => {
    const d = clipdemoPage.${image}().data;
    let s = '';
    for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
    return btoa(s);
  })()`);
  return Buffer.from(base64, 'base64');
}

// Whether the page shows the picture; says how it differs when not.
async function shows(b, picture, what, image = 'image') {
  const got = await pixelsShown(b, image);
  let differing = 0, first = -1;
  for (let i = 0; i < W * H; ++i) {
    if (got[3 * i] !== picture.rgb[3 * i] || got[3 * i + 1] !== picture.rgb[3 * i + 1] || got[3 * i + 2] !== picture.rgb[3 * i + 2]) {
      if (first < 0) first = i;
      differing++;
    }
  }
  return check(differing === 0,
               `${what}: the picture shown differs from the native one in ${differing} pixels, the first at ${first % W},${Math.floor(first / W)}`);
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
  if (!await b.until(`window.clipdemoPage && clipdemoPage.pictures >= ${n}`)) {
    const got = await b.eval('clipdemoPage.pictures');
    fail(`${what}: the page shows ${got} pictures, never picture ${n}`);
    return false;
  }
  return check(await b.eval('clipdemoPage.pictures') === n, `${what}: more than ${n} pictures`);
}

// The window at another size, once the page has taken it.
async function resize(b, width, height, scale = 1) {
  await b.resize(width, height, scale);
  await b.until(`innerWidth === ${width} && innerHeight === ${height}`);
  await b.eval('new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve)))');
}

const state = b => b.eval('({pictures: clipdemoPage.pictures, ended: clipdemoPage.ended, status: document.getElementById("status").textContent})');
const settle = b => b.eval('new Promise(resolve => setTimeout(resolve, 150))');

// What the page logs to its console and throws, from now on.
function listen(b) {
  const heard = {logs: [], exceptions: []};
  b.on((method, params) => {
    // The page logs the lines a key brings in one message.
    if (method === 'Runtime.consoleAPICalled' && params.type === 'log') heard.logs.push(...params.args.map(a => a.value).join(' ').split('\n'));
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
  for (const k of ['a', '7', 'ArrowUp', 'ArrowLeft', 'F1', 'F10', 'Home', 'Delete', 'Backspace', 'Tab']) await b.key(k);
  await settle(b);
  check((await state(b)).pictures === 1, 'a key other than Enter or Esc brought a picture');
  await b.key('Escape');
};

// At picture 3: back twice and forward twice, the program still waiting.
const lookBack = async (b, ref) => {
  await b.clickOn('#back');
  await shows(b, ref.pictures[1], '◀ step from picture 3');
  const p = await panel(b), s = await state(b);
  check(p.shown === 1 && p.lines.length === 2, `◀ step from picture 3: the panel marks line ${p.shown + 1} of ${p.lines.length}, none of what is to come`);
  check(s.pictures === 3 && s.ended === null && s.status === 'Picture 2 of 5',
        `◀ step from picture 3: ${s.pictures} pictures, status ${s.ended}, the page says "${s.status}"`);
  await b.clickOn('#back');
  await shows(b, ref.pictures[0], '◀ step twice from picture 3');
  check(await b.eval('document.getElementById("back").disabled'), '◀ step at the first picture is not disabled');
  await b.clickOn('#forward');
  await b.clickOn('#forward');
  await shows(b, ref.pictures[2], 'step ▶ back to picture 3');
  await settle(b);
  check((await state(b)).pictures === 3, 'the step buttons answered the key wait before the program\'s own picture');
  // At the program's own picture, step ▶ answers it as Enter does.
  await b.clickOn('#forward');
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

// Whether the browser has written the download `file`, within 30 seconds.
async function downloaded(file) {
  const end = Date.now() + 30000;
  while (!fs.existsSync(file) && Date.now() < end) await new Promise(resolve => setTimeout(resolve, 50));
  await new Promise(resolve => setTimeout(resolve, 200)); // the download renamed in place once written
  return fs.existsSync(file);
}

// Saves the picture shown and compares the file with the native picture.
async function savePicture(b, ref, n, downloads) {
  await b.clickOn('#save');
  const file = path.join(downloads, `clipdemo-${String(n).padStart(4, '0')}.png`);
  if (!check(await downloaded(file), `Save picture wrote no ${path.basename(file)}: ${fs.readdirSync(downloads)}`)) return;
  const saved = decodePng(file);
  check(saved.width === W && saved.height === H && saved.rgb.equals(ref.pictures[n - 1].rgb),
        `Save picture: ${path.basename(file)} is not picture ${n}`);
}

// Where the screen pixel (x, y) lies in the viewport.
async function pixelPlace(b, x, y) {
  const r = await b.eval(`(() => { const r = document.getElementById('view').getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()`);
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
  const want = '?seed=5&polygon=' + corners.map(c => c.join(',')).join('+');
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
    screen: getComputedStyle(document.getElementById('stage')).display,
    status: document.getElementById('status').textContent})`);
  check(got.ended === 2 && ref.status === 2, `${query}: status ${got.ended}, the native program's ${ref.status}`);
  check(got.errors === ref.stderr, `${query}: the page says\n  ${got.errors}not the command line's\n  ${ref.stderr}`);
  check(got.pictures === 0 && got.screen === 'none', `${query}: ${got.pictures} pictures, the screen shown as ${got.screen}`);
  check(/Mend it/.test(got.status) && /\?help/.test(await b.eval('document.getElementById("status").innerHTML')),
        `${query}: the page does not say how to mend the address: "${got.status}"`);
}

// The algorithms the page shows.
const SHOWN = ['sutherland-hodgman', 'cohen-sutherland', 'liang-barsky', 'weiler-atherton'];

// ?algorithm= reaches the program as --algorithm: Sutherland–Hodgman's
// pictures and words as without it; an algorithm the program clips by and
// the page has no module for (where the program has one), said once, with
// nothing shown nor thrown.
async function algorithmChosen(b, base) {
  const heard = listen(b);
  await b.open(base + '?algorithm=sutherland-hodgman&seed=3&explain');
  if (!check(await b.until('clipdemoPage.pictures > 0'), '?algorithm=sutherland-hodgman: no picture')) return;
  const ref = native(['--seed=3'], cyclesKeys(1));
  await shows(b, ref.pictures[0], '?algorithm=sutherland-hodgman');
  await b.key('Enter');
  await b.until('clipdemoPage.pictures >= 2');
  check(/^Picture 2 of 5\. Top side, y = 164: kept /.test(await text(b, 'caption')), `?algorithm=sutherland-hodgman: "${await text(b, 'caption')}"`);
  const lister = spawnSync(exe, ['--algorithm=list'], {encoding: 'utf8'}).stdout.split('\n').map(l => l.split(' ')[0]);
  const other = lister.find(name => name && !SHOWN.includes(name));
  if (other) {
    await b.open(base + `?algorithm=${other}&seed=3`);
    await b.until('clipdemoPage.state.run.wait');
    const got = await b.eval(`({pictures: clipdemoPage.pictures, errors: document.getElementById('errors').textContent,
      output: document.getElementById('output').textContent})`);
    check(got.pictures === 0 && got.errors === `This page cannot show the algorithm "${other}", which the program clips by: its pictures are not shown.\n` &&
          !got.output, `?algorithm=${other}: ${JSON.stringify(got)}`);
  }
  check(heard.exceptions.length === 0, `?algorithm=: the page threw ${heard.exceptions.join('; ')}`);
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
// size: as large as the room allows, in proportion, drawn at the device's
// own pixels, the page no wider than the window.
async function fitting(b, base) {
  await b.open(base + '?seed=1');
  if (!await picture(b, 1, 'fitting')) return;
  for (const [width, height, scale, least] of [
    [1280, 720, 1, 780],    // a projector's
    [1920, 1080, 1, 1200],
    [640, 360, 2, 320],     // 1280x720 at a zoom of 200 %: larger than 490 device pixels
    [390, 844, 3, 366],     // phones: the width filled
    [375, 667, 2, 351],
    [320, 568, 2, 296],
  ]) {
    await resize(b, width, height, scale);
    const r = await b.eval(`(() => {
      const v = document.getElementById('view'), r = v.getBoundingClientRect();
      const small = [...document.querySelectorAll('button:not([hidden]), select')].filter(e => e.offsetParent)
        .map(e => e.getBoundingClientRect()).filter(r => r.height < 44 || r.width < 44).length;
      const menu = document.getElementById('cases-menu');
      menu.open = true;
      const cases = document.getElementById('cases'), m = cases.getBoundingClientRect();
      menu.open = false;
      return {left: r.left, right: r.right, bottom: r.bottom, width: r.width, height: r.height,
              menu: {left: m.left, right: m.right, entries: cases.children.length},
              backing: [v.width, v.height], scrollWidth: document.documentElement.scrollWidth, small,
              text: parseFloat(getComputedStyle(document.getElementById('caption')).fontSize)};
    })()`);
    const what = `a window of ${width}x${height} at ${scale} device pixels a pixel`;
    check(r.left >= 0 && r.right <= width && r.scrollWidth <= width && Math.abs(r.width * 3 - r.height * 4) <= 4 / scale,
          `${what}: the screen lies at ${r.left}..${r.right}, ${r.width}x${r.height}, the page ${r.scrollWidth} wide`);
    check(r.width >= least, `${what}: the screen is ${r.width} wide, less than ${least}`);
    check(r.backing[0] === Math.round(r.width * scale) && r.backing[1] === Math.round(r.height * scale),
          `${what}: the screen's canvas has ${r.backing} pixels for ${r.width * scale}x${r.height * scale} device pixels`);
    check(r.small === 0, `${what}: ${r.small} controls smaller than 44 pixels`);
    check(r.menu.entries > 0 && r.menu.left >= 0 && r.menu.right <= width,
          `${what}: the cases menu, ${r.menu.entries} entries, lies at ${r.menu.left}..${r.menu.right}`);
    if (width >= 1280) check(r.text >= 16, `${what}: the caption's text is ${r.text} pixels high`);
  }
  // The scaling of the window display: at twice the size each pixel a
  // square of four, below the screen's size only its colours.
  const ref = native(['--seed=1'], '\x1b');
  const scaled = await b.eval(`(() => {
    const two = clipdemoPage.scale(clipdemoPage.shown(), 1280, 960).data;
    let s = '';
    for (let i = 0; i < two.length; i += 4) s += String.fromCharCode(two[i], two[i + 1], two[i + 2]);
    return btoa(s);
  })()`);
  const two = Buffer.from(scaled, 'base64'), one = ref.pictures[0].rgb;
  let differing = 0;
  for (let y = 0; y < 960; ++y) {
    for (let x = 0; x < 1280; ++x) {
      const o = 3 * (y * 1280 + x), i = 3 * ((y >> 1) * W + (x >> 1));
      if (two[o] !== one[i] || two[o + 1] !== one[i + 1] || two[o + 2] !== one[i + 2]) differing++;
    }
  }
  check(differing === 0, `the screen at twice its size differs from the picture's pixels doubled in ${differing} pixels`);
  await resize(b, 1280, 900);
}

const text = (b, id) => b.eval(`document.getElementById(${JSON.stringify(id)}).textContent`);
const attribute = (b, id, name) => b.eval(`document.getElementById(${JSON.stringify(id)}).getAttribute(${JSON.stringify(name)})`);
const setSpeed = (b, value) => b.eval(`(() => { const s = document.getElementById('speed'); s.value = '${value}'; s.dispatchEvent(new Event('change')); })()`);

// The page's own keys, its labels for the program's, the focus, scrolling,
// what a screen reader is told, and Play.
async function keysAndFocus(b, base) {
  const what = 'keys';
  const ref = native(['--seed=42'], cyclesKeys(2));
  await b.open(base + '?seed=42');
  if (!await picture(b, 1, what)) return;
  // Keys the program ignores keep their meaning: the narrow page scrolls.
  await resize(b, 390, 844);
  const before = await state(b);
  for (const key of ['ArrowDown', 'ArrowDown', 'ArrowDown']) await b.key(key);
  await b.eval('new Promise(resolve => setTimeout(resolve, 800))'); // scrolling is smooth
  check(await b.eval('scrollY') > 0, `${what}: ArrowDown does not scroll the page: ${await b.eval('[scrollY, document.documentElement.scrollHeight, innerHeight, document.activeElement.id]')}`);
  check((await state(b)).pictures === before.pictures, `${what}: ArrowDown answered the program`);
  await resize(b, 1280, 900);
  check(await attribute(b, 'view', 'role') === 'img' && /Picture 1 of 5/.test(await attribute(b, 'view', 'aria-label')),
        `${what}: the screen's role and label: ${await attribute(b, 'view', 'role')}, "${await attribute(b, 'view', 'aria-label')}"`);
  check(await attribute(b, 'caption', 'aria-live') === 'polite', `${what}: the caption is no live region`);
  const regions = await b.eval('document.querySelectorAll("[aria-live], [role=status], [role=alert], [role=log]").length');
  check(regions === 1, `${what}: ${regions} live regions`);
  check(await text(b, 'enter') === 'Next (Enter)' && await text(b, 'esc') === 'Go on (Esc)',
        `${what}: the buttons say "${await text(b, 'enter')}" and "${await text(b, 'esc')}"`);
  for (let n = 2; n <= 3; ++n) {
    await b.key('Enter');
    await picture(b, n, `${what}: Enter`);
  }
  check(/Picture 3 of 5, after the right side: Cutting by next side of window/.test(await text(b, 'caption')),
        `${what}: picture 3 is announced as "${await text(b, 'caption')}"`);
  for (const [key, n] of [['ArrowLeft', 2], ['ArrowLeft', 1], ['ArrowLeft', 1], ['ArrowRight', 2], ['ArrowRight', 3], ['Home', 1], ['ArrowRight', 2], ['ArrowRight', 3]]) {
    await b.key(key);
    await shows(b, ref.pictures[n - 1], `${what}: ${key} to picture ${n}`);
  }
  check((await state(b)).pictures === 3, `${what}: stepping answered the program`);
  await b.key('ArrowRight');
  if (await picture(b, 4, `${what}: ArrowRight at the program's picture`)) await shows(b, ref.pictures[3], `${what}: ArrowRight at the program's picture`);
  // A focused button that disables itself hands the focus on.
  await b.eval('document.getElementById("back").focus()');
  for (let n = 0; n < 3; ++n) await b.key('Enter');
  const focused = await b.eval('document.activeElement.id || document.activeElement.tagName');
  check(focused !== 'BODY' && await b.eval('!document.activeElement.disabled'), `${what}: the focus fell to ${focused}`);
  await shows(b, ref.pictures[0], `${what}: Enter on ◀ step`);
  for (let n = 0; n < 3; ++n) await b.key('ArrowRight');
  await b.eval('document.getElementById("view").focus()'); // a focused button would take the space bar
  // Play, fast: on to the end of the cycle, where it stops and Esc quits.
  await setSpeed(b, 4);
  await b.key(' ');
  check(await attribute(b, 'play', 'aria-pressed') === 'true', `${what}: Space does not play`);
  await picture(b, 5, `${what}: playing`);
  await b.eval('new Promise(resolve => setTimeout(resolve, 800))');
  check((await state(b)).pictures === 5 && await attribute(b, 'play', 'aria-pressed') === 'false',
        `${what}: Play does not stop at the end of the cycle`);
  check(await text(b, 'esc') === 'Go on (Esc)', `${what}: at picture 5 the Esc button says "${await text(b, 'esc')}"`);
  await b.key('Enter'); // the last wait, with the same picture
  await settle(b);
  check(await text(b, 'esc') === 'Quit (Esc)' && /Quit \(Esc\) ends the program/.test(await text(b, 'caption')),
        `${what}: at the last wait the page says "${await text(b, 'esc')}", "${await text(b, 'caption')}"`);
  // Started at the end, it goes into the next cycle.
  await b.key(' ');
  check(await b.until('clipdemoPage.pictures >= 6'), `${what}: Play at the end does not go into the next cycle`);
  await b.key(' ');
  await settle(b);
  const played = (await state(b)).pictures;
  await shows(b, ref.pictures[played - 1], `${what}: paused at picture ${played}`);
  await setSpeed(b, 1);
  // The Draw toggle says whether it is pressed.
  await b.clickOn('#draw');
  const pressed = await attribute(b, 'draw', 'aria-pressed');
  await b.clickOn('#draw');
  check(pressed === 'true' && await attribute(b, 'draw', 'aria-pressed') === 'false', `${what}: the Draw toggle's aria-pressed`);
}

// Drawing by touch with Undo and Done, on a phone's page in a browser of
// its own (in the tab the other sections drove, touches went unanswered),
// and by the keys.
async function drawingByTouchAndKeys(base) {
  const b = await Chromium.launch({width: 390, height: 844, scale: 2});
  try {
    await drawingOnPhone(b, base);
  } finally {
    await b.close();
  }
}

async function drawingOnPhone(b, base) {
  let what = 'drawing by touch';
  await b.open(base + '?seed=5&trace');
  if (!await picture(b, 1, what)) return;
  await b.clickOn('#draw');
  for (const [x, y] of [[100, 100], [500, 120], [333, 333], [450, 420]]) await b.touch(...await pixelPlace(b, x, y));
  await b.clickOn('#undo');
  const said = await text(b, 'status');
  check(said.includes('(100,100 500,120 333,333)'), `${what}: after Undo the page says "${said}"`);
  let loaded = new Promise(resolve => b.on(method => method === 'Page.loadEventFired' && resolve()));
  await b.clickOn('#done');
  await Promise.race([loaded, new Promise(resolve => setTimeout(resolve, 30000))]);
  check(await b.eval('location.search') === '?seed=5&trace&polygon=100,100+500,120+333,333', `${what}: the address is ${await b.eval('location.search')}`);
  // The back button goes back to the polygon before.
  loaded = new Promise(resolve => b.on(method => method === 'Page.loadEventFired' && resolve()));
  await b.eval('history.back()');
  await Promise.race([loaded, new Promise(resolve => setTimeout(resolve, 30000))]);
  check(await b.eval('location.search') === '?seed=5&trace', `${what}: back to ${await b.eval('location.search')}`);
  const ref5 = native(['--seed=5'], '\x1b');
  if (await picture(b, 1, `${what}: back`)) await shows(b, ref5.pictures[0], `${what}: back`);

  what = 'drawing by the keys';
  await b.clickOn('#draw');
  // The cross-hair starts in the middle, at 320,240.
  const moves = [['ArrowLeft', 8, 10], ['ArrowUp', 8, 10], ['Enter'], ['ArrowRight', 8, 25], ['Enter'], ['ArrowDown', 8, 15], ['ArrowRight', 0, 3],
                 ['Enter'], ['Enter'], ['Backspace'], ['ArrowLeft', 0, 1], ['Enter']];
  for (const [key, modifiers = 0, times = 1] of moves) for (let i = 0; i < times; ++i) await b.key(key, modifiers);
  const placed = await text(b, 'status');
  check(placed.includes('(220,140 470,140 472,290)'), `${what}: the page says "${placed}"`);
  loaded = new Promise(resolve => b.on(method => method === 'Page.loadEventFired' && resolve()));
  for (const [key, modifiers, times] of [['ArrowLeft', 8, 25], ['ArrowLeft', 0, 2], ['ArrowUp', 8, 15]]) for (let i = 0; i < times; ++i) await b.key(key, modifiers);
  await b.key('Enter'); // on the first corner: closed
  await Promise.race([loaded, new Promise(resolve => setTimeout(resolve, 30000))]);
  const search = await b.eval('location.search');
  check(search === '?seed=5&trace&polygon=220,140+470,140+472,290', `${what}: the address is ${search}`);
  const ref = native(['--polygon=220,140 470,140 472,290'], '\x1b');
  if (await picture(b, 1, what)) await shows(b, ref.pictures[0], what);
}

// A corner of the polygon and of the window dragged: the address follows.
async function dragging(b, base) {
  const what = 'dragging a corner';
  await b.open(base + '?seed=9&polygon=150,100+500,130+420,400');
  if (!await picture(b, 1, what)) return;
  let loaded = new Promise(resolve => b.on(method => method === 'Page.loadEventFired' && resolve()));
  await b.drag(...await pixelPlace(b, 500, 130), ...await pixelPlace(b, 560, 90));
  await Promise.race([loaded, new Promise(resolve => setTimeout(resolve, 30000))]);
  let search = await b.eval('location.search');
  check(search === '?seed=9&polygon=150,100+560,90+420,400', `${what}: the address is ${search}`);
  const ref = native(['--polygon=150,100 560,90 420,400'], '\x1b');
  if (await picture(b, 1, what)) await shows(b, ref.pictures[0], what);
  loaded = new Promise(resolve => b.on(method => method === 'Page.loadEventFired' && resolve()));
  await b.drag(...await pixelPlace(b, 419, 314), ...await pixelPlace(b, 470, 350));
  await Promise.race([loaded, new Promise(resolve => setTimeout(resolve, 30000))]);
  search = await b.eval('location.search');
  check(search === '?seed=9&polygon=150,100+560,90+420,400&window=219,164,470,350', `dragging the window's corner: the address is ${search}`);
  const win = native(['--polygon=150,100 560,90 420,400', '--window=219,164,470,350'], '\r\r\r\r\r\x1b');
  for (let n = 1; n <= 5; ++n) {
    if (!await picture(b, n, `?window=, picture ${n}`)) break;
    await shows(b, win.pictures[n - 1], `?window=, picture ${n}`);
    await b.key('Enter');
  }
}

// ?step=N opens at picture N; Copy link gives the address of the one shown.
async function linkToStep(b, base) {
  const what = '?step=4';
  const ref = native(['--seed=11'], cyclesKeys(1));
  await b.open(base + '?seed=11&step=4');
  if (!await picture(b, 4, what)) return;
  await shows(b, ref.pictures[3], what);
  await b.key('ArrowLeft');
  await b.clickOn('#copy');
  await b.until('/step=/.test(document.getElementById("status").textContent)', 5000);
  const said = await text(b, 'status');
  check(/\?seed=11&step=3$/.test(said.trim()), `Copy link at picture 3: the page says "${said}"`);
}

// The reasons at each edge, the clicker's keys, the live region, the
// address that keeps the step, the seed and the edge, Present, the phone.
const status = b => text(b, 'status');
const caption = b => text(b, 'caption');

// PageDown until the status line says `where`, at most `most` times.
async function pageDownTo(b, where, most = 80) {
  for (let i = 0; i < most; ++i) {
    if (await status(b) === where) return true;
    const was = await caption(b);
    await b.key('PageDown');
    await b.until(`document.getElementById('caption').textContent !== ${JSON.stringify(was)}`, 10000);
  }
  return await status(b) === where;
}

// The orange of the overlay's edge and its extended line somewhere on the
// segment from a to b, in screen pixels.
const orangeOn = (b, [ax, ay], [bx, by]) => b.eval(`(() => {
  const o = document.getElementById('overlay'), k = o.width / 640, d = o.getContext('2d');
  for (let t = 0.2; t <= 0.8; t += 0.05) {
    const [r, g, bl, a] = d.getImageData(Math.round((${ax} + (${bx} - ${ax}) * t) * k), Math.round((${ay} + (${by} - ${ay}) * t) * k), 1, 1).data;
    if (a > 200 && r > 200 && g > 100 && g < 170 && bl < 60) return true;
  }
  return false;
})()`);

async function reasonsAtEdges(b, base) {
  let what = 'seed 37235, bottom edge 5';
  await b.open(`${base}?seed=37235&explain&edges`);
  if (!await picture(b, 1, what)) return;
  check(await pageDownTo(b, 'Bottom side, edge 5 of 10'), `${what}: PageDown never came to it: "${await status(b)}"`);
  let said = await caption(b);
  check(said.includes('S.y = 313.597229 rounds to 314, on the side line, so the crossing case applies') &&
        said.includes('P comes with the next edge, as its S') && said.includes('extended beyond S, 29 px outside the window'),
        `${what}: the caption says "${said}"`);
  check(await orangeOn(b, [419, 313.6], [448, 314]), `${what}: no extended line from S to the crossing point`);
  // The address follows within the page's spacing of its writes.
  await b.until('/[?&]seed=37235&explain&edges&step=3&edge=5$/.test(location.search)', 2000);
  check(/[?&]seed=37235&explain&edges&step=3&edge=5$/.test(await b.eval('location.search')), `${what}: the address is ${await b.eval('location.search')}`);
  // The live region speaks each step once, and PageUp steps back.
  await b.eval(`window.spoken = []; new MutationObserver(records => records.forEach(r => spoken.push((r.target.closest ? r.target : r.target.parentElement).id)))
    .observe(document.body, {subtree: true, childList: true, characterData: true})`);
  await b.key('PageUp');
  await settle(b);
  const spoken = await b.eval('spoken.filter(id => document.getElementById(id) && document.getElementById(id).closest("[aria-live]"))');
  check(spoken.length === 1 && await status(b) === 'Bottom side, edge 4 of 10', `${what}: PageUp: the live region changed ${spoken.length} times, the status says "${await status(b)}"`);
  check(!/Looking back/.test(await status(b)), `${what}: the status line looks back`);
  // The vertices panel shows nothing of what is to come.
  const lines = await b.eval('[...document.querySelectorAll("#steps li .name")].map(n => n.textContent)');
  check(lines.length === 4 && /^bottom \(so far, through edge 4\)/.test(lines[3]), `${what}: the vertices panel shows ${JSON.stringify(lines)}`);
  // The rule's lines do not wrap at 320 pixels.
  await resize(b, 320, 568);
  const wraps = await b.eval(`(() => { const r = document.getElementById('rule');
    return [...r.children].filter(l => [...l.getClientRects()].filter(x => x.width > 0).length > 1).length; })()`);
  check(wraps === 0, `${what}: at 320 pixels ${wraps} lines of the rule wrap`);
  await resize(b, 1280, 900);

  what = 'a polygon equal to the window';
  await b.open(`${base}?polygon=219,164+419,164+419,314+219,314&explain&edges`);
  if (!await picture(b, 1, what)) return;
  check(await pageDownTo(b, 'Top side, edge 1 of 4'), `${what}: never at the top side's edge 1`);
  said = await caption(b);
  const badge = await b.eval('document.querySelector("#edge-branch .badge").textContent');
  check(/touches it, it does not enter/.test(said) && !/crosses the side line coming in/.test(said) && /touches/.test(badge),
        `${what}: along the side the page says "${said}", badge "${badge}"`);
  check(await pageDownTo(b, 'Top side, edge 4 of 4') && /repeats corner 1 of the side's result: a duplicate corner/.test(await caption(b)),
        `${what}: the duplicate corner is not named: "${await caption(b)}"`);

  what = 'a random polygon\'s address';
  await b.open(`${base}?explain&edges`);
  if (!await picture(b, 1, what)) return;
  for (let i = 0; i < 4; ++i) {
    const was = await caption(b);
    await b.key('PageDown');
    await b.until(`document.getElementById('caption').textContent !== ${JSON.stringify(was)}`, 10000);
  }
  await b.until('/^\\?explain&edges&seed=\\d+&step=1&edge=4$/.test(location.search)', 2000);
  const search = await b.eval('location.search'), where = await status(b);
  said = await caption(b);
  check(/^\?explain&edges&seed=\d+&step=1&edge=4$/.test(search), `${what}: after four steps the address is ${search}`);
  await b.open(base + search);
  await picture(b, 2, `${what}: reloaded`);
  await b.until(`document.getElementById('status').textContent === ${JSON.stringify(where)}`, 10000);
  check(await status(b) === where && await caption(b) === said, `${what}: reloaded at "${await status(b)}", not "${where}"`);

  what = 'a NUL in the address';
  for (const [query, part] of [['?seed=3%00junk', 'value of seed'], ['?seed%00x=5', 'name "seed%00…"']]) {
    await b.open(base + query);
    await b.until('clipdemoPage.ended !== null', 10000);
    const errors = await text(b, 'errors');
    check(await b.eval('clipdemoPage.ended') === 2 && errors.includes(part) && errors.includes('NUL') && await b.eval('clipdemoPage.pictures') === 0,
          `${what}: ${query} gives "${errors}", pictures ${await b.eval('clipdemoPage.pictures')}`);
  }
}

// A window's corner dragged onto the opposite one: a window of 2 x 2 pixels
// that the program takes.
async function windowDraggedFlat(b, base) {
  const what = 'a window dragged onto itself';
  await b.open(base + '?seed=9');
  if (!await picture(b, 1, what)) return;
  const loaded = new Promise(resolve => b.on(method => method === 'Page.loadEventFired' && resolve()));
  await b.drag(...await pixelPlace(b, 419, 314), ...await pixelPlace(b, 200, 150));
  await Promise.race([loaded, new Promise(resolve => setTimeout(resolve, 30000))]);
  check(/window=219,164,220,165$/.test(await b.eval('location.search')), `${what}: the address is ${await b.eval('location.search')}`);
  check(await picture(b, 1, what) && await b.eval('clipdemoPage.ended') === null, `${what}: the program did not take it: ${await text(b, 'errors')}`);
}

// Present at 1920 x 1080: the case, the deciding line, the result and the
// step buttons beside the picture, in its proportion, nothing cut off;
// labels large and apart.
async function presenting(b, base) {
  const what = 'Present at 1920 x 1080';
  await resize(b, 1920, 1080);
  await b.open(`${base}?seed=37235&explain&edges&step=3&edge=5`);
  if (!await picture(b, 4, what)) return;
  await b.until('document.getElementById("status").textContent === "Bottom side, edge 5 of 10"', 10000);
  await b.key('f');
  if (!check(await b.until('document.fullscreenElement && document.fullscreenElement.id === "present"'), `${what}: no full screen`)) return;
  await settle(b);
  const seen = await b.eval(`(() => {
    const inside = el => { const r = el.getBoundingClientRect(); return r.width > 0 && r.top >= 0 && r.bottom <= innerHeight && r.left >= 0 && r.right <= innerWidth; };
    const f = document.getElementById('frame').getBoundingClientRect();
    return {badge: inside(document.querySelector('#edge-branch .badge')), deciding: inside(document.querySelector('#rule .deciding')),
            caption: inside(document.getElementById('caption')), result: inside(document.getElementById('result')),
            buttons: ['present-back', 'present-play', 'present-forward'].every(id => inside(document.getElementById(id))),
            apart: document.getElementById('caption').getBoundingClientRect().bottom <= document.getElementById('edge').getBoundingClientRect().top,
            ratio: f.width / f.height, scale: f.height / 480};
  })()`);
  check(seen.badge && seen.deciding && seen.caption && seen.result && seen.buttons && seen.apart && Math.abs(seen.ratio - 4 / 3) < 1e-9,
        `${what}: shown ${JSON.stringify(seen)}`);
  const labels = await b.eval('clipdemoPage.labels()');
  const overlap = (a, c) => a[0] < c[2] && c[0] < a[2] && a[1] < c[3] && c[1] < a[3];
  const pairs = labels.flatMap((l, i) => labels.slice(i + 1).filter(m => overlap(l.box, m.box)).map(m => `${l.text} / ${m.text}`));
  check(labels.length >= 5 && pairs.length === 0, `${what}: labels that overlap: ${pairs.join(', ')}`);
  const tall = Math.min(...labels.map(l => (l.box[3] - l.box[1]) * seen.scale));
  check(tall >= 24, `${what}: labels ${tall} CSS pixels high`);
  if (process.env.WEB_TEST_SHOTS) fs.writeFileSync(path.join(process.env.WEB_TEST_SHOTS, 'present-1920x1080.png'), await b.screenshot());
  // The buttons step.
  await b.clickOn('#present-forward');
  await settle(b);
  check(await status(b) === 'Bottom side, edge 6 of 10', `${what}: step ▶ goes to "${await status(b)}"`);
  await b.eval('document.exitFullscreen()');
  await resize(b, 1280, 900);
}

// Present on the projectors of a lecture: at each size, at a rounding
// edge (the longest caption) and at the comb's last picture (its bridges
// and pieces said), every control and every line of the column beside the
// picture lies on the screen, nothing scrolls, and the caption and the rule
// are at least 32 pixels of 1080 lines, the caption's short line larger.
async function presentingOnProjectors(b, base) {
  // What of the presented page lies off the screen, its type's sizes and the picture's.
  const presented = () => b.eval(`(() => {
    const p = document.getElementById('present'), size = e => parseFloat(getComputedStyle(e).fontSize);
    const shown = [...p.querySelectorAll('#caption .head, #caption .more, #edge .badge, #rule > span, #result li, #present-controls button, #cases-menu summary, #ask button')]
      .filter(e => e.getClientRects().length);
    const off = shown.filter(e => { const r = e.getBoundingClientRect(); return r.top < 0 || r.left < 0 || r.bottom > innerHeight + 0.5 || r.right > innerWidth + 0.5; });
    const f = document.getElementById('frame').getBoundingClientRect();
    const q = s => p.querySelector(s);
    return {off: off.map(e => e.id || e.className || e.textContent.slice(0, 20)), scrolls: p.scrollHeight > p.clientHeight + 1 || p.scrollWidth > p.clientWidth + 1,
            head: size(q('#caption .head')), more: q('#caption .more') ? size(q('#caption .more')) : null,
            rule: q('#rule > span') && q('#rule > span').getClientRects().length ? size(q('#rule > span')) : null,
            shown: shown.length, frame: [f.width, f.height]};
  })()`);
  const held = (seen, what, width, height) => {
    const least = 32 * height / 1080 - 0.5;
    check(!seen.off.length && !seen.scrolls && seen.shown >= 4, `${what}: off the screen: ${seen.off.join(', ')}; scrolls: ${seen.scrolls}`);
    check(seen.head > least && (seen.more === null || (seen.more >= least && seen.head > seen.more)) && (seen.rule === null || seen.rule >= least),
          `${what}: the caption's type is ${seen.head} and ${seen.more} pixels, the rule's ${seen.rule}, not ${least} or more`);
    check(Math.abs(seen.frame[0] / seen.frame[1] - 4 / 3) < 1e-9 && seen.frame[1] <= height, `${what}: the picture is ${seen.frame}`);
  };
  const full = async what => {
    await b.key('f');
    if (!check(await b.until('document.fullscreenElement && document.fullscreenElement.id === "present"'), `${what}: no full screen`)) return false;
    await settle(b);
    return true;
  };
  for (const [width, height] of [[1920, 1080], [1280, 720], [1024, 768], [1366, 768]]) {
    await resize(b, width, height);
    for (const [query, n, where] of [['?case=rounding-edge&explain&edges&step=2&edge=2', 3, 'Right side, edge 2 of 3'],
                                     ['?case=comb&explain&pieces&step=5', 5, 'Picture 5 of 5']]) {
      const what = `Present at ${width} x ${height}, ${query}`;
      await b.open(base + query);
      if (!await picture(b, n, what)) continue;
      await b.until(`document.getElementById("status").textContent === ${JSON.stringify(where)}`, 10000);
      if (!await full(what)) continue;
      held(await presented(), what, width, height);
      if (process.env.WEB_TEST_SHOTS) fs.writeFileSync(path.join(process.env.WEB_TEST_SHOTS, `present-${width}x${height}-${n}.png`), await b.screenshot());
      await b.eval('document.exitFullscreen()');
      await b.until('!document.fullscreenElement');
    }
    // Predicting presented: the first edge's question and its verdict, the
    // longest of the polygon's, with its answers, all on the screen.
    const what = `Present at ${width} x ${height}, predicting`;
    await b.open(`${base}?seed=37235&predict`);
    if (!await picture(b, 1, what)) continue;
    if (!await full(what)) continue;
    await b.key('ArrowRight');
    check(await b.until('clipdemoPage.step().ask !== null'), `${what}: no question`);
    await settle(b);
    held(await presented(), `${what}, the question`, width, height);
    await b.key('2');
    await settle(b);
    held(await presented(), `${what}, the verdict`, width, height);
    await b.eval('document.exitFullscreen()');
    await b.until('!document.fullscreenElement');
  }
  await resize(b, 1280, 900);
}

// The page under a Content-Security-Policy, served on the loopback by a
// server of the test's own: with what docs/web.md says it needs it works;
// without compiling WebAssembly it says in one sentence what to allow;
// without inline script its static sentence says so.
async function policies(b) {
  const http = require('http'), html = fs.readFileSync(page);
  const NEEDS = "script-src 'unsafe-inline' 'wasm-unsafe-eval'";
  const policy = {
    '/strict': `default-src 'none'; ${NEEDS}; style-src 'unsafe-inline'; img-src data: blob:`,
    '/no-wasm': "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'",
    '/no-script': "default-src 'none'; style-src 'unsafe-inline'",
  };
  const server = http.createServer((req, res) => {
    const [where] = req.url.split('?'), dir = path.dirname(where);
    if (!where.endsWith('/p.html') || !(dir in policy)) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, {'Content-Type': 'text/html', 'Content-Security-Policy': policy[dir]});
    res.end(html);
  });
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  const base = `http://127.0.0.1:${server.address().port}`;
  try {
    await b.open(`${base}/strict/p.html?case=u`);
    check(await picture(b, 1, `under "${policy['/strict']}"`), `under the strict policy the page shows no picture: "${await status(b)}"`);
    await b.key('Enter');
    await picture(b, 2, 'under the strict policy, Enter');
    await b.open(`${base}/no-wasm/p.html?case=u`);
    check(await b.until(`document.getElementById('status').textContent.includes(${JSON.stringify(NEEDS)})`),
          `without compiling WebAssembly the page says "${await status(b)}"`);
    await b.open(`${base}/no-script/p.html?case=u`);
    await settle(b);
    const said = await b.eval("(document.getElementById('not-started') || {}).textContent || ''");
    check(said.includes(NEEDS), `without inline script the page says "${said}"`);
  } finally {
    server.close();
  }
}

// Rounding made visible: at the rounding edge's bottom edge 1 a magnifier
// over the spot, the caption's numbers as the program wrote them, and
// Exact numbers kept in the address.
async function roundingSeen(b, base) {
  const what = '?case=rounding-edge&explain&edges, bottom edge 1';
  await b.open(`${base}?case=rounding-edge&explain&edges&step=3&edge=1`);
  if (!await picture(b, 4, what)) return;
  await b.until('document.getElementById("status").textContent === "Bottom side, edge 1 of 3"');
  await settle(b);
  const said = await text(b, 'caption');
  check(said.includes('P (310,313.75)') && said.includes('the crossing point (310.021973,314)') && said.includes('P.y = 313.75 rounds to 314'),
        `${what}: the caption says "${said}"`);
  // The lens: white, ringed, beside the spot, the crossing point drawn in it far from the end's place.
  const lens = await b.eval(`(() => {
    const o = document.getElementById('overlay'), k = o.width / ${W}, d = o.getContext('2d');
    let white = 0;
    for (let y = 150; y < 330; y += 2) for (let x = 330; x < 520; x += 2) {
      const p = d.getImageData(Math.floor(x * k), Math.floor(y * k), 1, 1).data;
      white += p[3] === 255 && p[0] === 255 && p[1] === 255 && p[2] === 255;
    }
    return white;
  })()`);
  check(lens > 1500, `${what}: no magnifier beside the spot (${lens} white samples)`);
  await b.clickOn('#exact');
  check(/[?&]exact(&|$)/.test(await b.eval('location.search')), `${what}: Exact numbers is not in the address: ${await b.eval('location.search')}`);
  await b.open(`${base}?case=rounding-edge&explain&exact`);
  if (!await picture(b, 1, `${what}, ?exact`)) return;
  check(await b.eval('document.getElementById("exact").checked && document.body.classList.contains("exact")'), `${what}: ?exact does not show the exact numbers`);
}

// Labels by their marks, by geometry: at the U's and the comb's last
// picture with their pieces, seed 37235's with its bridge shorter than a
// pixel and at one of its edges, on a laptop and on a phone, each label's
// nearest mark (a corner, a bridge, a piece) is its own, no two labels
// overlap and none covers the program's text.
async function labelsByMarks(b, base) {
  for (const [width, height, scale] of [[1280, 900, 1], [390, 844, 3]]) {
    await resize(b, width, height, scale);
    for (const [query, n] of [['?case=u&explain&pieces&step=5', 5], ['?case=comb&explain&pieces&step=5', 5],
                              ['?seed=37235&explain&step=5', 5], ['?seed=37235&explain&edges&step=4&edge=3', 5]]) {
      const what = `labels at ${width} x ${height}, ${query}`;
      await b.open(base + query);
      if (!await picture(b, n, what)) continue;
      await b.until('clipdemoPage.state.cycle.lesson && clipdemoPage.state.cycle.lesson.bridges');
      await settle(b);
      const {labels, texts} = await b.eval('({labels: clipdemoPage.labels(), texts: clipdemoPage.shown().picture.texts})');
      const marks = labels.filter(l => l.own.mark !== false);
      const wrong = labels.flatMap(l => {
        const own = boxDistance(l.box, l.own);
        const nearer = marks.filter(m => JSON.stringify(m.own) !== JSON.stringify(l.own) && boxDistance(l.box, m.own) < own - 0.5);
        return nearer.length ? [`"${l.text}" nearer "${nearer[0].text}"'s mark`] : [];
      });
      const overlap = (a, c) => a[0] < c[2] && c[0] < a[2] && a[1] < c[3] && c[1] < a[3];
      const over = labels.flatMap((l, i) => labels.slice(i + 1).filter(m => overlap(l.box, m.box)).map(m => `${l.text} / ${m.text}`));
      const onText = labels.filter(l => texts.some(t => overlap(l.box, [t.x, t.y, t.x + 8 * t.text.length, t.y + 8]))).map(l => l.text);
      check(labels.length >= 4 && !wrong.length && !over.length && !onText.length,
            `${what}: ${labels.length} labels; by another's mark: ${wrong.join(', ')}; overlapping: ${over.join(', ')}; on the program's text: ${onText.join(', ')}`);
    }
  }
  await resize(b, 1280, 900);
}

// How far a label's box lies from a mark: a point, a segment, or a
// polygon from the box's middle.
function boxDistance(box, own) {
  const toBox = ([x, y]) => Math.hypot(Math.max(box[0] - x, 0, x - box[2]), Math.max(box[1] - y, 0, y - box[3]));
  const toSegment = ([x, y], [a, c]) => {
    const [dx, dy] = [c[0] - a[0], c[1] - a[1]], l = dx * dx + dy * dy;
    const t = l ? Math.max(0, Math.min(1, ((x - a[0]) * dx + (y - a[1]) * dy) / l)) : 0;
    return Math.hypot(x - a[0] - t * dx, y - a[1] - t * dy);
  };
  if (own.point) return toBox(own.point);
  if (own.segment) {
    // Sampled along the segment, fine enough for half a pixel.
    const [a, c] = own.segment, n = Math.ceil(Math.hypot(c[0] - a[0], c[1] - a[1]) * 4) + 1;
    return Math.min(...Array.from({length: n + 1}, (_, i) => toBox([a[0] + (c[0] - a[0]) * i / n, a[1] + (c[1] - a[1]) * i / n])));
  }
  const m = [(box[0] + box[2]) / 2, (box[1] + box[3]) / 2], ring = own.polygon;
  let inside = false;
  ring.forEach((a, i) => {
    const c = ring[(i + 1) % ring.length];
    if ((a[1] > m[1]) !== (c[1] > m[1]) && m[0] < a[0] + (m[1] - a[1]) * (c[0] - a[0]) / (c[1] - a[1])) inside = !inside;
  });
  return inside ? 0 : Math.min(...ring.map((a, i) => toSegment(m, [a, ring[(i + 1) % ring.length]])));
}

// A lesson as one sequence: ?lesson= opens at its first item; in full
// screen n goes through its four items, each the program's own picture,
// without leaving full screen; End reaches the cycle's end, . the side's
// end, p the item before, and the clicker's PageDown at a cycle's end the
// next item; the Cases menu is there and opens its case in full screen.
async function lessonSequence(b, base) {
  const what = '?lesson=convex,u,comb,37235&explain';
  await b.open(base + what);
  if (!await picture(b, 1, what)) return;
  const search = () => b.eval('location.search');
  check(/[?&]case=convex(&|$)/.test(await search()), `${what}: opens at ${await search()}, not the first item`);
  await b.key('f');
  if (!check(await b.until('document.fullscreenElement && document.fullscreenElement.id === "present"'), `${what}: no full screen`)) return;
  const items = [['--case=convex', 'case=convex', '1 of 4: convex'], ['--case=u', 'case=u', '2 of 4: u'],
                 ['--case=comb', 'case=comb', '3 of 4: comb'], ['--seed=37235', 'seed=37235', '4 of 4: seed 37235']];
  for (const [k, [option, query, said]] of items.entries()) {
    if (k) await b.key('n');
    const ref = native(['--explain', option], cyclesKeys(1));
    if (!await b.until(`location.search.includes(${JSON.stringify(query)}) && clipdemoPage.pictures === 1`)) {
      fail(`${what}: n does not go to ${query}: ${await search()}`);
      return;
    }
    await shows(b, ref.pictures[0], `${what}, item ${k + 1}`);
    check(await b.eval('!!document.fullscreenElement') && await text(b, 'sequence') === said,
          `${what}, item ${k + 1}: full screen ${await b.eval('!!document.fullscreenElement')}, says "${await text(b, 'sequence')}"`);
  }
  // At the last item n goes nowhere; End is the cycle's end, Home and . the first side's end.
  await b.key('n');
  await settle(b);
  check((await search()).includes('seed=37235'), `${what}: n after the last item goes to ${await search()}`);
  await b.key('End');
  check(await b.until('document.getElementById("status").textContent === "Picture 5 of 5"'), `${what}: End goes to "${await status(b)}"`);
  await b.key('Home');
  await b.key('.');
  check(await b.until('document.getElementById("status").textContent === "Picture 2 of 5"'), `${what}: . from the first picture goes to "${await status(b)}"`);
  await b.key('p');
  check(await b.until('location.search.includes("case=comb") && clipdemoPage.pictures === 1'), `${what}: p goes to ${await search()}`);
  // The clicker: PageDown to the cycle's end and on into the next item.
  await b.key('End');
  await b.until('document.getElementById("status").textContent === "Picture 5 of 5"');
  await b.key('PageDown');
  check(await b.until('location.search.includes("seed=37235") && clipdemoPage.pictures === 1'), `${what}: PageDown at the cycle's end goes to ${await search()}`);
  // The Cases menu in full screen: a case opens there.
  const menu = await b.eval('document.getElementById("cases-menu").parentElement.id');
  check(menu === 'present-controls', `${what}: the Cases menu is in ${menu} in full screen`);
  await b.clickOn('#cases-title');
  await b.clickOn('#cases a[href*="case=u&"], #cases a[href$="case=u"]');
  check(await b.until('location.search.includes("case=u") && clipdemoPage.pictures === 1'), `${what}: the Cases menu's U opens ${await search()}`);
  check(await b.eval('!!document.fullscreenElement'), `${what}: the Cases menu left full screen`);
  await b.eval('document.exitFullscreen()');
  await b.until('!document.fullscreenElement');
  await settle(b);
  check(await b.eval('document.getElementById("cases-menu").parentElement.closest("#controls") !== null'), `${what}: the Cases menu is not back among the controls`);
}

// On a phone: a finger swiped up over the picture scrolls the page.
async function phoneSwipe(base) {
  const b = await Chromium.launch({width: 390, height: 844, scale: 2});
  try {
    const what = 'a swipe on the picture';
    await b.open(base + '?seed=37235&explain&edges');
    if (!await picture(b, 1, what)) return;
    const [x, y] = await pixelPlace(b, 320, 300);
    await b.touch(x, y, [[x, y - 40], [x, y - 120], [x, y - 200], [x, y - 260]]);
    await b.eval('new Promise(resolve => setTimeout(resolve, 600))');
    check(await b.eval('scrollY') > 50, `${what}: the page scrolled ${await b.eval('scrollY')} pixels`);
    // The case and the rule follow the caption.
    await b.key('PageDown');
    await settle(b);
    check(await b.eval('document.getElementById("caption").nextElementSibling.id') === 'edge', `${what}: the edge's case does not follow the caption`);
  } finally {
    await b.close();
  }
}

// The handout: the cycle's five pictures on at most two A4 pages, with the
// rule and a table of edges for each side.
async function printedHandout(b, base) {
  const what = 'the handout';
  await b.open(base + '?seed=3');
  if (!await picture(b, 1, what)) return;
  check(await b.eval('document.getElementById("handout").disabled'), `${what}: offered before the cycle's pictures are shown`);
  for (let n = 2; n <= 5; ++n) {
    await b.key('Enter');
    await picture(b, n, what);
  }
  await b.eval('window.print = () => {}');
  await b.clickOn('#handout');
  const figures = await b.eval('document.querySelectorAll("#handout-pages figure img").length');
  check(figures === 5, `${what}: ${figures} pictures`);
  const {data} = await b.page('Page.printToPDF', {preferCSSPageSize: true, printBackground: true});
  const pdf = Buffer.from(data, 'base64').toString('latin1');
  const pages = (pdf.match(/\/Type\s*\/Page[^s]/g) || []).length;
  if (process.env.WEB_TEST_PDF) fs.writeFileSync(process.env.WEB_TEST_PDF, Buffer.from(data, 'base64'));
  check(pages >= 1 && pages <= 2, `${what}: the PDF has ${pages} pages`);
  const box = /MediaBox\s*\[\s*0 0 ([\d.]+) ([\d.]+)/.exec(pdf);
  check(box && Math.abs(box[1] - 595.3) < 2 && Math.abs(box[2] - 841.9) < 2, `${what}: the PDF's pages are ${box && box.slice(1)} points, not A4`);
  // Its text: the rule once, and a table of edges for each side.
  const file = path.join(tmp, 'handout.pdf');
  fs.writeFileSync(file, Buffer.from(data, 'base64'));
  const words = spawnSync('pdftotext', ['-layout', file, '-'], {encoding: 'utf8'});
  if (words.error) {
    say(`SKIP: ${what}: no pdftotext (poppler-utils), its text is not read`);
    return;
  }
  const ref = explained(['--seed=3'], cyclesKeys(1));
  const tables = words.stdout.split('\n').filter(l => /Edge\s+S\s+P\s+Case\s+Added/.test(l)).length;
  check(tables === 4, `${what}: ${tables} tables of edges, not one for each side`);
  check((words.stdout.match(/for each edge S→P of the polygon/g) || []).length === 1, `${what}: the rule is not there once`);
  for (const e of ref.edges.slice(0, 8)) {
    check(new RegExp(`^\\s*${e.j}\\s+\\S+\\s+\\S+\\s+${e.kase}\\b`, 'm').test(words.stdout), `${what}: no row for ${e.side} edge ${e.j} (${e.kase})`);
  }
}

// Save cycle: the cycle's pictures as one GIF, the native recording's.
async function savedCycle(b, base, downloads) {
  const what = 'Save cycle';
  const dir = fs.mkdtempSync(path.join(tmp, 'gif-'));
  const gif = path.join(dir, 'cycle.gif');
  spawnSync(exe, ['--display=headless', `--record=${gif}`, '--seed=21'], {cwd: path.dirname(exe), input: cyclesKeys(1)});
  const ref = native(['--seed=21'], cyclesKeys(1));
  await b.open(base + '?seed=21');
  if (!await picture(b, 1, what)) return;
  for (let n = 2; n <= 5; ++n) {
    await b.key('Enter');
    await picture(b, n, what);
  }
  await b.key('Home');
  await b.clickOn('#save-cycle');
  const file = path.join(downloads, 'clipdemo-0001.gif');
  if (!check(await downloaded(file), `${what} wrote no clipdemo-0001.gif: ${fs.readdirSync(downloads)}`)) return;
  const saved = fs.readFileSync(file), frames = decodeGif(saved);
  check(frames.length === 5 && frames.every((f, i) => f.rgb.equals(ref.pictures[i].rgb) && f.delay === 100),
        `${what}: the GIF's ${frames.length} frames are not the cycle's five pictures, a second each`);
  check(saved.equals(fs.readFileSync(gif)), `${what}: the GIF differs from --record=FILE.gif's`);
  // Save cycle explained: the five pictures with the overlay and the
  // caption, in the picture's palette.
  await b.clickOn('#save-explained');
  const explainedFile = path.join(downloads, 'clipdemo-0001-explained.gif');
  if (!check(await downloaded(explainedFile), `${what}: Save cycle explained wrote no clipdemo-0001-explained.gif: ${fs.readdirSync(downloads)}`)) return;
  const over = decodeGif(fs.readFileSync(explainedFile));
  const differing = (a, c) => { let n = 0; for (let i = 0; i < a.length; i += 3) n += a[i] !== c[i] || a[i + 1] !== c[i + 1] || a[i + 2] !== c[i + 2]; return n; };
  const changedPixels = over.map((f, i) => differing(f.rgb.subarray(0, W * H * 3), ref.pictures[i].rgb));
  check(over.length === 5 && changedPixels.every(n => n > 500 && n < W * H / 2),
        `${what}: the explained GIF has ${over.length} frames, pixels drawn over: ${changedPixels}`);
}

// What the teacher takes away of the U and the comb carries the lesson as
// the screen shows it: the handout names the bridges and the pieces with
// their areas, the explained GIF's last frame and Save picture as shown
// have the bridges' violet with the caption in a band below the picture.
async function lessonTakenAway(b, base, downloads) {
  const pdfText = data => {
    const file = path.join(tmp, `lesson-${Date.now()}.pdf`);
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
    const r = spawnSync('pdftotext', ['-layout', file, '-'], {encoding: 'utf8'});
    return r.error ? null : r.stdout.replace(/\s+/g, ' ');
  };
  // The bridge's violet along a row y of a picture k of its pixels a screen pixel wide.
  const violet = ({rgb, width}, y, x0, x1, colour) => {
    let n = 0;
    for (let x = x0; x < x1; ++x) {
      const i = 3 * (y * width + x);
      n += rgb[i] === colour[0] && rgb[i + 1] === colour[1] && rgb[i + 2] === colour[2];
    }
    return n;
  };
  for (const [name, areas, bridges] of [['u', ['6000', '6000'], [[290, 350]]], ['comb', ['4500', '4500', '4500'], [[270, 300], [330, 360]]]]) {
    const what = `?case=${name}&explain&pieces, taken away`;
    await b.open(`${base}?case=${name}&explain&pieces&step=5`);
    if (!await picture(b, 5, what)) continue;
    await b.until('clipdemoPage.state.cycle.lesson && clipdemoPage.state.cycle.lesson.bridges && clipdemoPage.state.cycle.lesson.count');
    await settle(b);
    await b.eval('window.print = () => {}');
    await b.clickOn('#handout');
    // The handout's pictures at twice the screen's pixels, printed 100 mm wide,
    // their labels 13 CSS pixels at 1.6 screen pixels each: 9 points or more.
    await b.until('[...document.querySelectorAll("#handout-pages img")].every(i => i.complete)');
    const printed = await b.eval(`(() => { const i = document.querySelector('#handout-pages img'); return i ? [i.naturalWidth, i.naturalHeight] : null; })()`);
    check(JSON.stringify(printed) === '[1280,960]', `${what}: the handout's pictures are ${printed}`);
    const {data} = await b.page('Page.printToPDF', {preferCSSPageSize: true, printBackground: true});
    const words = pdfText(data);
    if (words === null) say(`SKIP: ${what}: no pdftotext (poppler-utils), the handout's text is not read`);
    else {
      check(/bridge/.test(words) && bridges.every(([x0, x1]) => words.includes(`from ${x0},314 to ${x1},314`)),
            `${what}: the handout does not name the bridges: ${words.slice(0, 400)}`);
      check(areas.every((a, k) => words.includes(`piece ${k + 1} of area ${a}`)), `${what}: the handout does not name the pieces with their areas`);
    }
    // The explained GIF: its last frame with the bridges, the caption below the picture.
    await b.clickOn('#save-explained');
    const gifFile = path.join(downloads, `clipdemo-0001-explained.gif`);
    if (check(await downloaded(gifFile), `${what}: Save cycle explained wrote nothing`)) {
      const frames = decodeGif(fs.readFileSync(gifFile)), last = frames[frames.length - 1];
      // The bridge's colour is the palette's nearest to it.
      const colours = [...Array(last.table.length / 3).keys()].map(i => [...last.table.subarray(3 * i, 3 * i + 3)]);
      const near = colours.reduce((best, c) => ((c[0] - 90) ** 2 + c[1] ** 2 + (c[2] - 200) ** 2 < (best[0] - 90) ** 2 + best[1] ** 2 + (best[2] - 200) ** 2 ? c : best));
      check(last.width === W && last.height > H + 20, `${what}: the explained GIF is ${last.width}x${last.height}, no band below the picture`);
      for (const [x0, x1] of bridges) {
        check(violet(last, 314, x0 + 2, x1 - 2, near) > (x1 - x0) / 2, `${what}: the GIF's last frame has no bridge from ${x0} to ${x1}`);
      }
      // The band: white with the caption's black, below the screen's rows only.
      const inBand = violet(last, H + 12, 0, W, [0, 0, 0]) + violet(last, H + 14, 0, W, [0, 0, 0]);
      check(inBand > 10 && frames.every(f => f.height === last.height), `${what}: no caption in the band (${inBand} black pixels)`);
      fs.rmSync(gifFile);
    }
    // Save picture as shown: the view's pixels, the bridges' violet at them.
    await b.clickOn('#save-shown');
    const shownFile = path.join(downloads, `clipdemo-0005-shown.png`);
    if (check(await downloaded(shownFile), `${what}: Save picture as shown wrote nothing: ${fs.readdirSync(downloads)}`)) {
      const png = decodePng(shownFile), view = await b.eval('[document.getElementById("view").width, document.getElementById("view").height]');
      const k = view[0] / W;
      check(png.width === view[0] && png.height > view[1], `${what}: the picture as shown is ${png.width}x${png.height}, the view ${view}`);
      for (const [x0, x1] of bridges) {
        check(violet(png, Math.floor(314.5 * k), Math.ceil((x0 + 2) * k), Math.floor((x1 - 2) * k), [90, 0, 200]) > (x1 - x0) * k / 2,
              `${what}: the picture as shown has no bridge from ${x0} to ${x1}`);
      }
      fs.rmSync(shownFile);
    }
  }
}

// The native --explain's edge lines of a run, side by side.
function explained(args, keys) {
  const r = native(['--explain', ...args], keys);
  const edges = r.out.split('\n').map(line => /^(top|right|bottom|left) edge (\d+): \S+ \S+: (inside|outside|leaves|enters)( by rounding)?: /.exec(line)).filter(Boolean);
  return {...r, edges: edges.map(m => ({side: m[1], j: Number(m[2]), kase: m[3] + (m[4] || '')})),
          sides: r.out.split('\n').filter(line => /^(top|right|bottom|left):/.test(line))};
}

// ?explain: each side named with its line, its corners marked kept or new.
async function explaining(b, base, seed) {
  const what = `?explain, seed ${seed}`;
  const ref = explained([`--seed=${seed}`], cyclesKeys(1));
  await b.open(`${base}?seed=${seed}&explain`);
  for (let n = 1; n <= 5; ++n) {
    if (!await picture(b, n, `${what}, picture ${n}`)) return;
    await shows(b, ref.pictures[n - 1], `${what}, picture ${n}`);
    const said = await text(b, 'caption');
    const marked = await b.eval(`[...document.querySelectorAll('#steps li.shown .corner')].map(c => c.classList[1])`);
    const drawn = await b.eval(`(() => { const o = document.getElementById('overlay'), d = o.getContext('2d').getImageData(0, 0, o.width, o.height).data;
      let n = 0; for (let i = 3; i < d.length; i += 4) n += d[i] > 0; return n; })()`);
    check(drawn > 0, `${what}, picture ${n}: nothing drawn over the picture`);
    if (n === 1) {
      await b.key('Enter');
      continue;
    }
    const side = ['top', 'right', 'bottom', 'left'][n - 2];
    check(new RegExp(`${side} side, [xy] = \\d+`, 'i').test(said), `${what}, picture ${n}: the caption "${said}" names no side`);
    const corners = ref.sides[n - 2].split(' ').length - 2;
    check(marked.length === Math.max(0, corners), `${what}, picture ${n}: ${marked.length} corners marked, not ${corners}`);
    const kept = ref.out.split('\n').filter(l => l.startsWith(`${side} edge`)).reduce((k, l) => k + (/: (inside|leaves)/.test(l) ? 1 : 0), 0);
    check(marked.filter(k => k === 'kept').length === kept, `${what}, picture ${n}: ${marked.filter(k => k === 'kept').length} kept corners marked, not ${kept}`);
    check(new RegExp(`kept ${kept} corner`).test(said), `${what}, picture ${n}: the caption "${said}" does not count ${kept} kept corners`);
    await b.key('Enter');
  }
}

// The check boxes change the mode and the address, and keep the picture
// shown: the program's own one, or one looked back at.
async function modeKeepsPicture(b, base) {
  const what = 'the mode changed by its check boxes';
  const ref = native(['--seed=3'], cyclesKeys(1));
  await b.open(`${base}?seed=3`);
  if (!await picture(b, 1, what)) return;
  for (let n = 2; n <= 3; ++n) {
    await b.key('Enter');
    await picture(b, n, what);
  }
  const shown = async (frame, where) => {
    const step = await b.eval('JSON.stringify({frame: clipdemoPage.step().frame, edge: !!clipdemoPage.step().edge, address: location.search})');
    check(JSON.parse(step).frame === frame && !JSON.parse(step).edge, `${what}, ${where}: the page shows ${step}, not picture ${frame + 1}`);
    await shows(b, ref.pictures[frame], `${what}, ${where}`);
    return JSON.parse(step).address;
  };
  await b.clickOn('#edges');
  let address = await shown(2, 'Edge by edge on at picture 3');
  check(address === '?seed=3&step=3&explain&edges', `${what}: the address is ${address}, not ?seed=3&step=3&explain&edges`);
  await b.key('ArrowLeft');
  await b.key('ArrowLeft');
  await b.clickOn('#explain');
  address = await shown(1, 'Explain off at an edge after picture 2');
  check(address === '?seed=3&step=2', `${what}: the address is ${address}, not ?seed=3&step=2`);
  await b.clickOn('#explain');
  await shown(1, 'Explain on at picture 2 looked back at');
}

// ?case=NAME&explain: the case's pictures, and in the console the native
// --explain's lines, the true pieces and the bridges after the left side
// among them.
async function caseExplained(b, base, name, bridges) {
  const what = `?case=${name}&explain`;
  const ref = native(['--explain', `--case=${name}`], cyclesKeys(1));
  const heard = listen(b);
  await b.open(`${base}?case=${name}&explain`);
  for (let n = 1; n <= 5; ++n) {
    if (!await picture(b, n, `${what}, picture ${n}`)) return;
    await shows(b, ref.pictures[n - 1], `${what}, picture ${n}`);
    await b.key('Enter');
  }
  await settle(b);
  await b.key('Escape');
  if (!check(await b.until('clipdemoPage.ended !== null'), `${what}: Esc at the last wait does not end the program`)) return;
  check(heard.logs.join('\n') === ref.out.replace(/\n$/, ''), `${what}: the console has\n${heard.logs.join('\n')}\nnot\n${ref.out}`);
  check(heard.logs.includes(bridges), `${what}: the console has no line "${bridges}"`);
}

// The overlay's pixel over the screen pixel (x, y), as [r, g, b, a].
const overlayPixel = (b, x, y) => b.eval(`(() => {
  const o = document.getElementById('overlay'), k = o.width / ${W};
  return [...o.getContext('2d').getImageData(Math.floor((${x} + 0.5) * k), Math.floor((${y} + 0.5) * k), 1, 1).data];
})()`);

// The concave lesson: the U's bridge and two pieces drawn from the
// program's lines after the last side, named in the caption and the panel;
// the bridge at the edges that add its ends; Explain off takes it away.
async function concaveLesson(b, base) {
  const what = '?case=u&explain&pieces&step=5';
  const heard = listen(b);
  await b.open(base + what);
  if (!await picture(b, 5, what)) return;
  if (!check(await b.until('clipdemoPage.state.cycle.lesson && clipdemoPage.state.cycle.lesson.bridges'), `${what}: no lesson`)) return;
  await settle(b);
  const got = await b.eval(`(() => {
    const l = clipdemoPage.state.cycle.lesson;
    return {count: l.count, bridges: l.bridges, pieces: l.pieces.map(p => [p.number, p.area, p.corners.length]),
            caption: document.getElementById('caption').textContent, panel: document.getElementById('lesson').textContent,
            panelHidden: document.getElementById("lesson").hidden, checked: document.getElementById("pieces").checked};
  })()`);
  check(JSON.stringify(got.bridges) === '[[[290,314],[350,314]]]', `${what}: the bridges read ${JSON.stringify(got.bridges)}`);
  check(got.count === 2 && JSON.stringify(got.pieces) === '[[1,"6000",5],[2,"6000",5]]', `${what}: the pieces read ${JSON.stringify(got.pieces)}`);
  check(got.caption.includes('from 290,314 to 350,314: this edge runs along the bottom side and back: it joins two pieces; ' +
                             'Sutherland–Hodgman cannot split a polygon.') && got.caption.includes('2 pieces, piece 1 of area 6000, piece 2 of area 6000'),
        `${what}: the caption says "${got.caption}"`);
  check(!got.panelHidden && got.panel.includes('one polygon, with 1 bridge: 290,314 to 350,314 along the bottom side') &&
        got.panel.includes('piece 2, area 6000: 350,164 390,164 390,314 350,314'), `${what}: the panel says "${got.panel}"`);
  check(got.checked, `${what}: True pieces is not checked`);
  // The bridge in its colour, piece 1 in its blue tint, the gap between the pieces clear of both.
  const bridge = await overlayPixel(b, 320, 314), piece = await overlayPixel(b, 262, 200), gap = await overlayPixel(b, 320, 200);
  check(JSON.stringify(bridge) === '[90,0,200,255]', `${what}: the bridge's middle on the overlay is ${bridge}`);
  check(piece[3] > 60 && piece[2] > piece[0] + 60, `${what}: piece 1 on the overlay is ${piece}`);
  check(gap[3] < 60, `${what}: between the pieces the overlay is ${gap}`);
  // Explain off: no bridge drawn, the pieces still.
  await b.clickOn('#explain');
  await settle(b);
  const off = await overlayPixel(b, 320, 314), still = await overlayPixel(b, 262, 200);
  check(off[3] === 0 && still[3] > 60, `${what}, Explain off: the bridge's place is ${off}, piece 1's ${still}`);
  check(/[?&]pieces(&|$)/.test(await b.eval('location.search')), `${what}: the address lost ?pieces`);
  check(heard.exceptions.length === 0, `${what}: the page threw ${heard.exceptions.join('; ')}`);
  // Edge by edge: the bottom side's edges 1 and 3 add the bridge's ends, edge 2 nothing of it.
  await b.open(base + '?case=u&explain&edges&step=5');
  if (!await picture(b, 5, 'the U edge by edge')) return;
  await b.until('clipdemoPage.state.cycle.lesson && clipdemoPage.state.cycle.lesson.bridges');
  await b.key('Home');
  const said = {};
  for (let i = 0; i < 60 && Object.keys(said).length < 3; ++i) {
    await b.key('ArrowRight');
    const caption = await text(b, 'caption'), m = /^Bottom side, y = 314, edge (\d) of/.exec(caption);
    if (m && Number(m[1]) <= 3) said[m[1]] = caption;
  }
  const ends = Object.entries(said).map(([j, c]) => [j, c.includes('It makes an end of the bridge from 290,314 to 350,314')]);
  check(JSON.stringify(ends) === '[["1",true],["2",false],["3",true]]', `the U edge by edge: the bottom side's edges say ${JSON.stringify(said)}`);
  const atEdge = await overlayPixel(b, 320, 314);
  check(JSON.stringify(atEdge) === '[90,0,200,255]', `the U, bottom edge 3: the bridge's middle on the overlay is ${atEdge}`);
}

// The Cases menu: the program's --case=list, each a link that opens its
// case, the other options kept.
async function casesMenu(b, base) {
  const list = spawnSync(exe, ['--case=list'], {encoding: 'utf8'}).stdout.trim().split('\n')
    .map(line => line.replace(/^(\S+)\s+/, '$1: '));
  await b.open(base + '?seed=3&explain&polygon=100,100+300,100+200,300');
  if (!await picture(b, 1, 'the Cases menu')) return;
  await b.clickOn('#cases-menu summary');
  const entries = await b.eval('[...document.querySelectorAll("#cases a")].map(a => a.textContent)');
  check(JSON.stringify(entries) === JSON.stringify(list), `the Cases menu lists\n  ${entries.join('\n  ')}\nnot\n  ${list.join('\n  ')}`);
  const loaded = new Promise(resolve => b.on(method => method === 'Page.loadEventFired' && resolve()));
  await b.eval('[...document.querySelectorAll("#cases a")].find(a => a.textContent.startsWith("comb:")).scrollIntoView()');
  await b.clickOn('#cases li:nth-child(2) a');
  await Promise.race([loaded, new Promise(resolve => setTimeout(resolve, 30000))]);
  const search = await b.eval('location.search');
  check(search === '?seed=3&explain&case=comb', `the Cases menu opened ${search}`);
  const ref = native(['--case=comb'], '\x1b');
  if (await picture(b, 1, 'the comb from the Cases menu')) await shows(b, ref.pictures[0], 'the comb from the Cases menu');
  check(await b.eval('document.querySelector("#cases a[aria-current]").textContent.startsWith("comb:")'), 'the Cases menu does not mark the comb');
}

// The challenge: a U drawn meets it, a convex polygon does not, by the
// bridges the program finds in each one's clip.
async function bridgeChallenge(b, base) {
  const tries = [
    ['a U', [[250, 120], [290, 120], [290, 340], [350, 340], [350, 120], [390, 120], [390, 380], [250, 380]], /^Challenge met: the program finds 1 bridge /, 'met'],
    ['a convex polygon', [[150, 100], [500, 130], [420, 400], [180, 380]], /^Not yet: the program finds no bridge /, 'not-met'],
  ];
  for (const [what, corners, verdict, kind] of tries) {
    await b.open(base + '?seed=5');
    if (!await picture(b, 1, `the challenge, ${what}`)) return;
    await b.clickOn('#challenge');
    check(/^Draw a polygon whose clip has a bridge\. /.test(await text(b, 'status')), `the challenge, ${what}: the status says "${await text(b, 'status')}"`);
    for (const [x, y] of corners) await b.click(...await pixelPlace(b, x, y));
    const loaded = new Promise(resolve => b.on(method => method === 'Page.loadEventFired' && resolve()));
    await b.click(...await pixelPlace(b, ...corners[0]));
    await Promise.race([loaded, new Promise(resolve => setTimeout(resolve, 30000))]);
    const search = await b.eval('location.search'), want = `?seed=5&polygon=${corners.map(c => c.join(',')).join('+')}&challenge&explain&step=5`;
    check(search === want, `the challenge, ${what}: the address is ${search}, not ${want}`);
    if (!await picture(b, 5, `the challenge, ${what}`)) continue;
    await b.until('document.getElementById("challenge-verdict").className !== ""');
    const got = await b.eval('({text: document.getElementById("challenge-verdict").textContent, kind: document.getElementById("challenge-verdict").className, caption: document.getElementById("caption").textContent})');
    check(verdict.test(got.text) && got.kind === kind && got.caption.includes(got.text), `the challenge, ${what}: the page says "${got.text}" (${got.kind}), its caption "${got.caption}"`);
  }
}

// ?explain&edges: every edge of the cycle with ArrowRight, as --explain names it.
async function edgeByEdge(b, base, seed) {
  const what = `?explain&edges, seed ${seed}`;
  const ref = explained([`--seed=${seed}`], cyclesKeys(2));
  await b.open(`${base}?seed=${seed}&explain&edges`);
  if (!await picture(b, 1, what)) return;
  let said = await text(b, 'caption'), picture_ = 1, edge = 0;
  const cycleEdges = ref.edges.slice(0, ref.edges.findIndex((e, i) => i > 0 && e.side === 'top' && e.j === 1) >>> 0);
  for (let step = 0; step < cycleEdges.length + 4; ++step) {
    await b.key('ArrowRight');
    await b.until(`document.getElementById('caption').textContent !== ${JSON.stringify(said)}`, 10000);
    const now = await text(b, 'caption');
    check(now !== said, `${what}, step ${step + 2}: the live region says nothing new`);
    said = now;
    const e = cycleEdges[edge];
    const ask = await b.eval('clipdemoPage.step().edge ? "edge" : "picture"');
    if (e && e.side === ['top', 'right', 'bottom', 'left'][picture_ - 1]) {
      const badge = await b.eval('document.querySelector("#edge-branch .badge").textContent');
      check(ask === 'edge' && said.includes(`edge ${e.j} `) && said.includes(e.kase) && badge === e.kase,
            `${what}: at ${e.side} edge ${e.j} (${e.kase}) the page shows ${ask}, "${said}", badge "${badge}"`);
      const deciding = await b.eval('[...document.querySelectorAll("#rule .deciding")].length');
      check(deciding > 0, `${what}: at ${e.side} edge ${e.j} no line of the rule is marked`);
      await shows(b, ref.pictures[picture_ - 1], `${what}: the canvas at ${e.side} edge ${e.j}`);
      edge++;
    } else {
      picture_++;
      check(ask === 'picture', `${what}: after the ${['top', 'right', 'bottom', 'left'][picture_ - 2]} side's edges the page shows an edge`);
      await shows(b, ref.pictures[picture_ - 1], `${what}: picture ${picture_}`);
    }
  }
  check(picture_ === 5, `${what}: ArrowRight through the cycle reached picture ${picture_}`);
  // Home and End, then Play from the first picture of the next cycle to its end.
  await b.key('Home');
  await shows(b, ref.pictures[0], `${what}: Home`);
  await b.key('End');
  await shows(b, ref.pictures[4], `${what}: End`);
  await b.key('ArrowRight');
  await picture(b, 6, `${what}: the next cycle`);
  await setSpeed(b, 4);
  await b.key(' ');
  const stopped = await b.until('document.getElementById("play").getAttribute("aria-pressed") === "false"', 240000);
  check(stopped && await b.eval('clipdemoPage.pictures') === 10, `${what}: Play ended at picture ${await b.eval('clipdemoPage.pictures')}`);
  await shows(b, ref.pictures[9], `${what}: where Play stopped`);
  await setSpeed(b, 1);
}

// The middle of an element, in CSS pixels of the viewport.
const middleOf = (b, selector) => b.eval(`(() => {
  const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
  return [r.left + r.width / 2, r.top + r.height / 2];
})()`);

// Whether the answers lie apart from the picture, none of them over it.
const apart = b => b.eval(`(() => {
  const f = document.getElementById('frame').getBoundingClientRect(), a = document.getElementById('ask').getBoundingClientRect();
  return a.height > 0 && (a.top >= f.bottom - 0.5 || a.left >= f.right - 0.5);
})()`);

// ?predict=exact: asked before each edge and each side's picture, answered
// by keys, clicks and touches, judged by the native --explain's decisions,
// scored; the finished polygon's score kept across a reload, a polygon
// left unfinished not.
async function predicting(b, base) {
  const what = '?predict=exact, seed 3';
  const ref = explained(['--seed=3'], cyclesKeys(2));
  const cycleEdges = ref.edges.slice(0, ref.edges.findIndex((e, i) => i > 0 && e.side === 'top' && e.j === 1) >>> 0);
  const counts = ref.sides.slice(0, 4).map(line => line.split(' ').length - 2);
  const CASES = ['inside', 'outside', 'leaves', 'enters'];
  await b.open(`${base}?seed=3`);
  await b.eval('localStorage.clear()');
  await b.open(`${base}?predict=exact&seed=3`);
  if (!await picture(b, 1, what)) return;
  const caption = () => text(b, 'caption');
  const settled = async before => {
    await b.until(`document.getElementById('caption').textContent !== ${JSON.stringify(before)}`, 10000);
    return caption();
  };
  let said = await caption(), right = 0, asked = 0;
  await b.key('ArrowRight');
  await picture(b, 2, `${what}: the top side's edges`);
  for (const [k, e] of cycleEdges.entries()) {
    const where = `${what}, ${e.side} edge ${e.j}`;
    if (k > 0) {
      if (e.j === 1) {
        await b.key('ArrowRight');
        await picture(b, 2 + ['top', 'right', 'bottom', 'left'].indexOf(e.side), where);
      } else {
        await b.clickOn('#ask-next');
      }
    }
    said = await settled(said);
    const step = await b.eval('JSON.stringify({edge: !!clipdemoPage.step().edge, decided: !document.getElementById("edge").hidden})');
    check(said.startsWith(`${e.side[0].toUpperCase()}${e.side.slice(1)} side`) && said.includes(`edge ${e.j} from S (`) &&
          said.includes('what does this edge add? The answers: 1, inside: S; 2, outside: nothing; 3, leaves: S and the crossing point; 4, enters: the crossing point.'),
          `${where}: the live region says "${said}"`);
    check(step === '{"edge":true,"decided":false}', `${where}: before the answer the page shows ${step}`);
    const labels = (await b.eval('clipdemoPage.labels()')).map(l => l.text);
    check(labels.includes(`edge ${e.j}: ?`) && !labels.some(t => CASES.some(c => t.includes(c))), `${where}: before the answer the picture is labelled ${labels}`);
    if (k === 0) {
      await shows(b, ref.pictures[0], `${where}: the picture before the side`);
      const drawn = await b.eval(`(() => { const v = document.getElementById('view'), d = v.getContext('2d').getImageData(0, 0, v.width, v.height).data;
        let n = 0; for (let i = 0; i < d.length; i += 4) n += d[i] + d[i + 1] + d[i + 2] > 0; return n / (d.length / 4); })()`);
      check(drawn > 0.5, `${where}: the view shows ${drawn} of its pixels, the rest black`);
      check(await apart(b), `${where}: the answers cover the picture`);
      // Nothing steps past the question, nor answers the program.
      await b.key('ArrowRight');
      await b.key('Enter');
      await b.key('End');
      await settle(b);
      check(await caption() === said && await b.eval('clipdemoPage.pictures') === 2, `${where}: →, Enter or End went past the question`);
    }
    // A wrong answer at the second edge, by a click; the others right, by
    // keys, and by a touch at the third.
    const kase = e.kase.replace(' by rounding', ''), wrong = k === 1, given = wrong ? CASES[(CASES.indexOf(kase) + 1) % 4] : kase;
    if (wrong) await b.clickOn(`#ask-edge [data-answer="${given}"]`);
    else if (k === 2) await b.touch(...await middleOf(b, `#ask-edge [data-answer="${given}"]`));
    else await b.key(String(CASES.indexOf(given) + 1));
    said = await settled(said);
    const badge = await b.eval('document.querySelector("#edge-branch .badge") && !document.getElementById("edge").hidden ? document.querySelector("#edge-branch .badge").textContent : null');
    const verdict = wrong ? `Not right: you said ${given}, but this edge ` : 'Right: this edge ';
    check(said.startsWith(verdict) && said.includes(e.kase) && badge === e.kase, `${where}: answered ${given}, the page says "${said}", badge "${badge}"`);
    if (wrong && e.kase.endsWith('by rounding')) check(said.includes('decided by rounding'), `${where}: a wrong answer by rounding does not say so`);
    asked++;
    right += wrong ? 0 : 1;
    const last = k === cycleEdges.length - 1 || cycleEdges[k + 1].side !== e.side;
    if (!last) continue;
    // The side's count of corners, before its picture.
    const side = ['top', 'right', 'bottom', 'left'].indexOf(e.side), where2 = `${what}, after the ${e.side} side`;
    await b.clickOn('#ask-next');
    said = await settled(said);
    check(said.startsWith(`How many corners will the polygon have after the ${e.side} side?`), `${where2}: the live region says "${said}"`);
    await shows(b, ref.pictures[side], `${where2}: before the count`);
    const lines = await b.eval('document.querySelectorAll("#steps li").length');
    check(lines === side + 1, `${where2}: the panel lists ${lines} trace lines before the count`);
    const focused = await b.eval('document.activeElement && document.activeElement.id');
    check(focused === 'count', `${where2}: the focus is on ${focused}, not the number field`);
    const n = counts[side], countWrong = side === 1;
    if (countWrong) {
      // By touch: + to one more than the count, then Answer.
      await b.eval('document.getElementById("count").value = ""');
      for (let i = 0; i <= n; ++i) await b.touch(...await middleOf(b, '#count-more'));
      await b.touch(...await middleOf(b, '#count-answer'));
    } else {
      for (const digit of String(n)) await b.key(digit);
      await b.key('Enter');
    }
    said = await settled(said);
    asked++;
    right += countWrong ? 0 : 1;
    const sideRight = countWrong ? `Not right: you said ${n + 1}; ` : 'Right: ';
    check(said.startsWith(`${sideRight}the polygon has ${n} corner`), `${where2}: the count answered, the page says "${said}"`);
    check(said.includes(`${side === 3 ? 'This polygon' : 'This polygon so far'}: ${right} of ${asked} right`),
          `${where2}: the score is not ${right} of ${asked}: "${said}"`);
    await shows(b, ref.pictures[side + 1], `${where2}: once counted`);
  }
  check(/corner counts \d of 4/.test(said), `${what}: the cycle's score by category: "${said}"`);
  // The handout prints the answers.
  await b.eval('window.print = () => {}; document.getElementById("handout").scrollIntoView()');
  await b.clickOn('#handout');
  const printed = await b.eval('(document.querySelector("#handout-pages .answers") || {}).textContent || ""');
  check(printed.startsWith('Your answers') && printed.includes(`This polygon: ${right} of ${asked} right.`),
        `${what}: the handout's answers say "${printed}"`);
  await b.eval('window.dispatchEvent(new Event("afterprint"))');
  const kept = JSON.parse(await b.eval('localStorage.getItem("clipdemo.predict")'));
  const [polygon] = kept.cycles, today = polygon.date.slice(0, 10);
  check(kept.cycles.length === 1 && kept.unfinished === 0 && polygon.what === 'seed 3' && polygon.rule === 'exact' &&
        polygon.right === right && polygon.of === asked && polygon.by.corners.of === 4 && polygon.key.startsWith('window: 219,164,419,314\npolygon: '),
        `${what}: the browser keeps ${JSON.stringify(kept)}`);
  // A reload keeps the curve, each polygon's bar labelled; Another polygon
  // goes on to seed 4's, whose one answer is no finished polygon.
  await b.open(`${base}?predict=exact&seed=3`);
  if (!await picture(b, 1, `${what}, reloaded`)) return;
  const bars = () => b.eval('[...document.querySelectorAll("#curve-bars li")].map(li => li.textContent)');
  check(await text(b, 'curve-text') === '1 polygon answered.' && JSON.stringify(await bars()) === JSON.stringify([`seed 3 · ${today} · ${right} of ${asked}`]),
        `${what}, reloaded: the curve says "${await text(b, 'curve-text')}", its bars ${JSON.stringify(await bars())}`);
  const kinds = await b.eval('[...document.querySelectorAll("#curve-kinds tr")].map(tr => tr.textContent)');
  check(kinds.includes(`corner counts${polygon.by.corners.right} of 4 right`), `${what}: by kind of question ${JSON.stringify(kinds)}`);
  await b.clickOn('#another');
  await picture(b, 6, `${what}: another polygon`);
  await shows(b, ref.pictures[5], `${what}: another polygon`);
  await b.key('ArrowRight');
  await picture(b, 7, `${what}: another polygon's first edge`);
  said = await settled(await caption());
  const next = ref.edges[cycleEdges.length];
  await b.key(String(CASES.indexOf(next.kase.replace(' by rounding', '')) + 1));
  said = await settled(said);
  check(said.startsWith('Right: this edge'), `${what}: another polygon's first edge answered: "${said}"`);
  check(await text(b, 'curve-text') === '1 polygon answered.' && (await bars()).length === 1,
        `${what}: an unfinished polygon counted: "${await text(b, 'curve-text')}"`);
  // Seed 3 again, answered again: its first score stays, the one bar.
  await b.open(`${base}?predict=exact&seed=3`);
  if (!await picture(b, 1, `${what}, again`)) return;
  check((await bars()).length === 1, `${what}: a reload counts the unfinished polygon: ${JSON.stringify(await bars())}`);
  // The answers under the picture on a phone and in full screen, the
  // question large enough for a class.
  await resize(b, 390, 844);
  await b.key('ArrowRight');
  await settle(b);
  check(await apart(b), `${what}: on a phone the answers cover the picture`);
  await resize(b, 1920, 1080);
  await b.key('f');
  if (check(await b.until('document.fullscreenElement && document.fullscreenElement.id === "present"'), `${what}: f does not present`)) {
    await settle(b);
    const size = await b.eval('parseFloat(getComputedStyle(document.querySelector("#ask-edge button")).fontSize)');
    check(size >= 30 && await apart(b), `${what}: in full screen the answers are ${size} pixels high, or cover the picture`);
    await b.eval('document.exitFullscreen()');
  }
  await resize(b, 1280, 900);
  await b.eval('document.getElementById("reset").scrollIntoView()');
  await b.clickOn('#reset');
  check(await text(b, 'curve-text') === 'No polygon answered yet.' && await b.eval('localStorage.getItem("clipdemo.predict")') === '{"cycles":[],"unfinished":0}',
        `${what}: Reset leaves "${await text(b, 'curve-text')}"`);
}

// ?predict with a polygon of the address: a wrong answer at an edge that
// rounding decided says so; Another polygon leaves the polygon for random ones.
async function predictingRounding(b, base) {
  const what = '?predict=exact&polygon=, an end within half a pixel of the right side line';
  const corners = '418.75,164 350,250 300,200';
  const ref = explained([`--polygon=${corners}`], cyclesKeys(1));
  const rounded = ref.edges.findIndex(e => e.kase.endsWith('by rounding'));
  if (!check(rounded >= 0, `${what}: the native program decides no edge by rounding`)) return;
  await b.open(`${base}?predict=exact&polygon=${corners.replace(/ /g, '+')}&window=219,164,419,314`);
  if (!await picture(b, 1, what)) return;
  const CASES = ['inside', 'outside', 'leaves', 'enters'];
  let said = '';
  for (const [k, e] of ref.edges.slice(0, rounded + 1).entries()) {
    // To the edge's question, a side's count on the way answered by its number.
    for (;;) {
      await b.key('ArrowRight');
      await b.until('document.body.classList.contains("asking")', 10000);
      if (await b.eval('!!clipdemoPage.step().edge')) break;
      await b.eval('document.getElementById("count").value = "0"');
      await b.key('Enter');
      await b.until('!document.body.classList.contains("asking")', 10000);
    }
    const kase = e.kase.replace(' by rounding', ''), given = k === rounded ? CASES[(CASES.indexOf(kase) + 1) % 4] : kase;
    await b.key(String(CASES.indexOf(given) + 1));
    await b.until('!document.body.classList.contains("asking")', 10000);
    said = await text(b, 'caption');
  }
  check(said.startsWith('Not right: you said') && said.includes('by rounding') && said.includes('This edge was decided by rounding'),
        `${what}: a wrong answer by rounding: "${said}"`);
  // With questions open, Another polygon asks first.
  const loaded = new Promise(resolve => b.on(method => method === 'Page.loadEventFired' && resolve()));
  await b.clickOn('#another');
  check(!await b.eval('document.getElementById("ask-leave").hidden') && await text(b, 'ask-leave-text').then(t => t.startsWith('Go on to another one?')),
        `${what}: Another polygon does not ask first`);
  await b.clickOn('#ask-leave-yes');
  await Promise.race([loaded, new Promise(resolve => setTimeout(resolve, 30000))]);
  const search = await b.eval('location.search');
  check(/^\?predict=exact&window=219,164,419,314(&seed=\d+)?$/.test(search), `${what}: Another polygon opens ${search}`);
  check(JSON.parse(await b.eval('localStorage.getItem("clipdemo.predict")')).unfinished >= 1, `${what}: the polygon left is not counted unfinished`);
}

// The page in a dark scheme, and in full screen.
async function darkAndPresent(b, base) {
  await b.page('Emulation.setEmulatedMedia', {features: [{name: 'prefers-color-scheme', value: 'dark'}]});
  await b.open(base + '?seed=2');
  await picture(b, 1, 'dark');
  const ground = await b.eval('getComputedStyle(document.documentElement).backgroundColor');
  check(/rgb\((\d+), \1, \1\)/.test(ground) && Number(/\d+/.exec(ground)[0]) < 60, `dark: the page's ground is ${ground}`);
  await b.page('Emulation.setEmulatedMedia', {features: [{name: 'prefers-color-scheme', value: 'light'}]});
  await resize(b, 1280, 720);
  await b.key('f');
  const full = await b.until('document.fullscreenElement && document.fullscreenElement.id === "present"');
  if (check(full, 'f does not put the picture in full screen')) {
    await settle(b);
    const size = await b.eval('parseFloat(getComputedStyle(document.getElementById("caption")).fontSize)');
    check(size >= 24, `in full screen the caption's text is ${size} pixels high`);
    await b.eval('document.exitFullscreen()');
  }
  await resize(b, 1280, 900);
}

// Over HTTP no request of the page fails (the icon among them).
async function noFailedRequest(b, url) {
  const failed = [];
  await b.page('Network.enable');
  b.on((method, params) => {
    if (method === 'Network.loadingFailed') failed.push(params.errorText);
    if (method === 'Network.responseReceived' && params.response.status >= 400) failed.push(`${params.response.url}: ${params.response.status}`);
  });
  await b.open(url + '?seed=1');
  await picture(b, 1, 'over HTTP');
  await b.eval('new Promise(resolve => setTimeout(resolve, 500))');
  check(failed.length === 0, `over HTTP these requests failed: ${failed.join(', ')}`);
  check(/^data:image\/png/.test(await b.eval('document.querySelector("link[rel=icon]").href')), 'the page has no icon');
  await b.page('Network.disable');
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

// Predicting's questions, one step at a time: answer(q) gives the answer
// to the open question {name, kind}, or null to step on with →. Steps until
// done() is true in the page, at most `most` keys; returns the captions of
// the verdicts, by question.
async function answerAll(b, answer, done, most = 400) {
  const verdicts = {};
  for (let n = 0; n < most && !await b.eval(done); ++n) {
    const q = await b.eval(`(() => { const s = clipdemoPage.step(), a = clipdemoPage.state.answers;
      return s && s.ask && !(a && a.cycle === clipdemoPage.state.cycle && s.ask.name in a.given) ? {name: s.ask.name, kind: s.ask.kind} : null; })()`);
    const given = q && answer(q);
    if (given === null || given === undefined) {
      const at = await b.eval('JSON.stringify([clipdemoPage.pictures, clipdemoPage.state.view.at])');
      await b.key('ArrowRight');
      await b.until(`JSON.stringify([clipdemoPage.pictures, clipdemoPage.state.view.at]) !== ${JSON.stringify(at)}`, 5000);
      continue;
    }
    if (q.kind === 'choice') await b.key(String(['inside', 'outside', 'leaves', 'enters'].indexOf(given) + 1));
    else {
      await b.eval(`document.getElementById('count').value = '${given}'`);
      await b.clickOn('#count-answer');
    }
    await b.until(`clipdemoPage.state.answers && ${JSON.stringify(q.name)} in clipdemoPage.state.answers.given`, 5000);
    verdicts[q.name] = await text(b, 'caption');
  }
  return verdicts;
}

// Predicting that cannot be cheated: Check my answer closed while a
// polygon's questions are open; Predict turned off asks first, shows no
// picture its question kept back, and, ticked again, asks nothing more of
// that polygon; after a click on Another polygon, Enter and the space bar
// are the page's keys, not the button's again; a curve in the browser's
// storage that no score can be is none.
async function predictingUncheated(b, base) {
  let what = '?predict, a triangle outside the window';
  await b.open(`${base}?seed=3`);
  await b.eval('localStorage.clear()');
  await b.open(`${base}?predict&polygon=100,100+150,100+120,140`);
  if (!await picture(b, 1, what)) return;
  await b.key('ArrowRight');
  await b.until('document.body.classList.contains("asking")', 10000);
  const box = () => b.eval(`(() => { const a = document.getElementById('answer');
    return {open: a.open, closed: a.classList.contains('closed'), hint: document.getElementById('answer-closed').textContent}; })()`);
  await b.eval('document.getElementById("answer").scrollIntoView({block: "center"})');
  await b.clickOn('#answer summary');
  await b.eval('document.querySelector("#answer summary").focus()');
  await b.key('Enter');
  await b.key(' ');
  let c = await box();
  check(!c.open && c.closed && c.hint === " — opens once this polygon's questions are answered",
        `${what}: Check my answer at an open question: ${JSON.stringify(c)}`);
  await b.eval('window.scrollTo(0, 0)');
  await answerAll(b, q => (q.kind === 'choice' ? 'outside' : 0), 'clipdemoPage.state.answers && clipdemoPage.state.answers.recorded');
  await b.eval('document.getElementById("answer").scrollIntoView({block: "center"})');
  await b.clickOn('#answer summary');
  c = await box();
  check(c.open && !c.closed, `${what}: Check my answer once all is answered: ${JSON.stringify(c)}`);

  what = '?predict, seed 3, Predict turned off';
  await b.eval('localStorage.clear()');
  await b.open(`${base}?predict&seed=3`);
  if (!await picture(b, 1, what)) return;
  // To the top side's count, the edges answered whatever they are.
  await answerAll(b, q => (q.kind === 'choice' ? 'inside' : undefined), 'clipdemoPage.step() && clipdemoPage.step().ask && clipdemoPage.step().ask.kind === "number"');
  const at = await b.eval('JSON.stringify({frame: clipdemoPage.step().frame, pictures: clipdemoPage.state.cycle.frames.length})');
  await b.eval('window.scrollTo(0, 0)');
  await b.clickOn('#predict');
  const asked = await b.eval(`({prompt: !document.getElementById('ask-leave').hidden, text: document.getElementById('ask-leave-text').textContent,
    checked: document.getElementById('predict').checked, focused: document.activeElement.id})`);
  check(asked.prompt && asked.checked && asked.focused === 'ask-leave-no' && asked.text.startsWith('Turn Predict off?'),
        `${what}: unticked with questions open: ${JSON.stringify(asked)}`);
  await b.key('Enter');
  check(await b.eval('document.getElementById("ask-leave").hidden && clipdemoPage.state.view.predict && document.body.classList.contains("asking")'),
        `${what}: Keep answering does not keep them`);
  await b.clickOn('#predict');
  await b.clickOn('#ask-leave-yes');
  const off = await b.eval(`JSON.stringify({predict: clipdemoPage.state.view.predict, frame: clipdemoPage.step().frame, edge: !!clipdemoPage.step().edge,
    curve: localStorage.getItem('clipdemo.predict')})`);
  check(JSON.parse(off).predict === false && JSON.parse(off).frame === JSON.parse(at).frame && !JSON.parse(off).edge &&
        JSON.parse(JSON.parse(off).curve).unfinished === 1 && JSON.parse(JSON.parse(off).curve).cycles.length === 0,
        `${what}: turned off at the count asked over picture ${JSON.parse(at).frame + 1} (of ${JSON.parse(at).pictures} drawn), the page shows ${off}`);
  await settle(b);
  await b.clickOn('#predict');
  await settle(b);
  const again = await b.eval(`({predict: clipdemoPage.state.view.predict, asking: document.body.classList.contains('asking'), score: document.getElementById('ask-score').textContent,
    choices: !document.getElementById('ask-edge').hidden, count: !document.getElementById('ask-count').hidden})`);
  check(again.predict && !again.asking && !again.choices && !again.count && again.score.includes('its score is not counted: another polygon asks afresh'),
        `${what}: ticked again: ${JSON.stringify(again)}`);

  what = '?predict, seed 3, Another polygon';
  await b.open(`${base}?predict&seed=3`);
  if (!await picture(b, 1, what)) return;
  const cycleNow = () => b.eval('clipdemoPage.state.cycle.lines[0]');
  await b.clickOn('#another');
  await picture(b, 6, what);
  const second = await cycleNow();
  for (const key of ['Enter', ' ', 'Enter']) await b.key(key);
  await settle(b);
  check(await cycleNow() === second && await b.eval('document.activeElement.id') !== 'another',
        `${what}: Enter and the space bar after a click on it skip a polygon, or it keeps the focus`);
  // By keys on the button, the focus goes to the picture.
  await b.eval('document.getElementById("another").focus()');
  await b.key('Enter');
  await b.until(`clipdemoPage.state.cycle.lines[0] !== ${JSON.stringify(second)}`, 10000);
  const third = await cycleNow();
  await b.key('Enter');
  await settle(b);
  check(await cycleNow() === third && await b.eval('document.activeElement.id') === 'view',
        `${what}: Enter on the button, then Enter again: the focus on ${await b.eval('document.activeElement.id')}`);

  what = 'a learning curve no score can be';
  for (const kept of ['{"cycles":[{"what":"seed 1","key":"k","date":"2025-01-01T00:00:00Z","rule":"exact","right":1e308,"of":1e308,"by":{}}],"unfinished":1e308}',
                      '{"polygons":[[1e308,1e308]]}']) {
    await b.eval(`localStorage.setItem('clipdemo.predict', ${JSON.stringify(kept)})`);
    await b.open(`${base}?predict&seed=3`);
    if (!await picture(b, 1, what)) return;
    const shown = await b.eval(`({text: document.getElementById('curve-text').textContent, bars: document.querySelectorAll('#curve-bars li').length,
      infinite: /Infinity|NaN/.test(document.getElementById('answers').innerHTML)})`);
    check(shown.text === 'No polygon answered yet.' && !shown.bars && !shown.infinite, `${what}: ${kept} shows ${JSON.stringify(shown)}`);
  }
}

// Predict by the textbook's rule, the default: on seed 37235 the answers of
// the textbook's algorithm in real numbers, as the native program's why
// lines give them, are all right, and where the program's rounding decides
// otherwise the verdict says so.
async function predictingTextbook(b, base, downloads) {
  const what = '?predict, seed 37235, the textbook\'s answers';
  const r = native(['--explain=why', '--seed=37235'], '\r\r\r\r\r\x1b'), answers = {};
  for (const line of r.out.split('\n')) {
    const edge = /^why (\w+) edge (\d+): .* textbook=(\w+)$/.exec(line), side = /^why (\w+): textbook=(\d+) /.exec(line);
    if (edge) answers[`${edge[1]} ${edge[2]}`] = edge[3];
    if (side) answers[side[1]] = Number(side[2]);
  }
  check(answers['bottom 4'] === 'inside' && answers.bottom === 9, `${what}: the native program's why lines say ${JSON.stringify(answers)}`);
  await b.open(`${base}?seed=3`);
  await b.eval('localStorage.clear()');
  await b.open(`${base}?predict&seed=37235`);
  if (!await picture(b, 1, what)) return;
  check(await b.eval('document.getElementById("ask-rule").value') === 'textbook', `${what}: the rule is not the textbook's`);
  const verdicts = await answerAll(b, q => answers[q.name], 'clipdemoPage.state.answers && clipdemoPage.state.answers.recorded');
  const kept = JSON.parse(await b.eval('localStorage.getItem("clipdemo.predict")') || '{}');
  const [polygon] = kept.cycles || [];
  check(polygon && polygon.rule === 'textbook' && polygon.right === polygon.of && polygon.of === Object.keys(answers).length &&
        polygon.by['by rounding'].right === 2, `${what}: the score kept ${JSON.stringify(kept)}`);
  const own = 'This program\'s own rule, which rounds the ends to whole pixels and takes an end on the side line as crossing it,';
  check(verdicts['bottom 4'].startsWith(`Right: in real numbers this edge is inside. By the textbook's rule it adds P. ${own} decides that it leaves ` +
                                       'by rounding, as follows.'),
        `${what}: bottom edge 4: "${verdicts['bottom 4']}"`);
  // That both rules give the same polygon, said once, at the first edge
  // that adds anything.
  const same = 'This program\'s own rule adds each corner inside with the edge that starts there, not the one that ends there: the same polygon.';
  const saying = Object.keys(verdicts).filter(name => verdicts[name].includes(same));
  check(saying.join() === 'top 1' && verdicts['top 1'].includes('By the textbook\'s rule it adds the crossing point, then P.'),
        `${what}: the same polygon said at ${saying}: "${verdicts['top 1']}"`);
  check(verdicts.bottom.startsWith('Right: in real numbers, the textbook\'s algorithm followed from the polygon as given, the polygon has 9 corners ' +
                                   `after the bottom side. ${own} leaves 11 corners:`) && verdicts.left.includes(' 8 corners after the left side'),
        `${what}: the counts: "${verdicts.bottom}", "${verdicts.left}"`);
  check(verdicts.left.includes(`This polygon: ${polygon.of} of ${polygon.of} right`), `${what}: the last verdict: "${verdicts.left}"`);
  // Saved as CSV for a teacher: a line for the polygon, each kind's score.
  await b.eval('document.getElementById("curve-csv").scrollIntoView({block: "center"})');
  await b.clickOn('#curve-csv');
  const file = path.join(downloads, 'clipdemo-answers-sutherland-hodgman.csv');
  if (!check(await downloaded(file), `${what}: Save as CSV wrote no ${path.basename(file)}: ${fs.readdirSync(downloads)}`)) return;
  const lines = fs.readFileSync(file, 'utf8').split('\r\n');
  check(lines.length === 3 && lines[0].startsWith('algorithm,cycle,date,rule,right,of,inside right,inside of,') &&
        lines[1].startsWith(`sutherland-hodgman,seed 37235,${polygon.date},textbook,${polygon.of},${polygon.of},`),
        `${what}: the CSV: ${JSON.stringify(lines)}`);
}

// Check my answer with answers a student's program could write, too long
// to be sense: 3,000 corners a side judged; 10 MB refused, and so is an
// answer of fewer characters than the page judges in bytes but more bytes;
// the page goes on taking keys.
async function bigAnswers(b, base) {
  const what = 'Check my answer, big answers';
  await b.open(base + '?polygon=200,100+300,200+250,164+200,250+120,250+120,100&explain');
  if (!await picture(b, 1, what)) return;
  for (let n = 2; n <= 5; ++n) {
    await b.key('Enter');
    if (!await picture(b, n, what)) return;
  }
  await b.eval('document.getElementById("answer").open = true');
  const checked = async answer => {
    await b.eval(`(() => { const t = document.getElementById('answer-text'); t.value = ${answer}; t.dispatchEvent(new Event('input'));
      document.getElementById('check').click(); })()`);
    return b.eval(`({headline: document.getElementById('verdict-headline').textContent, lines: document.getElementById('verdict-lines').textContent})`);
  };
  const corners = '["top", "right", "bottom", "left"].map(s => s + ": " + Array.from({length: 3000}, (_, i) => (220 + i % 199) + "," + (165 + i * 7 % 149)).join(" ")).join("\\n")';
  let v = await checked(corners);
  check(v.headline === '✗ The top side differs.' && /… \(\d+ characters more\)\n/.test(v.lines), `${what}: 3,000 corners a side: ${JSON.stringify(v).slice(0, 400)}`);
  v = await checked('"top: " + "1,2 ".repeat(2500000)');
  check(v.headline === 'Your answer is longer than the page judges, 256 KB, so that a check stays within a click: it is not checked. ' +
        "--check reads 1 MB of a program's output.", `${what}: 10 MB: ${v.headline}`);
  v = await checked('"top: " + "€".repeat(100000)');
  check(v.headline.startsWith('Your answer is longer than the page judges, 256 KB'), `${what}: 300,005 bytes in 100,005 characters: ${v.headline}`);
  await b.eval('window.scrollTo(0, 0)');
  await b.key('ArrowLeft');
  check(await b.until('clipdemoPage.step().frame === 3', 5000), `${what}: after 10 MB, ← does not step back`);
}

// The address follows the step under 300 arrow keys at 30 a second: once
// they stop, and at a reload (F5) right after quick keys.
async function addressUnderKeys(b, base) {
  const what = 'the address under fast keys';
  await b.open(`${base}?seed=3&explain&edges`);
  if (!await picture(b, 1, what)) return;
  const place = () => b.eval(`(() => { const s = clipdemoPage.step(); return (s.frame > 0 || s.edge ? '&step=' + (s.frame + 1) : '') + (s.edge ? '&edge=' + s.edge.j : ''); })()`);
  const start = Date.now();
  for (let n = 0; n < 300; ++n) {
    await new Promise(resolve => setTimeout(resolve, Math.max(0, start + n * 33 - Date.now())));
    await b.key(n % 40 < 30 ? 'ArrowRight' : 'ArrowLeft');
  }
  const want = await place();
  await b.until(`location.search.endsWith(${JSON.stringify(want)}) && /seed=\\d+/.test(location.search)`, 2000);
  check((await b.eval('location.search')).endsWith(want), `${what}: once the keys stop, the address is ${await b.eval('location.search')}, the step ${want}`);
  for (let n = 0; n < 10; ++n) await b.key('ArrowRight');
  const where = await status(b), then = await place();
  const loaded = new Promise(resolve => b.on(method => method === 'Page.loadEventFired' && resolve()));
  await b.key('F5');
  await Promise.race([loaded, new Promise(resolve => setTimeout(resolve, 30000))]);
  await b.until(`window.clipdemoPage && document.getElementById('status').textContent === ${JSON.stringify(where)}`, 10000);
  check(await status(b) === where && (await b.eval('location.search')).endsWith(then), `${what}: reloaded at "${await status(b)}", not "${where}"`);
}

// Check my answer: the comparison of --check in the page's module, then
// the page's box, by keys and clicks: the question shown to copy, a right
// answer checked with Ctrl+Enter in the box, the output of a clipper that
// leaves out the closing edge checked with the Check button, its report in
// parts and said on the status line, the picture of the side that differs
// by a click and by a finger on a phone (and not before the program shows
// it), the exact rule, the input copied, and the end of the program; --check itself, which would run a program, is
// refused.
async function checkingAnswers(b, base) {
  await b.open(base + '?polygon=200,100+300,200+250,164+200,250+120,250+120,100&explain');
  if (!check(await b.until('clipdemoPage.pictures > 0'), 'the module does not start')) return;
  const question = 'window: 219,164,419,314\npolygon: 200,100 300,200 250,164 200,250 120,250 120,100 200,100';
  const compare = answer => b.eval(`clipdemoPage.compare('219,164,419,314',
    '200,100 300,200 250,164 200,250 120,250 120,100 200,100', ${JSON.stringify(answer)}, false)`);
  // What docs/clipper.py prints for it, and what it prints with its loop
  // started at the second corner, the closing edge left out.
  const right = 'top: 264,164 300,200 250,164 200,250 120,250 120,164 264,164\n' +
                'right: 264,164 300,200 250,164 200,250 120,250 120,164\n' +
                'bottom: 300,200 250,164 200,250 120,250 120,164 264,164\n' +
                'left: 264,164 300,200 250,164 219,217.32 219,164\n';
  const closingLeftOut = 'top: 264,164 300,200 250,164 200,250 120,250 120,164 264,164\n' +
                         'right: 300,200 250,164 200,250 120,250 120,164 300,200\n' +
                         'bottom: 250,164 200,250 120,250 120,164 250,164\n' +
                         'left: 219,217.32 219,217.32\n';
  // The module's verdict: the fields of one case of --check-report=json.
  const agrees = await compare(right);
  check(JSON.parse(agrees).agrees === true, `a right answer: ${agrees}`);
  const differs = await compare(right.replace('219,217.32', '219,217.4')), fields = JSON.parse(differs);
  check(fields.agrees === false && fields.side === 'left' && fields.failure === null &&
        fields.first_difference.yours === '219,217.4' && fields.first_difference.reference === '219,217.32',
        `a wrong answer: ${differs}`);

  // The whole cycle shown, the box opened by a click and reached by Tab.
  for (let n = 2; n <= 5; ++n) {
    await b.key('Enter');
    if (!check(await b.until(`clipdemoPage.pictures >= ${n}`), `no picture ${n}`)) return;
  }
  const into = id => b.eval(`document.getElementById('${id}').scrollIntoView({block: 'center'})`);
  await into('answer');
  await b.clickOn('#answer summary');
  check(await b.eval(`document.getElementById('answer').open`), 'a click opens Check my answer');
  check(await text(b, 'question') === question, `the question: ${await text(b, 'question')}`);
  for (const id of ['question', 'copy-question', 'answer-text']) {
    await b.key('Tab');
    check(await b.eval('document.activeElement.id') === id, `Tab reaches ${id}: ${await b.eval('document.activeElement.id')}`);
  }
  const verdict = () => b.eval(`(() => {
    const $ = id => document.getElementById(id), shown = id => ($(id).hidden ? null : $(id).textContent);
    return {hidden: $('verdict').hidden, kind: $('verdict').className, headline: $('verdict-headline').textContent,
            sentence: shown('verdict-sentence'), first: shown('verdict-first'), lines: shown('verdict-lines'),
            around: shown('verdict-around'), jump: $('jump-side').hidden ? null : $('jump-side').textContent,
            jumpable: !$('jump-side').disabled, status: $('status').textContent, focused: document.activeElement.id,
            pictures: clipdemoPage.pictures, step: clipdemoPage.step().frame};
  })()`);

  // Keys typed in the box are the box's: not Play, not Present, not a step.
  for (const key of [' ', 'f', 'ArrowLeft', 'Home']) await b.key(key);
  check(await b.eval(`document.getElementById('answer-text').value === ' f' && !clipdemoPage.state.view.playing &&
                      !document.fullscreenElement && clipdemoPage.step().frame === 4`), 'keys typed in the box reach the page');
  // All of it selected by Ctrl+A, a right answer pasted over it and
  // checked by Ctrl+Enter in the box.
  // Back in the box (a check puts the focus on the verdict), all of it selected.
  const selectAll = async () => {
    await b.clickOn('#answer-text');
    const a = {key: 'a', code: 'KeyA', windowsVirtualKeyCode: 65, modifiers: 2};
    await b.page('Input.dispatchKeyEvent', {type: 'rawKeyDown', ...a, commands: ['selectAll']});
    await b.page('Input.dispatchKeyEvent', {type: 'keyUp', ...a});
  };
  await selectAll();
  await b.page('Input.insertText', {text: right});
  await b.key('Enter', 2);
  let v = await verdict();
  check(!v.hidden && v.kind === 'agrees' &&
        v.headline === '✓ Your answer agrees with the reference, by the textbook rule (real numbers, within 0.01).' &&
        v.status === 'Your answer agrees with the reference, by the textbook rule (real numbers, within 0.01).' &&
        v.focused === 'verdict-headline' && v.pictures === 5 && v.step === 4 && !v.sentence && !v.jump,
        `a right answer, by Ctrl+Enter: ${JSON.stringify(v)}`);
  check(await b.eval(`document.getElementById('answer-text').value`) === right, 'the box holds the lines pasted, no key lost to the program');

  // The clipper that leaves out the closing edge, checked by the button.
  await selectAll();
  await b.page('Input.insertText', {text: closingLeftOut});
  await into('check');
  await b.clickOn('#check');
  v = await verdict();
  const sentence = 'Your program leaves out the closing edge, from the last corner back to the first: a polygon\'s last corner joins its first.';
  check(!v.hidden && v.kind === 'differs' && v.headline === '✗ The right side differs.' && v.sentence === sentence &&
        v.first === 'The first corner that differs: yours 300,200, the reference\'s 264,164.' &&
        v.lines === 'yours:     right: 300,200 250,164 200,250 120,250 120,164 300,200\n' +
                    'reference: right: 300,200 250,164 200,250 120,250 120,164 264,164 300,200\n' &&
        v.around === 'right edge 5: 120,250 120,164: inside: 120,164\nright edge 6: 120,164 264,164: inside: 264,164\n' +
                     'right edge 1: 264,164 300,200: inside: 300,200\n' &&
        v.status === 'Your answer differs: the right side differs. The first corner that differs: yours 300,200, ' +
                     `the reference's 264,164. ${sentence}` &&
        v.jump === 'Show the right side\'s picture' && v.jumpable,
        `the closing edge left out: ${JSON.stringify(v)}`);
  await into('jump-side');
  await b.clickOn('#jump-side');
  v = await verdict();
  check(v.step === 2 && await b.eval('document.activeElement.id') === 'view' && v.pictures === 5,
        `the right side's picture: step ${v.step}, focus on ${await b.eval('document.activeElement.id')}`);
  // Over the right side's picture the student's polygon, dashed, over the
  // reference's, the first corner that differs ringed and labelled in each,
  // and the reference's edge that made its corner; over no other picture.
  const overlaid = () => b.eval(`(() => {
    const c = document.getElementById('overlay'), d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data, n = {};
    for (let i = 0; i < d.length; i += 4) {
      const rgb = (d[i] << 16 | d[i + 1] << 8 | d[i + 2]).toString(16).padStart(6, '0');
      if (d[i + 3] === 255 && (rgb === 'd55e00' || rgb === '009e73' || rgb === 'f0e442')) n[rgb] = (n[rgb] || 0) + 1;
    }
    return {labels: clipdemoPage.labels().map(l => l.text).filter(t => ['yours', 'reference', 'edge 6'].includes(t)).sort(), n,
            drawn: document.getElementById('verdict-drawn').textContent};
  })()`);
  let o = await overlaid();
  check(o.labels.join() === 'edge 6,reference,yours' && o.n.d55e00 > 500 && o.n['009e73'] > 500 && o.n.f0e442 > 100 &&
        o.drawn.startsWith('Drawn over the right side\'s picture: your polygon dashed in red over the reference\'s in green'),
        `the answer over the right side's picture: ${JSON.stringify(o)}`);
  await b.key('ArrowLeft');
  await b.until('clipdemoPage.step().frame === 1');
  o = await overlaid();
  check(!o.labels.length && !o.n.d55e00, `the answer over the top side's picture: ${JSON.stringify(o)}`);
  // Edge by edge: the student's line beside the side's result at the right
  // side's edges, its first corner that differs marked; not at the top's.
  await b.clickOn('#edges');
  await b.until('clipdemoPage.step().edge !== null || clipdemoPage.state.view.edges');
  const beside = () => b.eval(`({pass: clipdemoPage.step().edge && clipdemoPage.step().edge.pass, hidden: document.getElementById('yours').hidden,
    marked: [...document.querySelectorAll('#yours-list li.differs')].map(li => li.textContent)})`);
  let seen = await beside();
  for (let n = 0; n < 20 && seen.pass !== 'right'; ++n) {
    check(seen.hidden, `the student's line beside the ${seen.pass} side's edge: ${JSON.stringify(seen)}`);
    await b.key('ArrowRight');
    seen = await beside();
  }
  check(seen.pass === 'right' && !seen.hidden && seen.marked.join() === '1 300,200', `at the right side's edge: ${JSON.stringify(seen)}`);
  await b.clickOn('#edges');

  // On a phone, by a finger: the picture above, never under the box.
  await resize(b, 390, 844);
  await b.key('End');
  await into('jump-side');
  const box = await b.eval(`(() => { const r = document.getElementById('jump-side').getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()`);
  await b.touch(...box);
  check(await b.until('clipdemoPage.step().frame === 2'), 'a finger on the button shows the right side\'s picture');
  const laid = await b.eval(`(() => {
    const f = document.getElementById('frame').getBoundingClientRect(), a = document.getElementById('answer').getBoundingClientRect();
    return {frameBottom: f.bottom, answerTop: a.top, wide: document.documentElement.scrollWidth};
  })()`);
  check(laid.answerTop >= laid.frameBottom && laid.wide <= 390, `on a phone: ${JSON.stringify(laid)}`);
  await resize(b, 1280, 720);

  // The exact rule, chosen with the keyboard: this program's own rule keeps
  // the top side's repeated corner, which the textbook's comparison drops.
  await into('answer-rule');
  await b.eval(`document.getElementById('answer-rule').focus()`);
  await b.key('ArrowDown');
  check(await b.eval('clipdemoPage.state.answer.exact') === true, 'ArrowDown in the list chooses the exact rule');
  await b.clickOn('#check');
  v = await verdict();
  check(v.kind === 'differs' && v.headline === '✗ The top side differs.' &&
        v.lines.includes('\nreference: top: 264,164 300,200 250,164 250,164 200,250 '), `by the exact rule: ${JSON.stringify(v)}`);

  // Copy the input: the two lines on the clipboard, as a clipper reads them.
  await b.send('Browser.grantPermissions', {permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite']});
  await into('copy-question');
  await b.clickOn('#copy-question');
  await b.until(`document.getElementById('status').textContent.startsWith('Copied')`, 3000);
  const copied = await b.eval('navigator.clipboard.readText()');
  check(copied === question + '\n' && await text(b, 'status') === 'Copied the two input lines for your clipper.',
        `Copy the input: ${JSON.stringify(copied)}, ${await text(b, 'status')}`);

  // Once the program has ended there is no module to judge.
  for (let n = 0; n < 2 && await b.eval('clipdemoPage.ended === null'); ++n) {
    await b.key('Escape');
    await b.until('clipdemoPage.ended !== null || (clipdemoPage.state.run.wait && clipdemoPage.state.run.wait.last)');
  }
  if (!check(await b.until('clipdemoPage.ended !== null'), 'Esc at the last wait does not end the program')) return;
  await into('check');
  await b.clickOn('#check');
  v = await verdict();
  check(v.headline === 'The program has ended: start it again to check an answer.', `after the end: ${JSON.stringify(v)}`);

  // Checked at the first picture: the right side's picture comes later,
  // and the button waits for it.
  await b.open(base + '?polygon=200,100+300,200+250,164+200,250+120,250+120,100');
  if (!check(await b.until('clipdemoPage.pictures > 0'), 'the module does not start')) return;
  await into('answer');
  await b.clickOn('#answer summary');
  await into('answer-text');
  await b.clickOn('#answer-text');
  await b.page('Input.insertText', {text: closingLeftOut});
  await b.key('Enter', 2);
  v = await verdict();
  const hint = 'The program has not shown that picture yet: Next (Enter) goes on to it.';
  check(v.kind === 'differs' && !v.jumpable && await text(b, 'jump-hint') === hint, `before the right side's picture: ${JSON.stringify(v)}`);
  for (let n = 2; n <= 3; ++n) {
    await into('enter');
    await b.clickOn('#enter');
    if (!check(await b.until(`clipdemoPage.pictures >= ${n}`), `no picture ${n}`)) return;
  }
  v = await verdict();
  check(v.jumpable && await b.eval(`document.getElementById('jump-hint').hidden`), `once the right side's picture is shown: ${JSON.stringify(v)}`);

  await b.open(base + '?check=true');
  if (!check(await b.until('clipdemoPage.ended !== null'), '?check: the program does not end')) return;
  const errors = await text(b, 'errors');
  check(errors === 'clipdemo: --check is not built in: a web page cannot run a program (see --help)\n',
        `?check: ${errors}`);
}

// The line clippers: one cycle of the native program's, --explain and
// recorded, Esc at every wait (it goes on, and at the last ends); its
// lines, the trace's among them, and its decisions.
function lineCycle(algorithm, args) {
  const r = native([`--algorithm=${algorithm}`, '--explain', ...args], '\x1b'.repeat(120));
  const lines = r.out.trimEnd().split('\n');
  return {...r, lines, trace: lines.filter(l => /^(segment|clipped) \d+: /.test(l)),
          decisions: lines.filter(l => /^segment \d+ (test \d+|boundary \w+|result): /.test(l)),
          given: lines.filter(l => /^segment \d+: /.test(l)).length};
}

const LINE_CLIPPERS = ['cohen-sutherland', 'liang-barsky'];

// A line clipper's cycle on the page against the native one: every picture
// against --record's, the panel against the trace up to it, and the
// console against --trace; Enter at each wait, Esc at the last.
async function linesFollowed(b, base, algorithm, query, args) {
  const what = `?algorithm=${algorithm}${query}`, ref = lineCycle(algorithm, args), heard = listen(b);
  await b.open(`${base}?algorithm=${algorithm}${query}&trace`);
  const count = ref.given + 1;
  check(ref.pictures.length === count, `${what}: the native program recorded ${ref.pictures.length} pictures, not ${count}`);
  for (let n = 1; n <= count; ++n) {
    if (!await picture(b, n, `${what}, picture ${n}`)) return;
    await shows(b, ref.pictures[n - 1], `${what}, picture ${n}`);
    const p = await panel(b), want = ref.trace.slice(0, ref.given + n - 1);
    check(JSON.stringify(p.lines) === JSON.stringify(want) && p.shown === want.length - 1,
          `${what}, picture ${n}: the panel lists\n    ${p.lines.join('\n    ')}\n  marked ${p.shown + 1}, not\n    ${want.join('\n    ')}`);
    const said = await text(b, 'caption');
    check(said.startsWith(`Picture ${n} of ${count}`), `${what}, picture ${n}: the caption "${said}"`);
    await b.key('Enter');
  }
  await settle(b);
  await b.key('Escape');
  if (!check(await b.until('clipdemoPage.ended !== null'), `${what}: Esc at the last wait does not end the program`)) return;
  check(heard.logs.join('\n') === ref.trace.join('\n'), `${what}: the console has\n${heard.logs.join('\n')}\nnot the native trace\n${ref.trace.join('\n')}`);
  check(heard.exceptions.length === 0, `${what}: the page threw ${heard.exceptions.join('; ')}`);
}

// Step by step from the first picture of the address: → until the page has
// shown each of the program's decisions, in its order, each step's fields
// (its line, picture, caption, status, badge, deciding lines, labels and k,
// its place from 0) judged by judged(got, where). The lines shown, or null
// without a first picture.
async function stepsFollowed(b, address, what, decisions, judged) {
  await b.open(address);
  if (!await picture(b, 1, what)) return null;
  const seen = [];
  for (let k = 0; k < 400 && seen.length < decisions.length; ++k) {
    await b.key('ArrowRight');
    await b.until(`clipdemoPage.step().edge && !${JSON.stringify(seen)}.includes(clipdemoPage.step().edge.text) || !clipdemoPage.step().edge`, 5000);
    const got = await b.eval(`(() => { const s = clipdemoPage.step(); return s && s.edge ? {text: s.edge.text, frame: s.frame,
      caption: document.getElementById('caption').textContent, status: document.getElementById('status').textContent,
      badge: (document.querySelector('#edge-branch .badge') || {}).textContent, deciding: document.querySelectorAll('#rule .deciding').length,
      labels: clipdemoPage.labels().length} : null; })()`);
    if (!got) continue;
    const where = `${what}, step ${seen.length + 1}`;
    check(got.text === decisions[seen.length], `${where}: the page shows "${got.text}", not "${decisions[seen.length]}"`);
    await judged({...got, k: seen.length}, where);
    seen.push(got.text);
  }
  check(seen.length === decisions.length, `${what}: ${seen.length} steps, not ${decisions.length}`);
  return seen;
}

// End: the program's last of its `count` pictures; Enter its last wait;
// Esc the end; the console what the program wrote, `lines`, and nothing
// thrown.
async function cycleEnded(b, count, heard, lines, what) {
  await b.key('End');
  await b.until(`clipdemoPage.pictures === ${count}`);
  await b.key('Enter');
  await b.until('clipdemoPage.state.run.wait && clipdemoPage.state.run.wait.last', 5000);
  await b.key('Escape');
  await b.until('clipdemoPage.ended !== null');
  check(heard.logs.join('\n') === lines.join('\n'), `${what}: the console has\n${heard.logs.join('\n')}\nnot --explain's\n${lines.join('\n')}`);
  check(heard.exceptions.length === 0, `${what}: the page threw ${heard.exceptions.join('; ')}`);
}

// A line clipper's cycle explained and step by step against --explain: each
// picture explained, with its overlay and caption, and every step of every
// segment by ArrowRight, the program's decision line of its step in order,
// with its caption, status, badge and deciding line; the console as
// --explain writes; the handout and Save cycle.
async function linesStepped(b, base, algorithm, args, downloads) {
  const what = `?algorithm=${algorithm}&explain&edges ${args.join(' ')}`, ref = lineCycle(algorithm, args), heard = listen(b);
  const query = args.map(a => a.slice(2)).join('&');
  await b.open(`${base}?algorithm=${algorithm}&${query}&explain`);
  const count = ref.given + 1;
  for (let n = 1; n <= count; ++n) {
    if (!await picture(b, n, `${what}, picture ${n}`)) return;
    const said = await text(b, 'caption'), labels = (await b.eval('clipdemoPage.labels()')).map(l => l.text);
    check(n === 1 ? labels.length >= ref.given : new RegExp(`^Picture ${n} of ${count}\\. Segment ${n - 1} from \\(`).test(said) && labels.length >= 2,
          `${what}, picture ${n} explained: "${said}", labelled ${labels.join(', ')}`);
    if (n < count) await b.key('Enter');
  }
  // The handout: a picture each and a table of each segment's steps; Save
  // cycle: the cycle's pictures, the native ones.
  await b.eval('window.print = () => {}');
  await b.eval('document.getElementById("handout").scrollIntoView()');
  await b.clickOn('#handout');
  const handout = await b.eval(`({figures: document.querySelectorAll('#handout-pages figure img').length,
    tables: document.querySelectorAll('#handout-pages table').length, title: document.querySelector('#handout-pages h1').textContent})`);
  check(handout.figures === count && handout.tables === count - 1 && handout.title.includes(algorithm === 'cohen-sutherland' ? 'Cohen–Sutherland' : 'Liang–Barsky'),
        `${what}: the handout ${JSON.stringify(handout)}`);
  await b.eval('window.dispatchEvent(new Event("afterprint"))');
  await b.eval('document.getElementById("save-cycle").scrollIntoView()');
  await b.clickOn('#save-cycle');
  const file = path.join(downloads, 'clipdemo-0001.gif');
  const frames = await downloaded(file) ? decodeGif(fs.readFileSync(file)) : [];
  check(frames.length === count && frames.every((f, i) => f.rgb.equals(ref.pictures[i].rgb)), `${what}: Save cycle's GIF has ${frames.length} frames, not the cycle's pictures`);
  fs.rmSync(file, {force: true});
  // Step by step, from the first picture.
  heard.logs.length = 0;
  const steps = await stepsFollowed(b, `${base}?algorithm=${algorithm}&${query}&explain&edges`, what, ref.decisions, async (got, where) => {
    const m = /^segment (\d+) /.exec(got.text);
    check(got.frame === Number(m[1]) - 1, `${where}: over picture ${got.frame + 1}`);
    check(got.caption.startsWith(`Segment ${m[1]}, ${algorithm === 'cohen-sutherland' ? 'test' : 'step'} `) &&
          got.status.startsWith(`Segment ${m[1]}, `) && got.badge && got.deciding >= 1 && got.labels >= 2,
          `${where}: ${JSON.stringify(got)}`);
    if (got.k < 3) await shows(b, ref.pictures[got.frame], `${where}: the picture before the segment`);
  });
  if (steps) await cycleEnded(b, count, heard, ref.lines, what);
}

// ?predict with the line clippers: Cohen–Sutherland's outcodes, four bits
// typed with their field's keys and tapped by their buttons, and its
// decisions by a key, a click and a touch; Liang–Barsky's t_enter and its
// result; right and wrong, against the native --explain's lines, scored;
// on a phone the answers under the picture.
async function linesPredicted(b, base) {
  const caption = () => text(b, 'caption');
  const settled = async before => {
    await b.until(`document.getElementById('caption').textContent !== ${JSON.stringify(before)}`, 10000);
    return caption();
  };
  await b.open(`${base}?seed=3`);
  await b.eval('localStorage.clear()');
  // Cohen–Sutherland, seed 3: segment 1's outcodes and its two tests.
  let what = '?algorithm=cohen-sutherland&predict&seed=3', ref = lineCycle('cohen-sutherland', ['--seed=3']);
  const tests = ref.decisions.map(l => /^segment (\d+) test (\d+): \S+ \S+: outcodes: (\d+) (\d+): (accept|reject|move)/.exec(l)).filter(Boolean);
  await b.open(`${base}?algorithm=cohen-sutherland&predict&seed=3`);
  if (!await picture(b, 1, what)) return;
  let said = await caption();
  await b.key('ArrowRight');
  said = await settled(said);
  const [, , , code1, code2] = tests[0];
  check(said.startsWith('Segment 1, end 1 (') && said.includes('what is its outcode?') && await b.eval('document.activeElement.id') === 'bits',
        `${what}: the first question "${said}", the focus on ${await b.eval('document.activeElement.id')}`);
  check(await apart(b), `${what}: the answers cover the picture`);
  check((await b.eval('clipdemoPage.labels()')).some(l => l.text === 'end 1: ????'), `${what}: end 1's outcode is not asked on the picture`);
  // Right, typed: the field takes only 0 and 1, and Enter gives them.
  for (const key of ['x', ...code1]) await b.key(key);
  await b.key('Enter');
  said = await settled(said);
  check(said.startsWith(`Right: end 1's outcode is ${code1}: it lies `), `${what}: end 1 typed right: "${said}"`);
  // Wrong, tapped: the top bit's button alone, then Answer.
  await b.clickOn('#ask-next');
  said = await settled(said);
  const wrong = code2 === '1000' ? '0000' : '1000';
  if (wrong === '1000') await b.clickOn('#bit-buttons [data-bit="0"]');
  check(await b.eval('document.getElementById("bits").value') === (wrong === '1000' ? '1000' : ''), `${what}: the top bit's button sets ${await b.eval('document.getElementById("bits").value')}`);
  await b.eval(`document.getElementById('bits').value = '${wrong}'`);
  await b.clickOn('#bits-answer');
  said = await settled(said);
  check(said.startsWith(`Not right: you said ${wrong}; end 2's outcode is ${code2}: it lies `), `${what}: end 2 tapped wrong: "${said}"`);
  // The decision, by a touch, right; then the next test's by a key, wrong.
  const answerOf = d => (d === 'move' ? 'clip' : d);
  await b.clickOn('#ask-next');
  said = await settled(said);
  check(said.includes(`outcode ${code1}, end 2 (`) && said.endsWith('accept, reject or clip? The answers: 1, accept: both 0000: keep it; 2, reject: a bit in common: nothing of it; 3, clip: move an end outside to a side line. Press 1 to 3.'),
        `${what}: the decision asked "${said}"`);
  await b.touch(...await middleOf(b, `#ask-edge [data-answer="${answerOf(tests[0][5])}"]`));
  said = await settled(said);
  check(said.startsWith('Right: ') && said.includes(`Segment 1, test 1 of `) && await b.eval('!document.getElementById("edge").hidden'),
        `${what}: the decision by a touch: "${said}"`);
  await b.clickOn('#ask-next');
  said = await settled(said);
  const given = ['accept', 'reject', 'clip'].find(a => a !== answerOf(tests[1][5]));
  await b.key(String(['accept', 'reject', 'clip'].indexOf(given) + 1));
  said = await settled(said);
  const lastTest = tests.filter(t => t[1] === '1').length === 2;
  check(said.startsWith(`Not right: you said ${given}, but `) && (!lastTest || said.includes('Segment 1: 2 of 4 right. These segments so far: 2 of 4 right (outcodes 1 of 2')),
        `${what}: the second test by a key, wrong: "${said}"`);
  check(await text(b, 'ask-score') === 'These segments: 2 of 4 right.', `${what}: the score "${await text(b, 'ask-score')}"`);
  // Another cycle, its questions left: counted unfinished, under the algorithm's name.
  await b.clickOn('#another');
  await b.clickOn('#ask-leave-yes');
  await b.until('(localStorage.getItem("clipdemo.predict.cohen-sutherland") || "").includes("unfinished")', 5000);
  const kept = await b.eval('localStorage.getItem("clipdemo.predict.cohen-sutherland")');
  check(kept === JSON.stringify({cycles: [], unfinished: 1}) && await b.eval('localStorage.getItem("clipdemo.predict")') === null,
        `${what}: the browser keeps ${kept} under the algorithm's name`);
  // Liang–Barsky, seed 3: which t is t_enter, and the result, of segment 1.
  what = '?algorithm=liang-barsky&predict&seed=3';
  ref = lineCycle('liang-barsky', ['--seed=3']);
  const lines = ref.decisions.filter(l => l.startsWith('segment 1 '));
  const result = /t_enter=(\S+) t_leave=\S+: (accept|reject)$/.exec(lines[lines.length - 1]);
  const sides = lines.map(l => /^segment 1 boundary (\w+): .*?t=(\S+): (entering|leaving)/.exec(l)).filter(Boolean);
  await b.open(`${base}?algorithm=liang-barsky&predict&seed=3`);
  if (!await picture(b, 1, what)) return;
  said = await caption();
  await b.key('ArrowRight');
  said = await settled(said);
  check(said.startsWith('Segment 1 from A (') && said.includes('Which t is t_enter, where the kept part begins?') &&
        sides.every(s => said.includes(`${s[1]} p = `)), `${what}: asked "${said}"`);
  const buttons = await b.eval('[...document.querySelectorAll("#ask-edge button")].map(b => b.dataset.answer)');
  const right = sides.filter(s => s[2] === 'entering' && s[3] === result[1]).map(s => s[1]).pop() || 'start';
  check(JSON.stringify(buttons) === JSON.stringify(['start', ...sides.map(s => s[1])]), `${what}: the answers ${buttons}`);
  await b.key(String(buttons.indexOf(right) + 1));
  said = await settled(said);
  check(said.startsWith(`Right: t_enter is `), `${what}: t_enter by a key, right: "${said}"`);
  for (let k = 0; k < lines.length - 1; ++k) {
    await b.clickOn('#ask-next');
    said = await settled(said);
  }
  check(said.endsWith('accept it whole, reject it or clip it? The answers: 1, accept: kept whole; 2, reject: nothing of it kept; 3, clip: kept in part. Press 1 to 3.'),
        `${what}: the result asked "${said}"`);
  const wrongResult = result[2] === 'reject' ? 'accept' : 'reject';
  await b.clickOn(`#ask-edge [data-answer="${wrongResult}"]`);
  said = await settled(said);
  check(said.startsWith(`Not right: you said ${wrongResult}, but `) && said.includes('Segment 1: 1 of 2 right.'), `${what}: the result by a click, wrong: "${said}"`);
  const marked = await b.eval('[...document.querySelectorAll("#ask-edge button")].map(b => b.className).join()');
  check(/right/.test(marked) && /wrong/.test(marked), `${what}: the answers marked ${marked}`);
  // On a phone: the answers under the picture, tapped.
  await resize(b, 390, 844);
  await b.open(`${base}?algorithm=cohen-sutherland&predict&seed=3`);
  await b.until('window.clipdemoPage && clipdemoPage.pictures >= 1');
  said = await caption();
  await b.key('ArrowRight');
  said = await settled(said);
  check(await apart(b), `${what}: on a phone the answers cover the picture`);
  for (const [k, bit] of [...code1].entries()) if (bit === '1') await b.touch(...await middleOf(b, `#bit-buttons [data-bit="${k}"]`));
  await b.touch(...await middleOf(b, '#bits-answer'));
  said = await settled(said);
  check(said.startsWith(`Right: end 1's outcode is ${code1}`), `${what}: on a phone, end 1 tapped: "${said}"`);
  await resize(b, 1280, 900);
}

// ?beside: the same cycle by both line clippers, stepped by one key
// together, each picture the native program's of its algorithm, ending on
// what each computed, counted here from their lines; a bare ?beside takes
// the pair of the program's, by a seed both share; two algorithms that are
// no pair are said so.
async function linesBeside(b, base) {
  const what = '?beside&algorithm=cohen-sutherland&seed=3&explain';
  const cs = lineCycle('cohen-sutherland', ['--seed=3']), lb = lineCycle('liang-barsky', ['--seed=3']);
  await b.open(`${base}?beside&algorithm=cohen-sutherland&seed=3&explain`);
  const count = cs.given + 1;
  for (let n = 1; n <= count; ++n) {
    if (!await picture(b, n, `${what}, picture ${n}`)) return;
    if (!check(await b.until(`clipdemoPage.state.partner && clipdemoPage.state.partner.run.pictures >= ${n}`), `${what}: no picture ${n} beside`)) return;
    await shows(b, cs.pictures[n - 1], `${what}, picture ${n}`);
    await shows(b, lb.pictures[n - 1], `${what}, picture ${n} beside`, 'besideImage');
    if (n < count) await b.key('Enter');
  }
  await b.until('document.querySelector("#caption .said") && document.querySelector("#caption .said").textContent !== ""', 5000);
  const said = await b.eval(`[...document.querySelectorAll('#caption span')].map(s => s.textContent)`);
  const moves = cs.decisions.filter(l => / move end /.test(l)).length;
  const given = k => cs.lines.find(l => l.startsWith(`segment ${k}: `)).split(': ')[1].split(' ');
  const computed = lb.trace.filter(l => l.startsWith('clipped ') && !l.endsWith(': none'))
    .reduce((n, l) => n + l.split(': ')[1].split(' ').filter((end, i) => end !== given(l.split(' ')[1].slice(0, -1))[i]).length, 0);
  check(said.length === 3 && said[0].startsWith(`Cohen–Sutherland: Picture ${count} of ${count}.`) && said[1].startsWith(`Liang–Barsky: Picture ${count} of ${count}.`) &&
        said[2].startsWith(`Cohen–Sutherland computed ${moves} intersections, one for each move of an end to a side line; ` +
                           `Liang–Barsky computed ${computed} intersections, one for each end it kept other than the ends given.`),
        `${what}: the caption says ${JSON.stringify(said)}`);
  const frames = await b.eval(`[...['frame', 'frame-beside']].map(id => { const r = document.getElementById(id).getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; })`);
  check(frames[0][2] <= frames[1][0] && Math.abs(frames[0][1] - frames[1][1]) < 1 && frames[1][2] <= 1280, `${what}: the screens lie at ${JSON.stringify(frames)}`);
  for (const id of ['edges', 'predict']) check(await b.eval(`document.getElementById('${id}').parentElement.hidden`), `${what}: ${id} offered side by side`);
  // Present at 1920 x 1080: both screens side by side, the caption under them.
  await resize(b, 1920, 1080);
  await b.key('f');
  if (check(await b.until('document.fullscreenElement && document.fullscreenElement.id === "present"'), `${what}: f does not present`)) {
    await settle(b);
    const seen = await b.eval(`(() => {
      const box = id => { const r = document.getElementById(id).getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
      return {frames: [box('frame'), box('frame-beside')], caption: box('caption')};
    })()`);
    const [a, c] = seen.frames;
    check(a[2] <= c[0] && c[2] <= 1920 && seen.caption[1] >= a[3] && seen.caption[3] <= 1080 && a[2] - a[0] > 800,
          `${what}: in full screen ${JSON.stringify(seen)}`);
    await b.eval('document.exitFullscreen()');
  }
  await resize(b, 1280, 900);
  // Bare, without a seed: the program chooses the cycle, and both show it.
  await b.open(`${base}?algorithm=liang-barsky&beside`);
  await b.until('clipdemoPage.state.partner && clipdemoPage.state.partner.run.pictures >= 1 && /seed=\\d+/.test(location.search)');
  const seed = /seed=(\d+)/.exec(await b.eval('location.search'));
  if (check(seed, `${what}: bare, the address is ${await b.eval('location.search')}`)) {
    await shows(b, lineCycle('liang-barsky', [`--seed=${seed[1]}`]).pictures[0], '?beside, bare: its first picture');
    await shows(b, lineCycle('cohen-sutherland', [`--seed=${seed[1]}`]).pictures[0], '?beside, bare: the first picture beside', 'besideImage');
  }
  for (const [query, said] of [['?beside=sutherland-hodgman,cohen-sutherland&seed=3', '?beside=sutherland-hodgman,cohen-sutherland is no pair the page shows side by side: ' +
                                '?beside=cohen-sutherland,liang-barsky or ?beside=sutherland-hodgman,weiler-atherton is.\n'],
                               ['?beside&seed=3', '']]) {
    await b.open(base + query);
    await b.until('clipdemoPage.pictures >= 1');
    await settle(b);
    const got = await b.eval(`({errors: document.getElementById('errors').textContent, partner: clipdemoPage.state.partner && clipdemoPage.state.partner.cycle.shape.algorithm,
      alone: document.getElementById('frame-beside').hidden && document.getElementById('frame').getBoundingClientRect().width > 700})`);
    // A bare ?beside shows Sutherland–Hodgman beside the other of its pair.
    check(got.errors === said && got.partner === (said ? null : 'weiler-atherton') && got.alone === !!said, `${query}: ${JSON.stringify(got)}`);
  }
}

// Check my answer opened at the end of a cycle of the address: its input
// lines and its box's name as given; a student's clipper built from the
// fixture in each variant (its compiler's flags) and run on those lines.
// {answers, verdict}: each variant's lines, and the verdict shown as
// fields; null where there is no C compiler, said so.
async function answerOpened(b, base, {what, address, pictures, question, label, fixture, variants}) {
  await b.open(base + address);
  if (!await picture(b, 1, what)) return null;
  for (let n = 2; n <= pictures; ++n) {
    await b.key('Enter');
    await picture(b, n, what);
  }
  await b.eval(`document.getElementById('answer').scrollIntoView({block: 'center'})`);
  await b.clickOn('#answer summary');
  check(await text(b, 'question') === question && await text(b, 'answer-label') === label,
        `${what}: the input "${await text(b, 'question')}", the box "${await text(b, 'answer-label')}"`);
  const dir = fs.mkdtempSync(path.join(tmp, 'clipper-')), source = path.join(__dirname, 'fixtures', fixture);
  const answers = {};
  for (const [name, flags] of Object.entries(variants)) {
    const made = spawnSync('cc', ['-O2', ...flags, '-o', path.join(dir, name), source, '-lm'], {encoding: 'utf8'});
    if (made.error || made.status !== 0) {
      say(`SKIP: ${what}: no C compiler, no student's clipper to check`);
      return null;
    }
    answers[name] = spawnSync(path.join(dir, name), [], {input: question + '\n', encoding: 'utf8'}).stdout;
  }
  const verdict = () => b.eval(`(() => {
    const $ = id => document.getElementById(id), shown = id => ($(id).hidden ? null : $(id).textContent);
    return {kind: $('verdict').className, headline: $('verdict-headline').textContent, sentence: shown('verdict-sentence'),
            first: shown('verdict-first'), lines: shown('verdict-lines'), around: shown('verdict-around'),
            aroundTitle: $('around-title').textContent, jump: $('jump-side').hidden ? null : $('jump-side').textContent};
  })()`);
  return {answers, verdict};
}

// Check my answer with a line clipper: the input lines, a student's clipper
// of Cohen–Sutherland run on them (right, and with the top and bottom bits
// swapped), its lines pasted and checked, the verdict in the line
// clipper's words, and the segment that differs shown; Liang–Barsky's by
// the module.
async function linesChecked(b, base) {
  const what = 'Check my answer, ?algorithm=cohen-sutherland&case=both-ends';
  const opened = await answerOpened(b, base, {
    what, address: '?algorithm=cohen-sutherland&case=both-ends&explain', pictures: 4, label: "Your clipper's clipped: lines",
    question: 'window: 219,164,419,314\nsegment: 150,180 500,300\nsegment: 300,100 350,400\nsegment: 120,330 480,150',
    fixture: 'student_cohen_sutherland.c', variants: {right: [], swapped: ['-DBITS_SWAPPED']},
  });
  if (!opened) return;
  const {answers, verdict} = opened;
  await b.clickOn('#answer-text');
  await b.page('Input.insertText', {text: answers.right});
  await b.key('Enter', 2);
  let v = await verdict();
  check(v.kind === 'agrees' && v.headline === '✓ Your answer agrees with the reference, by the textbook rule (real numbers, within 0.01).',
        `${what}: a right answer: ${JSON.stringify(v)}`);
  await b.eval(`(() => { const t = document.getElementById('answer-text'); t.value = ''; t.dispatchEvent(new Event('input')); })()`);
  await b.clickOn('#answer-text');
  await b.page('Input.insertText', {text: answers.swapped});
  await b.eval(`document.getElementById('check').scrollIntoView({block: 'center'})`);
  await b.clickOn('#check');
  v = await verdict();
  check(v.kind === 'differs' && v.headline === '✗ Segment 2 differs.' && v.first.startsWith('The first end that differs: yours ') &&
        v.sentence === 'Your program swaps the top and bottom bits of the outcode, as if y grew upward: on the screen y grows downward, so the top side has the smaller y.' &&
        v.lines.startsWith('yours:     segment 2: ') && v.around.startsWith('segment 2 test 1: 300,100 350,400: outcodes: 1000 0100: ') &&
        v.aroundTitle === "The reference's steps of the segment" && v.jump === "Show segment 2's picture",
        `${what}: the bits swapped: ${JSON.stringify(v)}`);
  await b.eval(`document.getElementById('jump-side').scrollIntoView({block: 'center'})`);
  await b.clickOn('#jump-side');
  check(await b.eval('clipdemoPage.step().frame') === 2, `${what}: the segment's picture is not shown: ${await b.eval('clipdemoPage.step().frame')}`);
  // Liang–Barsky's module takes the segments too.
  await b.open(`${base}?algorithm=liang-barsky&case=parallel`);
  if (!await picture(b, 1, what)) return;
  const fields = JSON.parse(await b.eval(`clipdemoPage.compare('219,164,419,314', '100,200 100,300; 300,100 300,400', 'clipped: 100,200 100,300\\nclipped: 300,164 300,314\\n', false)`));
  check(fields.agrees === false && fields.side === 'segment 1' && fields.mistake && fields.mistake.name === 'parallel-ignored',
        `Check my answer, Liang–Barsky's module: ${JSON.stringify(fields)}`);
  check(await b.eval(`clipdemoPage.compare('219,164,419,314', '200,100 300,200 250,164', 'clipped: none', false)`) === '{"refused": "segments"}',
        'Check my answer, Liang–Barsky\'s module takes a polygon for segments');
}

// Weiler–Atherton: one cycle of the native program's, --explain and
// recorded, Esc at every wait; its lines, its trace's among them, and its
// steps: each point of the outlines' meeting and each walk's stretches and
// close.
function waCycle(args) {
  const r = native(['--algorithm=weiler-atherton', '--explain', ...args], '\x1b'.repeat(120));
  const lines = r.out.trimEnd().split('\n');
  return {...r, lines, trace: lines.filter(l => /^(polygon|pieces|piece \d+): /.test(l)),
          steps: lines.filter(l => /^(crossing|touching) \d+: |^walk \d+ along |^walk \d+: closed: /.test(l))};
}

// Weiler–Atherton's cycle on the page against the native one: every
// picture against --record's, the panel against the trace up to it, and
// the console against --trace; explained, each picture's caption and
// marks; then step by step, every step by ArrowRight in the program's
// order, with its caption, status, badge and deciding line, and the
// console as --explain writes it; the handout and Save cycle.
async function waFollowed(b, base, args, downloads) {
  const query = args.map(a => a.slice(2)).join('&'), what = `?algorithm=weiler-atherton&${query}`, ref = waCycle(args);
  const count = ref.pictures.length, last = ref.trace.findIndex(l => l.startsWith('pieces: '));
  let heard = listen(b);
  await b.open(`${base}?algorithm=weiler-atherton&${query}&trace`);
  for (let n = 1; n <= count; ++n) {
    if (!await picture(b, n, `${what}, picture ${n}`)) return;
    await shows(b, ref.pictures[n - 1], `${what}, picture ${n}`);
    const p = await panel(b), want = n < count ? ref.trace.slice(0, 1) : ref.trace;
    check(JSON.stringify(p.lines) === JSON.stringify(want) && p.shown === want.length - 1,
          `${what}, picture ${n}: the panel lists\n    ${p.lines.join('\n    ')}\n  marked ${p.shown + 1}, not\n    ${want.join('\n    ')}`);
    const said = await text(b, 'caption');
    check(said.startsWith(`Picture ${n} of ${count}`), `${what}, picture ${n}: the caption "${said}"`);
    await b.key('Enter');
  }
  await settle(b);
  await b.key('Escape');
  if (!check(await b.until('clipdemoPage.ended !== null'), `${what}: Esc at the last wait does not end the program`)) return;
  check(heard.logs.join('\n') === ref.trace.join('\n') && last > 0, `${what}: the console has\n${heard.logs.join('\n')}\nnot the native trace\n${ref.trace.join('\n')}`);
  // Explained: each picture's caption and its marks.
  await b.open(`${base}?algorithm=weiler-atherton&${query}&explain`);
  for (let n = 1; n <= count; ++n) {
    if (!await picture(b, n, `${what}&explain, picture ${n}`)) return;
    const said = await text(b, 'caption'), labels = (await b.eval('clipdemoPage.labels()')).map(l => l.text);
    const marks = n === 1 ? labels.includes('1') : n === 2 ? ref.steps.filter(l => l.startsWith('crossing ')).every((l, k) => labels.includes(`${k + 1} ${/: entering: /.test(l) ? 'in' : 'out'}`))
      : n === count ? labels.filter(l => /^piece \d+: /.test(l)).length === ref.trace.length - last - 1 : labels.some(l => / start$/.test(l));
    check(new RegExp(`^Picture ${n} of ${count}[.:] `).test(said) && marks, `${what}&explain, picture ${n}: "${said}", labelled ${labels.join(', ')}`);
    if (n < count) await b.key('Enter');
  }
  await b.eval('window.print = () => {}');
  await b.eval('document.getElementById("handout").scrollIntoView()');
  await b.clickOn('#handout');
  const handout = await b.eval(`({figures: document.querySelectorAll('#handout-pages figure img').length,
    rows: document.querySelectorAll('#handout-pages tr').length, title: document.querySelector('#handout-pages h1').textContent})`);
  check(handout.figures === count && handout.rows >= ref.steps.length && handout.title.includes('Weiler–Atherton'), `${what}: the handout ${JSON.stringify(handout)}`);
  await b.eval('window.dispatchEvent(new Event("afterprint"))');
  await b.eval('document.getElementById("save-cycle").scrollIntoView()');
  await b.clickOn('#save-cycle');
  const file = path.join(downloads, 'clipdemo-0001.gif');
  const frames = await downloaded(file) ? decodeGif(fs.readFileSync(file)) : [];
  check(frames.length === count && frames.every((f, i) => f.rgb.equals(ref.pictures[i].rgb)), `${what}: Save cycle's GIF has ${frames.length} frames, not the cycle's pictures`);
  fs.rmSync(file, {force: true});
  // Step by step, from the first picture, explained to the console.
  heard = listen(b);
  const steps = await stepsFollowed(b, `${base}?algorithm=weiler-atherton&${query}&explain&edges`, what, ref.steps, (got, where) => {
    const walk = /^walk (\d+)/.exec(got.text);
    check(got.frame === (walk ? Number(walk[1]) : 0) && got.badge && got.deciding >= 1 && got.labels >= 1 &&
          got.status.startsWith(walk ? `Walk ${walk[1]}, step ` : 'Crossings, point ') &&
          got.caption.startsWith(walk ? `Walk ${walk[1]}, step ` : /^crossing/.test(got.text) ? 'Crossing ' : 'Touching point '), `${where}: ${JSON.stringify(got)}`);
  });
  if (steps) await cycleEnded(b, count, heard, ref.lines, what);
}

// ?predict with Weiler–Atherton on the U: each point's kind by a key, right
// and wrong, a walk's next point by a click and a touch, right and wrong,
// and the count of pieces typed; against the native --explain's lines,
// scored; on a phone the answers under the picture.
async function waPredicted(b, base) {
  const what = '?algorithm=weiler-atherton&predict&case=u', ref = waCycle(['--case=u']), caption = () => text(b, 'caption');
  const settled = async before => {
    await b.until(`document.getElementById('caption').textContent !== ${JSON.stringify(before)}`, 10000);
    return caption();
  };
  const kinds = ref.steps.filter(l => /^crossing /.test(l)).map(l => /: (entering|leaving): /.exec(l)[1]);
  await b.open(`${base}?seed=3`);
  await b.eval('localStorage.clear()');
  await b.open(`${base}?algorithm=weiler-atherton&predict&case=u`);
  if (!await picture(b, 1, what)) return;
  let said = await caption();
  // Every point's kind by a key: the first wrong (touching), the rest right.
  for (const [k, kind] of kinds.entries()) {
    await b.key('ArrowRight');
    said = await settled(said);
    check(said.startsWith(`Point ${k + 1} where the polygon's outline meets the window's, at (`) && said.includes('entering, leaving or touching?'),
          `${what}: point ${k + 1} asked "${said}"`);
    if (k === 0) check(await apart(b), `${what}: the answers cover the picture`);
    const given = k === 0 ? 'touching' : kind;
    await b.key(String(['entering', 'leaving', 'touching'].indexOf(given) + 1));
    said = await settled(said);
    check(k === 0 ? said.startsWith('Not right: you said touching, but the polygon passes from outside the window to inside here')
      : said.startsWith(`Right: the polygon passes from ${kind === 'entering' ? 'outside the window to inside' : 'inside the window to outside'} here`),
          `${what}: point ${k + 1} answered ${given}: "${said}"`);
  }
  check(said.includes(`Crossings: ${kinds.length - 1} of ${kinds.length} right.`), `${what}: the crossings' score "${said}"`);
  // Walk 1: crossing 2 next along the polygon, clicked; then a corner, wrong, touched.
  const stretches = ref.steps.filter(l => l.startsWith('walk 1 along ')).map(l => /crossing (\d+) to crossing (\d+)/.exec(l).slice(1).map(Number));
  // On past the crossings' picture, which asks nothing.
  for (let k = 0; k < 3 && !said.startsWith('Walk 1, at'); ++k) {
    await b.clickOn('#ask-next');
    said = await settled(said);
  }
  check(said.startsWith(`Walk 1, at crossing ${stretches[0][0]} (entering, at (`) && said.includes('which point comes next') &&
        (await b.eval('clipdemoPage.labels()')).some(l => l.text === 'next?'), `${what}: walk 1 asked "${said}"`);
  await b.clickOn(`#ask-edge [data-answer="crossing ${stretches[0][1]}"]`);
  said = await settled(said);
  check(said.startsWith(`Right: from an entering crossing the walk follows the polygon to the next crossing, where it leaves the window: crossing ${stretches[0][1]}`),
        `${what}: walk 1's next point clicked: "${said}"`);
  await b.clickOn('#ask-next');
  said = await settled(said);
  await b.touch(...await middleOf(b, '#ask-edge [data-answer="bottom right corner"]'));
  said = await settled(said);
  check(said.startsWith(`Not right: you said the window's bottom right corner (419,314), but from a leaving crossing the walk goes on clockwise along the window's outline, and crossing ${stretches[1][1]} (entering`),
        `${what}: walk 1's second next point touched: "${said}"`);
  check(await text(b, 'ask-score') === `This polygon: ${kinds.length} of ${kinds.length + 2} right.`, `${what}: the score "${await text(b, 'ask-score')}"`);
  // Every other question right, by its button, up to the count of pieces.
  for (let k = 0; k < 40; ++k) {
    await b.clickOn('#ask-next');
    said = await settled(said);
    if (said.startsWith('The walks are done: how many pieces')) break;
    if (!said.includes('which point comes next')) continue;
    const right = await b.eval('clipdemoPage.step().ask.right');
    await b.clickOn(`#ask-edge [data-answer="${right}"]`);
    said = await settled(said);
  }
  check(said.startsWith('The walks are done: how many pieces does the clip of the polygon have?') && await b.eval('document.activeElement.id') === 'count',
        `${what}: the count asked "${said}"`);
  for (const key of ['2', 'Enter']) await b.key(key);
  said = await settled(said);
  check(said.startsWith('Right: the clip has 2 pieces. Each walk closed one: walk 1 piece 1, walk 2 piece 2, as the pieces line lists them.') &&
        said.includes('Another polygon goes on to the next.'), `${what}: the count typed: "${said}"`);
  const kept = JSON.parse(await b.eval('localStorage.getItem("clipdemo.predict.weiler-atherton")') || 'null');
  check(kept && kept.cycles.length === 1 && kept.cycles[0].right === kept.cycles[0].of - 2 && kept.cycles[0].what === 'case u',
        `${what}: the browser keeps ${JSON.stringify(kept)}`);
  // On a phone: the answers under the picture, tapped.
  await resize(b, 390, 844);
  await b.open(`${base}?algorithm=weiler-atherton&predict&case=u`);
  await b.until('window.clipdemoPage && clipdemoPage.pictures >= 1');
  said = await caption();
  await b.key('ArrowRight');
  said = await settled(said);
  check(await apart(b), `${what}: on a phone the answers cover the picture`);
  await b.touch(...await middleOf(b, `#ask-edge [data-answer="${kinds[0]}"]`));
  said = await settled(said);
  check(said.startsWith('Right: '), `${what}: on a phone, point 1 tapped: "${said}"`);
  await resize(b, 1280, 900);
}

// ?beside: Sutherland–Hodgman and Weiler–Atherton on the comb, stepped by
// one key, each picture the native program's of its algorithm, the one of
// fewer pictures staying at its last while the other goes on, ending on
// what each returns, from both programs' lines; then both in the next
// cycle together; End to the end of both. A polygon Weiler–Atherton refuses shows
// Sutherland–Hodgman's alone, with Weiler–Atherton's line said.
async function waBeside(b, base) {
  const what = '?beside&algorithm=sutherland-hodgman&case=comb&explain';
  const sh = native(['--case=comb', '--explain'], '\x1b'.repeat(40)), wa = waCycle(['--case=comb']);
  const n = Math.max(sh.pictures.length, wa.pictures.length);
  check(sh.pictures.length === 5 && wa.pictures.length === 6, `${what}: the native pictures ${sh.pictures.length} and ${wa.pictures.length}`);
  await b.open(base + what);
  for (let k = 1; k <= n; ++k) {
    if (!check(await b.until(`clipdemoPage.state.partner && clipdemoPage.state.partner.run.pictures >= ${Math.min(k, 6)} && clipdemoPage.step() && clipdemoPage.step().partner === ${k - 1}`),
               `${what}: no step ${k} beside`)) return;
    await shows(b, sh.pictures[Math.min(k, 5) - 1], `${what}, step ${k}`);
    await shows(b, wa.pictures[k - 1], `${what}, step ${k} beside`, 'besideImage');
    if (k < n) await b.key('Enter');
  }
  await settle(b);
  check(await b.eval('clipdemoPage.pictures') === 5, `${what}: Sutherland–Hodgman went on past its last picture`);
  const said = await b.eval(`[...document.querySelectorAll('#caption span')].map(s => s.textContent)`);
  const bridges = sh.out.split('\n').find(l => l.startsWith('bridges: ')).slice('bridges: '.length).split('; ');
  const areas = wa.trace.filter(l => l.startsWith('piece ')).map(l => /\(area (\S+)\)$/.exec(l)[1]);
  check(said.length === 3 && said[0].startsWith('Sutherland–Hodgman: Picture 5 of 5.') && said[1].startsWith('Weiler–Atherton: Picture 6 of 6.') &&
        bridges.length === 2 && new Set(areas).size === 1 &&
        said[2] === `Sutherland–Hodgman returns one polygon joined by two bridges along the bottom side; Weiler–Atherton returns three pieces of ${areas[0]} each.`,
        `${what}: the caption says ${JSON.stringify(said)}`);
  // On, through the last wait: both at the next cycle's first picture.
  await b.key('ArrowRight');
  check(await b.until('clipdemoPage.pictures === 6 && clipdemoPage.state.partner.run.pictures === 7 && clipdemoPage.step().frame === 0 && clipdemoPage.step().partner === 0'),
        `${what}: Enter at the end does not bring both to the next cycle: ${JSON.stringify(await b.eval('[clipdemoPage.pictures, clipdemoPage.state.partner.run.pictures, clipdemoPage.step()]'))}`);
  await shows(b, sh.pictures[0], `${what}, the next cycle`);
  await shows(b, wa.pictures[0], `${what}, the next cycle beside`, 'besideImage');
  // End from the first picture: past Sutherland–Hodgman's last to
  // Weiler–Atherton's, the two at the end of both cycles, neither beyond.
  await b.open(base + what);
  await b.until('clipdemoPage.state.partner && clipdemoPage.state.partner.run.wait && clipdemoPage.state.run.wait');
  await b.key('End');
  check(await b.until('clipdemoPage.step().frame === 4 && clipdemoPage.step().partner === 5 && document.querySelector("#caption .said").textContent !== ""'),
        `${what}: End comes to ${JSON.stringify(await b.eval('clipdemoPage.step()'))}`);
  await settle(b);
  const last = run => `!!(${run}.wait && ${run}.wait.last)`;
  check(await b.eval(`[clipdemoPage.pictures, clipdemoPage.state.partner.run.pictures, ${last('clipdemoPage.state.run')}, ${last('clipdemoPage.state.partner.run')}].join()`) === '5,6,false,false',
        `${what}: End went past the cycles' last pictures: ${await b.eval('[clipdemoPage.pictures, clipdemoPage.state.partner.run.pictures].join()')}`);
  // A polygon that crosses itself: Weiler–Atherton's run refuses it.
  const crossing = '?beside=sutherland-hodgman,weiler-atherton&polygon=200,100+400,300+400,100+200,300';
  await b.open(base + crossing);
  await b.until('clipdemoPage.pictures >= 1 && clipdemoPage.state.partner && clipdemoPage.state.partner.run.ended !== null');
  await b.key('Enter');
  await b.until('clipdemoPage.pictures >= 2');
  const got = await b.eval(`({errors: document.getElementById('errors').textContent, step: clipdemoPage.step(), beside: document.querySelector('#caption .second').textContent})`);
  check(got.errors.includes('--polygon crosses or touches itself: weiler-atherton needs a simple polygon') && got.step.frame === 1 && got.beside === '',
        `${crossing}: ${JSON.stringify(got)}`);
}

// Check my answer with Weiler–Atherton: the input lines, a student's
// clipper run on them (right, and walking the window backwards), its
// pieces pasted and checked, the verdict in Weiler–Atherton's words, and
// the walk that makes the piece that differs shown.
async function waChecked(b, base) {
  const what = 'Check my answer, ?algorithm=weiler-atherton&case=u';
  const opened = await answerOpened(b, base, {
    what, address: '?algorithm=weiler-atherton&case=u&explain', pictures: 5, label: "Your clipper's piece: lines",
    question: 'window: 219,164,419,314\npolygon: 250,120 290,120 290,340 350,340 350,120 390,120 390,380 250,380 250,120',
    fixture: 'student_weiler_atherton.c', variants: {right: [], backwards: ['-DWINDOW_BACKWARDS']},
  });
  if (!opened) return;
  const {answers, verdict} = opened;
  const paste = async answer => {
    await b.eval(`(() => { const t = document.getElementById('answer-text'); t.value = ''; t.dispatchEvent(new Event('input')); t.scrollIntoView({block: 'center'}); })()`);
    await b.clickOn('#answer-text');
    await b.page('Input.insertText', {text: answer});
    await b.key('Enter', 2);
    return verdict();
  };
  let v = await paste(answers.right.split('\n').reverse().join('\n'));
  check(v.kind === 'agrees', `${what}: the right pieces, in another order: ${JSON.stringify(v)}`);
  v = await paste(answers.backwards);
  check(v.kind === 'differs' && v.headline === '✗ Piece 1 differs.' && v.first.startsWith('The first corner that differs: yours ') &&
        v.sentence.startsWith('Your program walks the window\'s outline counterclockwise: ') && v.lines.startsWith('yours:     piece 1: ') &&
        v.around.startsWith('walk 1 along the polygon: crossing 1 to crossing 2: ') && v.aroundTitle === "The reference's walk of that piece" &&
        v.jump === 'Show the picture that makes piece 1', `${what}: the window walked backwards: ${JSON.stringify(v)}`);
  await b.eval(`document.getElementById('jump-side').scrollIntoView({block: 'center'})`);
  await b.clickOn('#jump-side');
  check(await b.eval('clipdemoPage.step().frame') === 2, `${what}: walk 1's picture is not shown: ${await b.eval('clipdemoPage.step().frame')}`);
  v = await paste('piece: 290,164 290,x');
  check(v.headline === '✗ Your program wrote a piece: line for piece 1 that does not read: "290,x" is not a corner X,Y.', `${what}: a piece that does not read: ${JSON.stringify(v)}`);
}

async function main() {
  const file = 'file://' + page;
  const readme = [[200, 100], [300, 200], [250, 164], [200, 250], [120, 250], [120, 100]];
  const sections = {
    'seed 42, two cycles: keys, the Enter button, looking back, saving': (b, downloads) => follow(b, file, '?seed=42&trace', ['--seed=42', '--trace'], 2, {
      1: ignoredKeys,
      2: clickEnter,
      3: lookBack,
      4: async (b, ref, n) => { await savePicture(b, ref, n, downloads); await b.key('Enter'); },
      9: (b) => b.clickOn('#esc'),
    }),
    'polygons of the address': async (b) => {
      await follow(b, file, '?polygon=' + readme.map(c => c.join(',')).join('+'), [`--polygon=${readme.join(' ')}`], 1);
      // Numbers that double precision gets wrong; blanks as %20.
      const fine = '372.840332,166.285156 254.181396,0.000000186133561896895116660744 450,300';
      await follow(b, file, `?trace&polygon=${encodeURIComponent(fine)}`, ['--trace', `--polygon=${fine}`], 1);
      await follow(b, file, '?polygon=10,10+630,10+630,470+10,470', ['--polygon=10,10 630,10 630,470 10,470'], 1, {1: typeAhead});
      // Outside the window: every side leaves nothing.
      await follow(b, file, '?polygon=10,10+100,10+100,100&trace', ['--polygon=10,10 100,10 100,100', '--trace'], 1);
      // A named case, traced: the lines after the left side are --explain's alone.
      await follow(b, file, '?case=comb&trace', ['--case=comb', '--trace'], 1);
      await manyCycles(b, file, 65500, 60);
      await startAgain(b, file, readme);
    },
    'a bad address': async (b) => {
      for (const [query, args] of [
        ['?polygon=1,2+3,4', ['--polygon=1,2 3,4']],
        ['?polygon=100,100+700,100+300,300', ['--polygon=100,100 700,100 300,300']],
        ['?polygon=100,100+200,x+300,300', ['--polygon=100,100 200,x 300,300']],
        ['?seed=65536', ['--seed=65536']],
        ['?seed=', ['--seed=']],
        ['?colour=red', ['--colour=red']],
        ['?window=300,300,100,100', ['--window=300,300,100,100']],
        ['?algorithm=quicksort', ['--algorithm=quicksort']],
      ]) await refused(b, file, query, args);
      await algorithmChosen(b, file);
    },
    'drawing a polygon': async (b) => {
      await drawPolygon(b, file, [[150, 100], [500, 130], [420, 400], [180, 380]], 'the first corner');
      await drawPolygon(b, file, [[320, 50], [600, 400], [40, 420]], 'a double-click');
      await drawingByTouchAndKeys(file);
    },
    'dragging a corner and the window': (b) => dragging(b, file),
    'the screen fitted to the window': (b) => fitting(b, file),
    'keys, focus, Play, screen readers': (b) => keysAndFocus(b, file),
    '?step= and Copy link': (b) => linkToStep(b, file),
    'why, at every edge; Present; the phone': async (b) => {
      await reasonsAtEdges(b, file);
      await windowDraggedFlat(b, file);
      await presenting(b, file);
      await phoneSwipe(file);
    },
    'the handout and Save cycle': async (b, downloads) => {
      await printedHandout(b, file);
      await savedCycle(b, file, downloads);
      await lessonTakenAway(b, file, downloads);
    },
    'explaining': async (b) => {
      await explaining(b, file, 37235);
      await explaining(b, file, 3);
      await edgeByEdge(b, file, 37235);
      await modeKeepsPicture(b, file);
      await caseExplained(b, file, 'u', 'bridges: 290,314 350,314');
      await caseExplained(b, file, 'rounding-corner', 'area: 27103.5493 of the result, 27103.5506 of the true pieces');
    },
    'the concave lesson: bridges, true pieces, cases, the challenge': async (b) => {
      await concaveLesson(b, file);
      await casesMenu(b, file);
      await bridgeChallenge(b, file);
    },
    'predicting': async (b) => {
      await predicting(b, file);
      await predictingRounding(b, file);
    },
    'predicting that cannot be cheated, by the textbook': async (b, downloads) => {
      await predictingUncheated(b, file);
      await predictingTextbook(b, file, downloads);
    },
    'big answers, the address under fast keys': async (b) => {
      await bigAnswers(b, file);
      await addressUnderKeys(b, file);
    },
    'dark, full screen': (b) => darkAndPresent(b, file),
    'the lecture: Present on every projector, a lesson in one run': async (b) => {
      await presentingOnProjectors(b, file);
      await lessonSequence(b, file);
      await labelsByMarks(b, file);
      await roundingSeen(b, file);
      await policies(b);
    },
    'Check my answer': (b) => checkingAnswers(b, file),
    'the line clippers: pictures, panel and trace': async (b) => {
      for (const algorithm of LINE_CLIPPERS) {
        await linesFollowed(b, file, algorithm, '&seed=3', ['--seed=3']);
        await linesFollowed(b, file, algorithm, '&case=parallel&window=200,150,400,300', ['--case=parallel', '--window=200,150,400,300']);
      }
    },
    'the line clippers: explained and step by step': async (b, downloads) => {
      for (const algorithm of LINE_CLIPPERS) await linesStepped(b, file, algorithm, ['--seed=5'], downloads);
      await linesStepped(b, file, 'liang-barsky', ['--case=parallel'], downloads);
    },
    'the line clippers: predicting': (b) => linesPredicted(b, file),
    'the line clippers: ?beside and Check my answer': async (b) => {
      await linesBeside(b, file);
      await linesChecked(b, file);
    },
    'Weiler–Atherton: pictures, panel, trace, explained and step by step': async (b, downloads) => {
      await waFollowed(b, file, ['--case=u'], downloads);
      await waFollowed(b, file, ['--seed=42'], downloads);
      await waFollowed(b, file, ['--case=touching'], downloads);
      await waFollowed(b, file, ['--case=turning-back', '--window=200,150,400,300'], downloads);
    },
    'Weiler–Atherton: predicting, beside Sutherland–Hodgman, Check my answer': async (b) => {
      await waPredicted(b, file);
      await waBeside(b, file);
      await waChecked(b, file);
    },
    'from a web server': async (b) => {
      let web = null;
      try {
        web = await serve(path.dirname(page));
      } catch (e) {
        say(`no local web server (${e.message}): only file:// tested`);
        return;
      }
      try {
        await follow(b, web.base, '?seed=7', ['--seed=7'], 1);
        await refused(b, web.base, '?polygon=1,2+3,4', ['--polygon=1,2 3,4']);
        await noFailedRequest(b, web.base);
      } finally {
        web.server.kill();
      }
    },
  };
  // WEB_TEST_ONLY=REGEX runs only the sections whose names it matches.
  const only = process.env.WEB_TEST_ONLY;
  const queue = Object.entries(sections).filter(([name]) => !only || new RegExp(only).test(name));
  // A few browsers at a time, each with a directory of its own for downloads.
  const run = async () => {
    for (let next; (next = queue.shift());) {
      const [name, test] = next;
      const downloads = fs.mkdtempSync(path.join(tmp, 'downloads-'));
      await section.run(name, async () => {
        say('started');
        const b = await Chromium.launch();
        try {
          await b.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
          await test(b, downloads);
        } catch (e) {
          fail(e.stack);
        } finally {
          await b.close();
        }
        say('done');
      });
    }
  };
  try {
    await Promise.all(Array.from({length: Math.max(1, Math.min(4, os.cpus().length >> 1))}, run));
  } finally {
    fs.rmSync(tmp, {recursive: true, force: true});
  }
  console.log(failures ? `web test: ${failures} failures` : 'web test: all passed');
  process.exit(failures ? 1 : 0);
}

main().catch(e => {
  console.log(`FAIL: ${e.stack}`);
  process.exit(1);
});
