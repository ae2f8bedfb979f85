// Headless Chromium driven over its DevTools pipe (--remote-debugging-pipe:
// JSON messages ending in a NUL byte, ours on its fd 3, its on fd 4), with a
// page to load, evaluate in, type and click on. No packages needed.
'use strict';
const {spawn, execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

// The browser: $CHROMIUM, else the first of the usual names on PATH; null
// when there is none.
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome', 'chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
    } catch (e) { /* not this one */ }
  }
  return null;
}

class Chromium {
  // Starts the browser with an empty profile of its own and opens one tab;
  // drawing: the flags of how it draws, by default in software alone.
  static async launch({width = 1280, height = 900, scale = 1, drawing = ['--disable-gpu']} = {}) {
    const binary = findChromium();
    if (!binary) throw new Error('no chromium found (set CHROMIUM to its path)');
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'clipdemo-chromium-'));
    const args = [
      '--headless', ...drawing, '--disable-quic', '--no-first-run', '--no-default-browser-check',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-features=Translate,MediaRouter', '--mute-audio', '--hide-scrollbars',
      '--force-color-profile=srgb', `--user-data-dir=${profile}`, '--remote-debugging-pipe', 'about:blank',
    ];
    if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox'); // its sandbox refuses root
    const child = spawn(binary, args, {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
    const browser = new Chromium(child, profile);
    await browser.newTab(width, height, scale);
    return browser;
  }

  // A new tab, of a renderer of its own, in place of the one before.
  async newTab(width = this.size[0], height = this.size[1], scale = this.size[2]) {
    const before = this.target;
    this.target = (await this.send('Target.createTarget', {url: 'about:blank'})).targetId;
    this.session = (await this.send('Target.attachToTarget', {targetId: this.target, flatten: true})).sessionId;
    if (before) await this.send('Target.closeTarget', {targetId: before});
    await this.page('Page.enable');
    await this.page('Runtime.enable');
    await this.resize(width, height, scale);
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.next = 1;
    this.calls = new Map();
    this.listeners = [];
    this.stderr = '';
    this.exited = new Promise(resolve => child.on('exit', resolve));
    child.stderr.on('data', d => { this.stderr = (this.stderr + d).slice(-4000); });
    let pending = '';
    child.stdio[4].on('data', data => {
      pending += data.toString('utf8');
      let end;
      while ((end = pending.indexOf('\0')) >= 0) {
        this.received(JSON.parse(pending.slice(0, end)));
        pending = pending.slice(end + 1);
      }
    });
    child.on('exit', () => {
      for (const {reject} of this.calls.values()) reject(new Error(`chromium ended: ${this.stderr}`));
      this.calls.clear();
    });
  }

  received(message) {
    if (message.id) {
      const call = this.calls.get(message.id);
      if (!call) return;
      this.calls.delete(message.id);
      if (message.error) call.reject(new Error(`${call.method}: ${message.error.message}`));
      else call.resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message.method, message.params);
  }

  send(method, params = {}, sessionId) {
    const id = this.next++;
    const message = {id, method, params};
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.calls.set(id, {resolve, reject, method});
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  // A command to the tab.
  page(method, params) { return this.send(method, params, this.session); }

  // Calls listener(method, params) for every event from now on.
  on(listener) { this.listeners.push(listener); }

  resize(width, height, scale = 1) {
    this.size = [width, height, scale];
    return this.page('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor: scale, mobile: false});
  }

  // Opens url and waits for its load event.
  async open(url) {
    const loaded = new Promise(resolve => {
      const listener = method => {
        if (method !== 'Page.loadEventFired') return;
        this.listeners.splice(this.listeners.indexOf(listener), 1);
        resolve();
      };
      this.on(listener);
    });
    const result = await this.page('Page.navigate', {url});
    if (result.errorText) throw new Error(`cannot open ${url}: ${result.errorText}`);
    await loaded;
  }

  // The value of a JavaScript expression in the page; promises are awaited.
  async eval(expression) {
    const r = await this.page('Runtime.evaluate', {expression, awaitPromise: true, returnByValue: true});
    if (r.exceptionDetails) {
      const e = r.exceptionDetails;
      throw new Error(`${expression}: ${e.exception ? e.exception.description : e.text}`);
    }
    return r.result.value;
  }

  // Waits until the expression is true in the page, for at most patience
  // milliseconds; returns whether it became true.
  until(expression, patience = 30000) {
    return this.eval(`new Promise(resolve => {
      const end = performance.now() + ${patience};
      const look = () => {
        if (${expression}) resolve(true);
        else if (performance.now() > end) resolve(false);
        else setTimeout(look, 5);
      };
      look();
    })`);
  }

  // Presses and releases a key as the keyboard would, by its
  // KeyboardEvent.key name: 'Enter', 'Escape', 'a', 'ArrowUp', 'F1', ...;
  // modifiers as DevTools counts them (8: Shift).
  async key(name, modifiers = 0) {
    const special = {
      Enter: [13, '\r'], Escape: [27, ''], Tab: [9, ''], Backspace: [8, ''],
      ArrowUp: [38], ArrowDown: [40], ArrowLeft: [37], ArrowRight: [39], Home: [36], End: [35],
      PageUp: [33], PageDown: [34], Insert: [45], Delete: [46],
    };
    let code = name, keyCode, text;
    if (special[name]) [keyCode, text = ''] = special[name];
    else if (/^F([1-9]|1[0-2])$/.test(name)) keyCode = 111 + Number(name.slice(1));
    else {
      text = name;
      keyCode = name.toUpperCase().charCodeAt(0);
      code = /[a-z]/i.test(name) ? 'Key' + name.toUpperCase() : '';
    }
    const event = {key: name, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode, modifiers};
    await this.page('Input.dispatchKeyEvent', {type: text ? 'keyDown' : 'rawKeyDown', text, ...event});
    await this.page('Input.dispatchKeyEvent', {type: 'keyUp', ...event});
  }

  // A click of the left button at (x, y) in CSS pixels of the viewport;
  // clicks = 2 is the second click of a double-click.
  async click(x, y, clicks = 1) {
    const event = {x, y, button: 'left', clickCount: clicks};
    await this.page('Input.dispatchMouseEvent', {type: 'mouseMoved', x, y});
    await this.page('Input.dispatchMouseEvent', {type: 'mousePressed', ...event});
    await this.page('Input.dispatchMouseEvent', {type: 'mouseReleased', ...event});
  }

  // A finger put down at (x, y), moved along the points given, and lifted.
  async touch(x, y, moves = []) {
    if (!this.touching) await this.page('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 1});
    this.touching = true;
    await this.page('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
    for (const [mx, my] of moves) await this.page('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [{x: mx, y: my}]});
    await this.page('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  }

  // The left button pressed at (x, y), moved to (tx, ty) and released there.
  async drag(x, y, tx, ty) {
    await this.page('Input.dispatchMouseEvent', {type: 'mouseMoved', x, y});
    await this.page('Input.dispatchMouseEvent', {type: 'mousePressed', x, y, button: 'left', clickCount: 1});
    for (let i = 1; i <= 4; ++i) {
      await this.page('Input.dispatchMouseEvent', {type: 'mouseMoved', x: x + (tx - x) * i / 4, y: y + (ty - y) * i / 4, button: 'left', buttons: 1});
    }
    await this.page('Input.dispatchMouseEvent', {type: 'mouseReleased', x: tx, y: ty, button: 'left', clickCount: 1});
  }

  // A click in the middle of the element that the CSS selector finds.
  async clickOn(selector) {
    const box = await this.eval(`(() => {
      const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
      return [r.left + r.width / 2, r.top + r.height / 2];
    })()`);
    await this.click(box[0], box[1]);
  }

  // The viewport as a PNG.
  async screenshot() {
    const {data} = await this.page('Page.captureScreenshot', {format: 'png'});
    return Buffer.from(data, 'base64');
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), new Promise(resolve => setTimeout(resolve, 5000))]);
    } catch (e) { /* it went already */ }
    await Promise.race([this.exited, new Promise(resolve => setTimeout(resolve, 5000))]);
    if (this.child.exitCode === null) this.child.kill('SIGKILL');
    fs.rmSync(this.profile, {recursive: true, force: true});
  }
}

module.exports = {Chromium, findChromium};
