// Figures of the web page in headless Chromium: its size, raw and gzipped;
// the time from the navigation to the first picture; the time from a key
// to the picture it brings. Reports, asserts nothing.
// Usage: node bench/web_bench.js [build-web/clipdemo.html] [runs]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {Chromium} = require('../tests/chromium.js');

const page = path.resolve(process.argv[2] || path.join(__dirname, '..', 'build-web', 'clipdemo.html'));
const runs = Number(process.argv[3] || 20);

const summary = values => {
  const v = [...values].sort((a, b) => a - b);
  const at = q => v[Math.min(v.length - 1, Math.floor(q * v.length))];
  return `median ${at(0.5).toFixed(1)} ms, min ${v[0].toFixed(1)}, 90% ${at(0.9).toFixed(1)}, max ${v[v.length - 1].toFixed(1)} (${v.length})`;
};

async function main() {
  const bytes = fs.readFileSync(page);
  const gzipped = zlib.gzipSync(bytes, {level: 9}).length;
  console.log(`page ${path.basename(page)}: ${(bytes.length / 1024).toFixed(1)} KiB, gzipped ${(gzipped / 1024).toFixed(1)} KiB`);

  const b = await Chromium.launch();
  const first = [], step = [];
  try {
    for (let run = 0; run < runs; ++run) {
      // A new seed each run, so that no run repeats another's picture.
      await b.open(`file://${page}?seed=${run}`);
      if (!await b.until('clipdemoPage.pictures >= 1')) throw new Error('no first picture');
      first.push(await b.eval('clipdemoPage.firstPicture'));
      for (let n = 2; n <= 5; ++n) {
        await b.key('Enter');
        if (!await b.until(`clipdemoPage.pictures >= ${n}`)) throw new Error(`no picture ${n}`);
      }
      step.push(...await b.eval('clipdemoPage.keyToPicture'));
    }
  } finally {
    await b.close();
  }
  console.log(`navigation to the first picture: ${summary(first)}`);
  console.log(`key to the next picture: ${summary(step)}`);
}

main().catch(e => {
  console.error(e.stack);
  process.exit(1);
});
