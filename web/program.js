// The bridge to the program: it owns the program's module and its heap.
// start() runs clipdemo with a command line in its own module and tells what
// it does: each picture it shows, each line it writes, each key wait as the
// program says it ({wait, last, window, seed}, or null once it took a key), its
// end. press() answers its key waits, or keeps the key for the next one.
// scale() and gif() have the module scale a picture it keeps and make a GIF
// of pictures, gifOfIndices() of pictures of the page's own in a kept
// picture's palette; release() gives their memory back.
let run = 0;          // the current start of the program
let keys = [];        // keys pressed while the program was not waiting
let waiting = null;   // the program's key wait: the function that answers it
let live = null;      // the module of the current run, until it ends

// Runs the program with args on the canvas; handlers: onPicture(picture),
// where picture is {image: ImageData, texts: [{x, y, text}], ...}, and
// onLine(text), onError(text), onWait(wait), onEnd(status), onAbort(what).
export function start(args, canvas, {onPicture, onLine, onError, onWait, onEnd, onAbort}) {
  const mine = ++run, current = fn => (...a) => { if (mine === run) return fn(...a); };
  keys = [];
  waiting = null;
  live = null;
  // Told once the program has put its stack aside for the wait, so that
  // what the page does then may call the module.
  const told = wait => queueMicrotask(current(() => onWait(wait)));
  const module = {
    arguments: args,
    canvas,
    nextKey: wait => {
      if (mine !== run) return new Promise(() => {});
      told(wait);
      if (keys.length) {
        told(null);
        return Promise.resolve(keys.shift());
      }
      return new Promise(resolve => {
        waiting = key => {
          told(null);
          resolve(key);
        };
      });
    },
    onPresent: current((image, at, length, texts) => {
      live = module;
      onPicture({image, texts, kept: {module, at, length}});
    }),
    print: current(onLine),
    printErr: current(onError),
    onExit: current(status => {
      waiting = null;
      live = null;
      onEnd(status);
    }),
    onAbort: current(onAbort),
  };
  createClipdemo(module).catch(() => {});
}

// A key for the program, by its KeyboardEvent.key name.
export function press(name) {
  if (!waiting) {
    keys.push(name);
    return;
  }
  const answer = waiting;
  waiting = null;
  answer(name);
}

// The room in each module for the scaled picture, {at, size}: kept from
// one picture to the next, so that pictures of one size allocate nothing.
const room = new WeakMap();

function roomIn(m, size) {
  let r = room.get(m);
  if (!r || r.size < size) {
    if (r) m._free(r.at);
    r = {at: m._malloc(size), size};
    room.set(m, r);
  }
  return r.at;
}

// The picture at w x h canvas pixels, scaled as the window display scales
// the screen, in the module's memory until the next scale; null when the
// module has no room.
export function scale(picture, w, h) {
  const {module: m, at, length} = picture.kept, size = w * h * 4, out = roomIn(m, size);
  if (!out || !m._web_view(at, length, out, w, h)) return null;
  return new ImageData(new Uint8ClampedArray(m.HEAPU8.buffer, out, size), w, h);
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

// Pictures of the page's own, each the screen's palette indices (one byte
// a pixel), in the palette of the picture `like`, as one looping GIF's
// bytes, made by the module's encoder as gif() makes them.
export function gifOfIndices(like, indices) {
  const m = like.kept.module, length = like.kept.length, n = indices.length;
  const places = indices.map(pixels => {
    const at = m._malloc(length);
    m.HEAPU8.copyWithin(at, like.kept.at, like.kept.at + length - pixels.length);
    m.HEAPU8.set(pixels, at + length - pixels.length);
    return {kept: {module: m, at, length}};
  });
  const bytes = gif(places);
  for (const p of places) m._free(p.kept.at);
  return bytes;
}

// The pictures' memory in the module, once the page is done with them.
export function release(pictures) {
  for (const p of pictures) if (p.kept.module === live) live._free(p.kept.at);
}
