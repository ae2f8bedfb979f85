// The bridge to the program: it owns the program's modules and their heaps.
// start() runs clipdemo with a command line in an instance of its own, in
// one of two places (the page's run, or the one shown beside it) and tells
// what it does: each picture it shows, each line it writes, each key wait
// as the program says it ({wait, last, window, seed, algorithm, pictures},
// or null once it took a key), its end. press() answers the key waits of
// the run in a place, or keeps the key for its next one. scale() and gif() have the module scale a picture it keeps,
// strip by strip, and make a GIF of pictures, gifOfIndices() of pictures
// of the page's own in a kept picture's palette; release() gives their
// memory back. compare() has the page's run judge a student's answer;
// caseList() says its named cases.
import {W, H} from './model/screen.js';

// Each place's run: its start (a count), the keys pressed while it was not
// waiting, the function that answers its key wait, and its module until it
// ends.
const places = {};
const placeOf = name => (places[name] = places[name] || {run: 0, keys: [], waiting: null, live: null});

// Runs the program with args on the canvas, in `place` ('page' or
// 'beside'), instead of the run there before; handlers: onPicture(picture),
// where picture is {texts: [{x, y, text}], kept, wait} (imageOf() gives its
// pixels; wait is the key wait it is shown at, as onWait has it), and
// onLine(text), onError(text), onWait(wait), onEnd(status), onAbort(what),
// and onNoStart(what) when its WebAssembly cannot be made (a policy of the
// page's that blocks it), else onAbort.
export function start(args, canvas, {onPicture, onLine, onError, onWait, onEnd, onAbort, onNoStart = onAbort}, place = 'page') {
  const here = placeOf(place), mine = ++here.run, current = fn => (...a) => { if (mine === here.run) return fn(...a); };
  here.keys = [];
  here.waiting = null;
  here.live = null;
  // Told once the program has put its stack aside for the wait, so that
  // what the page does then may call the module.
  const told = wait => queueMicrotask(current(() => onWait(wait)));
  const module = {
    arguments: args,
    canvas,
    nextKey: wait => {
      if (mine !== here.run) return new Promise(() => {});
      told(wait);
      if (here.keys.length) {
        told(null);
        return Promise.resolve(here.keys.shift());
      }
      return new Promise(resolve => {
        here.waiting = key => {
          told(null);
          resolve(key);
        };
      });
    },
    onPresent: current((at, length, texts, wait) => {
      here.live = module;
      onPicture({texts, kept: {module, at, length}, wait});
    }),
    print: current(onLine),
    printErr: current(onError),
    onExit: current(status => {
      here.waiting = null;
      here.live = null;
      onEnd(status);
    }),
    onAbort: current(onAbort),
    onNoStart: current(onNoStart),
    // Each run is a new instance of the one module compiled, which the
    // page's boot script (boot.js) began to compile.
    instantiateWasm: (imports, receive) => {
      clipdemoCode.then(compiled => WebAssembly.instantiate(compiled, imports))
        .then(instance => receive(instance), error => module.onNoStart(String(error)));
      return {};
    },
  };
  createClipdemo(module).catch(() => {});
}

// Ends the run in `place` for the page: nothing it does is told any more.
export function stop(place) {
  const here = placeOf(place);
  ++here.run;
  Object.assign(here, {keys: [], waiting: null, live: null});
}

// A key for the program in `place`, by its KeyboardEvent.key name.
export function press(name, place = 'page') {
  const here = placeOf(place);
  if (!here.waiting) {
    here.keys.push(name);
    return;
  }
  const answer = here.waiting;
  here.waiting = null;
  answer(name);
}

// The rooms in each module for scaled pictures, one for each owner that
// asks: {held, boxes, strip, w, h}, the picture its canvas shows and that
// canvas's size, the boxes a scale finds, and room for a strip of the
// canvas's pixels. Kept from one picture to the next, so that scaling
// allocates nothing and only what changed is scaled again.
const rooms = new WeakMap();
const BOXES = 8;  // the most boxes a scale finds, as web_view says
// A strip's bytes: those of a picture of the screen's size, which holds a
// picture made smaller whole, and rows of a larger one.
const STRIP = 4 * W * H;

function roomIn(m, owner, length) {
  if (!rooms.has(m)) rooms.set(m, new Map());
  let r = rooms.get(m).get(owner);
  if (!r) {
    r = {held: m._malloc(length), boxes: m._malloc(4 * 4 * BOXES), strip: m._malloc(STRIP), w: 0, h: 0};
    rooms.get(m).set(owner, r);
  }
  return r.held && r.boxes && r.strip ? r : null;
}

// The picture at w x h canvas pixels, scaled as the window display scales
// the screen, where it differs from the owner's last picture (all of it
// when that was of another size): its strips, each {image, x, y}, scaled
// as each is taken, its image in the module's memory until the next is.
// null when the module has no room.
export function scale(picture, w, h, owner = 'page') {
  const {module: m, at, length} = picture.kept, r = roomIn(m, owner, length);
  const n = r ? m._web_view(at, length, r.held, r.w === w && r.h === h ? 0 : 1, w, h, r.boxes) : -1;
  if (n < 0) return null;
  Object.assign(r, {w, h});
  const found = m.HEAP32.subarray(r.boxes >> 2, (r.boxes >> 2) + 4 * n), boxes = [];
  for (let i = 0; i < 4 * n; i += 4) boxes.push([found[i], found[i + 1], found[i + 2], found[i + 3]]);
  return (function* strips() {
    for (const [x0, y0, x1, y1] of boxes) {
      const rows = Math.max(1, Math.floor(STRIP / (4 * (x1 - x0))));
      for (let y = y0; y < y1; y += rows) {
        const end = Math.min(y + rows, y1);
        m._web_view_box(at, length, w, h, x0, y, x1, end, r.strip);
        yield {image: new ImageData(new Uint8ClampedArray(m.HEAPU8.buffer, r.strip, 4 * (x1 - x0) * (end - y)), x1 - x0, end - y), x: x0, y};
      }
    }
  })();
}

// The whole picture at w x h canvas pixels as the view scales it, an
// ImageData of its own, for the page's tests (expose.js), in a room given
// back after.
export function scaledWhole(picture, w, h) {
  const owner = {}, image = new ImageData(w, h), m = picture.kept.module;
  for (const {image: strip, x, y} of scale(picture, w, h, owner) || []) {
    for (let row = 0; row < strip.height; ++row) {
      image.data.set(strip.data.subarray(4 * row * strip.width, 4 * (row + 1) * strip.width), 4 * ((y + row) * w + x));
    }
  }
  const r = rooms.get(m).get(owner);
  for (const at of [r.held, r.boxes, r.strip]) m._free(at);
  rooms.get(m).delete(owner);
  return image;
}

// A picture the module keeps as an ImageData of the screen's pixels, made
// when first asked for, since most pictures are only seen scaled.
const images = new WeakMap();

export function imageOf(picture) {
  if (images.has(picture)) return images.get(picture);
  const {module: m, at, length} = picture.kept, image = new ImageData(W, H), palette = paletteOf(picture);
  const colours = new Uint32Array(palette.length), bytes = new Uint8Array(colours.buffer);
  palette.forEach((rgb, c) => bytes.set([...rgb, 255], 4 * c));
  const out = new Uint32Array(image.data.buffer), pixels = m.HEAPU8.subarray(at + length - W * H, at + length);
  for (let i = 0; i < W * H; ++i) out[i] = colours[pixels[i]];
  images.set(picture, image);
  return image;
}

// The pictures, of one run, as one looping GIF's bytes, the recording's.
export function gif(pictures) {
  const m = pictures[0].kept.module, n = pictures.length;
  const list = m._malloc(4 * n), size = m._malloc(4);
  pictures.forEach((p, i) => { m.HEAPU32[(list >> 2) + i] = p.kept.at; });
  const at = m._web_gif(list, n, pictures[0].kept.length, size);
  const bytes = at ? m.HEAPU8.slice(at, at + m.HEAP32[size >> 2]) : null;
  m._free(at);
  m._free(list);
  m._free(size);
  return bytes;
}

// The palette of a picture the module keeps: [r, g, b] for each colour.
export function paletteOf(picture) {
  const {module: m, at} = picture.kept, colours = [];
  for (let i = 0; i < 16; ++i) colours.push([...m.HEAPU8.subarray(at + 3 * i, at + 3 * i + 3)]);
  return colours;
}

// Pictures of the page's own, each palette indices (one byte a pixel) of
// the screen's width and of its height or more, all of one size, in the
// palette of the picture `like`, as one looping GIF's bytes, made by the
// module's encoder as gif() makes them.
export function gifOfIndices(like, indices) {
  const m = like.kept.module, head = like.kept.length - W * H;
  const places = indices.map(pixels => {
    const length = head + pixels.length, at = m._malloc(length);
    m.HEAPU8.copyWithin(at, like.kept.at, like.kept.at + head);
    m.HEAPU8.set(pixels, at + head);
    return {kept: {module: m, at, length}};
  });
  const bytes = gif(places);
  for (const p of places) m._free(p.kept.at);
  return bytes;
}

// The pictures' memory in their modules, once the page is done with them:
// a module that has ended has none.
export function release(pictures) {
  const live = Object.values(places).map(here => here.live);
  for (const p of pictures) if (live.includes(p.kept.module)) p.kept.module._free(p.kept.at);
}

// The most bytes of an answer the page judges, of the `read` that --check
// reads of a program's output: a quarter, which the module judges within
// a tenth of a second (1 MB of corners takes it more), so that a check
// stays within a click; a right answer is a thousandth of it.
const judgedOf = read => Math.floor(read / 4);

// A student's answer (the lines of a clipper's output) to what the cycle
// clips, as the module takes it (a polygon's corners closed as the trace
// writes them, or segments as --segments takes them), against the window
// "X1,Y1,X2,Y2", judged by the module of the current run by the textbook
// rule or, with exact, its own: the verdict's fields as JSON text
// (model/verdict.js reads them); null when no module runs. An answer of
// more bytes than the page judges is refused before it is copied, and so
// is one longer in UTF-16 units, which has at least as many bytes.
export function compare(window, given, answer, exact) {
  const m = placeOf('page').live;
  if (!m) return null;
  const read = m._clipdemo_answer_limit(), limit = judgedOf(read);
  const refused = JSON.stringify({refused: 'answer', limit, read});
  if (answer.length > limit) return refused;
  const texts = [window, given, answer].map(text => new TextEncoder().encode(text + '\0'));
  if (texts[2].length - 1 > limit) return refused;
  const places = texts.map(bytes => {
    const at = m._malloc(bytes.length);
    m.HEAPU8.set(bytes, at);
    return at;
  });
  const at = m._clipdemo_check_answer(...places, exact ? 1 : 0);
  const verdict = new TextDecoder().decode(m.HEAPU8.subarray(at, m.HEAPU8.indexOf(0, at)));
  places.forEach(p => m._free(p));
  return verdict;
}

// The named cases as --case=list prints them, from the module of the
// current run; null when no module runs.
export function caseList() {
  const m = placeOf('page').live;
  if (!m) return null;
  const at = m._clipdemo_case_list();
  return new TextDecoder().decode(m.HEAPU8.subarray(at, m.HEAPU8.indexOf(0, at)));
}
