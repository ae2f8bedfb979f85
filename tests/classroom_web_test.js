// The served page in headless Chromium (classroom_web_test.sh): its policy,
// its WebSocket and its QR code.
// Usage: node classroom_web_test.js PATH_TO_clipdemo
'use strict';
const {spawnSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {Chromium} = require('./chromium.js');
const {serve, stop} = require('./served.js');

const exe = path.resolve(process.argv[2]);
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'clipdemo-classroom-'));
let failures = 0;

function check(ok, what) {
  if (!ok) {
    console.log(`FAIL: ${what}`);
    failures++;
  }
  return ok;
}

async function main() {
  const run = serve(exe, '127.0.0.1:0', `${tmp}/class.sqlite`);
  const {teacher, students} = await run.urls;
  const code = students.slice(students.lastIndexOf('/') + 1);
  const b = await Chromium.launch({width: 1280, height: 900});
  try {
    // Whatever the policy blocks, the page's own listener hears.
    await b.page('Page.addScriptToEvaluateOnNewDocument', {source: `
      window.violations = [];
      document.addEventListener('securitypolicyviolation', e => violations.push(e.violatedDirective + ' ' + e.blockedURI));`});
    const errors = [];
    b.on((method, params) => {
      if (method === 'Runtime.exceptionThrown') errors.push(params.exceptionDetails.text);
    });

    // A student's page follows the teacher's and takes no key but an
    // answer (classroom_class_web_test.js): the teacher's steps.
    for (const url of [students + '?seed=3&explain', teacher]) {
      await b.open(url);
      check(await b.until('window.clipdemoPage && clipdemoPage.pictures >= 1'), `${url}: the program shows no picture`);
      if (url === teacher) {
        await b.key('Enter');
        check(await b.until('clipdemoPage.pictures >= 2'), `${url}: Enter brings no second picture`);
      }
      check(await b.eval('violations.length') === 0, `${url}: the policy blocks ${await b.eval('violations.join(", ")')}`);
      check(errors.length === 0, `${url}: ${errors.join('; ')}`);
    }

    // The room's WebSocket from the page itself.
    const welcome = await b.eval(`new Promise(resolve => {
      const ws = new WebSocket('ws://' + location.host + '/ws/${code}');
      ws.onopen = () => ws.send(JSON.stringify({type: 'hello', role: 'student'}));
      ws.onmessage = m => { resolve(JSON.parse(m.data)); ws.close(); };
      ws.onerror = () => resolve(null);
    })`);
    check(welcome && welcome.type === 'welcome' && welcome.room === code && /^[A-Za-z0-9_-]{16}$/.test(welcome.student),
          `the page's WebSocket: ${JSON.stringify(welcome)}`);

    // The QR code as the teacher's page would show it, large: read back.
    await b.eval(`new Promise(resolve => {
      document.body.innerHTML = '';
      document.body.style.background = '#fff';
      const img = Object.assign(document.createElement('img'), {src: '/room/${code}/qr.svg', width: 600, height: 600});
      img.onload = img.onerror = resolve;
      document.body.append(img);
    })`);
    check(await b.eval('violations.length') === 0, `the QR code: the policy blocks ${await b.eval('violations.join(", ")')}`);
    fs.writeFileSync(`${tmp}/qr.png`, await b.screenshot());
    const read = spawnSync('zbarimg', ['-q', '--raw', `${tmp}/qr.png`], {encoding: 'utf8'}).stdout.trim();
    check(read === students, `the QR code reads "${read}", not "${students}"`);
  } finally {
    await b.close();
    await stop(run, check);
    fs.rmSync(tmp, {recursive: true, force: true});
  }
  console.log(failures ? `${failures} failed` : 'classroom page: all passed');
  process.exit(failures ? 1 : 0);
}

main().catch(e => {
  console.log(`FAIL: ${e.stack}`);
  process.exit(1);
});
