// The README's picture of the page: headless Chromium, seed 3 in the
// explaining mode after the top and right sides, as docs/screenshot.png
// shows the program.
// Usage: node web/screenshot.js [build-web/clipdemo.html] [docs/web.png]
import fs from 'fs';
import path from 'path';
import {fileURLToPath} from 'url';
import chromium from '../tests/chromium.js';

const {Chromium} = chromium;
const root = path.join(path.dirname(fileURLToPath(import.meta.url)), '..');
const page = path.resolve(process.argv[2] || path.join(root, 'build-web', 'clipdemo.html'));
const out = path.resolve(process.argv[3] || path.join(root, 'docs', 'web.png'));

try {
  const b = await Chromium.launch({width: 1280, height: 720});
  try {
    await b.open(`file://${page}?seed=3&explain`);
    for (let n = 2; n <= 3; ++n) {
      await b.key('Enter');
      if (!await b.until(`window.clipdemoPage && clipdemoPage.pictures >= ${n}`)) throw new Error(`no picture ${n}`);
    }
    fs.writeFileSync(out, await b.screenshot());
  } finally {
    await b.close();
  }
  console.log(out);
} catch (e) {
  console.error(e.stack);
  process.exit(1);
}
