// The browser tests of the web edition: headless Chromium, driven by
// playwright-core, plays the site served on 127.0.0.1 (scripts/ci_web.sh sets
// it all up). The steps of the real window's run (scripts/real_window_steps.txt)
// are played at two scales, every "shot" read from the canvas and compared
// with the bench's screen pixel for pixel; then what only the page has: its
// storage, the file buttons, the end page, the failures.
//
// Usage: node web_tests.js URL REFERENCE_DIR STEPS_FILE [ONLY]
//   URL            the site's folder (with a copy without TARN.IMG at URL + 'ohne-bild/')
//   REFERENCE_DIR  the bench's screens (tests/tools/reference_screens), NAME.ppm
//   ONLY           run only the tests whose name this regular expression finds
'use strict';
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

const [url, refDir, stepsFile, only] = process.argv.slice(2);
if (!url || !refDir || !stepsFile) {
  console.error('usage: node web_tests.js URL REFERENCE_DIR STEPS_FILE [ONLY]');
  process.exit(2);
}
const keepDir = process.env.WEB_TEST_KEEP || '';
const W = 640, H = 480;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// --- The harness ------------------------------------------------------------------

const tests = [];
function test(name, fn) { tests.push({ name, fn }); }
let failures = [];
function check(ok, what) {
  if (!ok) failures.push(what);
  return ok;
}

// --- Pictures ----------------------------------------------------------------------

function readPpm(file) {
  const data = fs.readFileSync(file);
  // "P6\n640 480\n255\n"
  let at = 0, fields = [];
  while (fields.length < 4) {
    let s = '';
    while (data[at] <= 32) at++;
    while (data[at] > 32) s += String.fromCharCode(data[at++]);
    fields.push(s);
  }
  at++;
  if (fields[0] !== 'P6' || +fields[1] !== W || +fields[2] !== H) throw new Error(`${file}: not a 640 x 480 PPM`);
  return data.subarray(at, at + W * H * 3);
}

function writePpm(file, rgb) {
  fs.writeFileSync(file, Buffer.concat([Buffer.from(`P6\n${W} ${H}\n255\n`), Buffer.from(rgb)]));
}

function countDiffering(a, b, x1 = 0, y1 = 0, x2 = W - 1, y2 = H - 1) {
  let n = 0;
  for (let y = y1; y <= y2; y++) {
    for (let x = x1; x <= x2; x++) {
      const i = (y * W + x) * 3;
      if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) n++;
    }
  }
  return n;
}

// --- A page of the game --------------------------------------------------------------

const launchArgs = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
let browser;

// A new browser profile (so a fresh storage) with a page of the given size.
async function newContext(width, height) {
  return browser.newContext({ viewport: { width, height }, acceptDownloads: true });
}

class Game {
  constructor(page) {
    this.page = page;
    this.errors = [];
    page.on('pageerror', (e) => this.errors.push(e.message));
    this.shots = new Map();
  }
  static async open(context, where = url) {
    const game = new Game(await context.newPage());
    await game.page.goto(where);
    return game;
  }
  // The game opened and started, past the first start's notice: the main screen.
  static async atMainScreen(context) {
    const game = await Game.open(context);
    await game.started();
    await sleep(4000);
    return game;
  }
  // Takes a screenshot (Playwright's options) and reads it back in the page,
  // where window.tarnShot then holds its width, height and RGBA bytes for an
  // evaluation that follows; returns the PNG.
  async shotInPage(options = {}) {
    const png = await this.page.screenshot(options);
    await this.page.evaluate(async (b64) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      window.tarnShot = { width: img.width, height: img.height, d: g.getImageData(0, 0, img.width, img.height).data };
    }, png.toString('base64'));
    return png;
  }
  // Waits until the game's picture is on the page.
  async started() {
    await this.page.waitForFunction(() => {
      const s = document.getElementById('buehne');
      return s && s.style.display === 'block';
    }, null, { timeout: 15000 });
    await this.measure();
  }
  async measure() {
    const r = await this.page.evaluate(() => {
      const b = document.getElementById('bild').getBoundingClientRect();
      return { left: b.left, top: b.top, width: b.width, height: b.height };
    });
    this.rect = r;
    this.scale = r.width / W;
  }
  at(x, y) {
    return [this.rect.left + (x + 0.5) * this.scale, this.rect.top + (y + 0.5) * this.scale];
  }
  // A key of a German keyboard: the US keys as they are; ü, ö, ä, ß as the
  // keys that stand in their places.
  async typeKey(c) {
    const german = { 'ü': ['BracketLeft', 186], 'ö': ['Semicolon', 192], 'ä': ['Quote', 222], 'ß': ['Minus', 219] };
    const k = german[c.toLowerCase()];
    if (!k) return this.page.keyboard.press(c);
    if (!this.cdp) this.cdp = await this.page.context().newCDPSession(this.page);
    const key = { key: c, code: k[0], windowsVirtualKeyCode: k[1], nativeVirtualKeyCode: k[1] };
    await this.cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', text: c, unmodifiedText: c, ...key });
    await this.cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
  }
  async move(x, y) { await this.page.mouse.move(...this.at(x, y)); }
  async click(x, y, button = 'left', hold = 50, settle = 150) {
    await this.move(x, y);
    await this.page.mouse.down({ button });
    if (hold) await sleep(hold);
    await this.page.mouse.up({ button });
    await sleep(settle);
  }
  // The canvas as RGB bytes.
  async canvas() {
    const b64 = await this.page.evaluate(() => {
      const d = document.getElementById('bild').getContext('2d').getImageData(0, 0, 640, 480).data;
      let s = '';
      for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
      return btoa(s);
    });
    return Buffer.from(b64, 'base64');
  }
  async message() {
    return this.page.evaluate(() => {
      const m = document.getElementById('meldung');
      return m.style.display === 'none' ? '' : m.textContent;
    });
  }
  async stored(name = 'TARN.HIS') {
    const text = await this.page.evaluate((n) => {
      const p = location.pathname;
      return localStorage.getItem('Tarnzahl ' + p.substring(0, p.lastIndexOf('/') + 1) + ' ' + n);
    }, name);
    if (text === null) return null;
    // The page keeps the bytes as characters 0..255.
    check(/^[\x00-\xff]*$/.test(text), `the stored ${name} holds characters beyond a byte`);
    return Buffer.from(text, 'latin1');
  }
}

// --- The steps of the real window's run -------------------------------------------------

const rowY = [53, 85, 121, 155, 189, 223, 257, 291, 325, 359];
const cellX = [25, 45, 65, 85, 120, 140, 160, 180, 215, 235, 255, 275];
const cellY = [205, 265, 330];

function region(rgb, x, y, w = 21, h = 21) {
  const out = Buffer.alloc(w * h * 3);
  for (let r = 0; r < h; r++) rgb.copy(out, r * w * 3, ((y + r) * W + x) * 3, ((y + r) * W + x + w) * 3);
  return out.toString('latin1');
}

// The symbols of the scheme (0..9) that stand in the task's cells, and the
// task as rows of cells, each a symbol or -1 for an empty cell.
function readTask(rgb) {
  const symbols = rowY.map((y) => region(rgb, 335, y));
  const grid = cellY.map((y) => cellX.map((x) => symbols.indexOf(region(rgb, x, y))));
  const used = [...new Set(grid.flat().filter((k) => k >= 0))].sort((a, b) => a - b);
  return { grid, used };
}

const referenceCache = new Map();
function reference(name) {
  if (!referenceCache.has(name)) referenceCache.set(name, readPpm(path.join(refDir, name + '.ppm')));
  return referenceCache.get(name);
}

async function playSteps(game, label) {
  const lines = fs.readFileSync(stepsFile, 'utf8').split('\n');
  let compared = 0;
  for (const raw of lines) {
    const words = raw.replace(/#.*/, '').trim().split(/\s+/).filter(Boolean);
    if (!words.length) continue;
    const [verb, ...a] = words;
    switch (verb) {
      case 'wait': await sleep(+a[0]); break;
      case 'click': await game.click(+a[0], +a[1], a[2] || 'left'); break;
      case 'quick': await game.click(+a[0], +a[1], a[2] || 'left', 0); break;
      case 'tap':
        await game.move(+a[0], +a[1]);
        await game.page.mouse.down();
        await game.page.mouse.up();
        await game.move(+a[2], +a[3]);
        await sleep(150);
        break;
      case 'shot': {
        await game.move(+a[1], +a[2]);
        await sleep(150);
        const want = reference(a[0]);
        let got, n = -1;
        for (let i = 0; i < 5; i++) {
          got = await game.canvas();
          n = countDiffering(got, want);
          if (n === 0) break;
          await sleep(300);
        }
        game.shots.set(a[0], got);
        if (check(n === 0, `${label}: ${a[0]} differs from the bench in ${n} pixels`)) compared++;
        else if (keepDir) writePpm(path.join(keepDir, `${label}-${a[0]}.ppm`), got);
        break;
      }
      case 'look':
        await game.move(+a[1], +a[2]);
        await sleep(150);
        game.shots.set(a[0], await game.canvas());
        break;
      case 'same':
        check(countDiffering(game.shots.get(a[0]), game.shots.get(a[1])) === 0, `${label}: ${a[0]} is not the same picture as ${a[1]}`);
        break;
      case 'differs':
        check(countDiffering(game.shots.get(a[0]), game.shots.get(a[1]), +a[2], +a[3], +a[4], +a[5]) > 0,
          `${label}: ${a[0]} does not differ from ${a[1]} in (${a.slice(2).join(',')}): the click had no effect`);
        break;
      case 'key': await game.page.keyboard.press(keyName(a[0])); await sleep(150); break;
      case 'type':
        // Key by key, as a German keyboard sends them: an umlaut is a key of its own.
        for (const c of a[0]) {
          await game.typeKey(c);
          await sleep(60);
        }
        await sleep(150);
        break;
      case 'settle': await settle(game, label); break;
      case 'solve': await solveWithHints(game, label); break;
      case 'keyset': {
        // The keyboard cursor down to the row of a symbol the task shows, and its digit 5.
        await game.move(639, 479);
        await settle(game, label);
        const start = await game.canvas();
        const { used } = readTask(start);
        if (!check(used.length >= 1, `${label}: the task's symbols were not found on the canvas`)) break;
        for (let i = 0; i < used[0]; i++) {
          await game.page.keyboard.press('ArrowDown');
          await sleep(50);
        }
        await game.page.keyboard.press('5');
        // The row is struck cell by cell, each with its signal, before the task shows the digit.
        let changed = false;
        for (let i = 0; i < 60 && !changed; i++) {
          await sleep(250);
          changed = countDiffering(await game.canvas(), start, 10, 155, 315, 400) > 0;
        }
        check(changed, `${label}: the key 5 did not change the task's cells`);
        await settle(game, label);
        break;
      }
      default: throw new Error(`unknown step ${verb}`);
    }
  }
  return compared;
}

// xdotool's names of keys as the browser's.
function keyName(name) {
  const names = { Return: 'Enter', Down: 'ArrowDown', Up: 'ArrowUp', Left: 'ArrowLeft', Right: 'ArrowRight',
    BackSpace: 'Backspace', Prior: 'PageUp', Next: 'PageDown' };
  return names[name] || name;
}

async function settle(game, label) {
  let before = await game.canvas();
  for (let i = 0; i < 40; i++) {
    await sleep(250);
    const now = await game.canvas();
    if (countDiffering(before, now) === 0) return;
    before = now;
  }
  check(false, `${label}: the picture did not come to rest`);
}

// The command buttons' strip, back after a hint.
async function waitForStrip(game, strip, label) {
  for (let i = 0; i < 50; i++) {
    if (region(await game.canvas(), 388, 410, 117, 26) === strip) return;
    await sleep(100);
  }
  check(false, `${label}: the command buttons did not come back after a hint`);
}

// Each of the task's symbols revealed (and so set) with "Sym. verraten".
async function solveWithHints(game, label) {
  await game.move(639, 479);
  await sleep(150);
  const start = await game.canvas();
  let { used } = readTask(start);
  if (!check(used.length >= 2, `${label}: the task's symbols were not found on the canvas`)) return;
  used = used.slice(0, 9);
  const strip = region(start, 388, 410, 117, 26);
  for (let n = 0; n < used.length; n++) {
    await game.click(446, 422);               // Sym. verraten
    await game.click(40 + 25 * used[n], 455); // the symbol
    await game.click(530, 440);               // Weiter ...
    if (n === used.length - 1) await sleep(1500);
    else await waitForStrip(game, strip, label);
  }
}

// The digit of every symbol of the task: each row an addition, each column a
// subtraction of the numbers (a number's cells left to right, empty cells
// before it). Every assignment of distinct digits is tried.
function solveTask(grid, used) {
  const numbers = [];
  for (const row of grid) for (let n = 0; n < 3; n++) numbers.push(row.slice(4 * n, 4 * n + 4).filter((k) => k >= 0));
  const digit = new Array(10).fill(-1);
  const value = (cells) => cells.reduce((v, k) => 10 * v + digit[k], 0);
  const holds = () => {
    for (let r = 0; r < 3; r++) if (value(numbers[3 * r]) + value(numbers[3 * r + 1]) !== value(numbers[3 * r + 2])) return false;
    for (let c = 0; c < 3; c++) if (value(numbers[c]) - value(numbers[c + 3]) !== value(numbers[c + 6])) return false;
    return true;
  };
  const free = new Array(10).fill(true);
  const solutions = [];
  (function assign(i) {
    if (solutions.length > 1) return;
    if (i === used.length) {
      if (holds()) solutions.push(digit.slice());
      return;
    }
    for (let d = 0; d < 10; d++) {
      if (!free[d]) continue;
      free[d] = false;
      digit[used[i]] = d;
      assign(i + 1);
      free[d] = true;
    }
    digit[used[i]] = -1;
  })(0);
  return solutions.length === 1 ? solutions[0] : null;
}

// --- TARN.HIS ----------------------------------------------------------------------------

const latin1 = (s) => Buffer.from(s, 'latin1');
const cp437 = (s) => Buffer.from([...s].map((c) => ({ 'ü': 0x81, 'ö': 0x94, 'ä': 0x84, 'ß': 0xE1, 'Ü': 0x9A, 'Ö': 0x99, 'Ä': 0x8E })[c] ?? c.charCodeAt(0)));
const field = (name) => Buffer.concat([Buffer.from([cp437(name).length]), cp437(name)]);

function today() {
  const d = new Date();
  const two = (n) => String(n).padStart(2, '0');
  return `${two(d.getDate())}.${two(d.getMonth() + 1)}.${two(d.getFullYear() % 100)}`;
}

// After the steps: Schwer, right button sets, set 2, sound on, green, and Jürgen first in Schwer.
function checkStepsFile(file, label, days) {
  if (!check(file !== null, `${label}: nothing stored for TARN.HIS`)) return;
  check(file.length === 1054, `${label}: the stored TARN.HIS has ${file.length} bytes`);
  check(file.subarray(0, 7).equals(field('Jürgen')), `${label}: the last name is not Jürgen`);
  check(file.subarray(21, 26).equals(latin1('\x042011')), `${label}: the settings text is ${file.subarray(21, 26).toString('hex')}`);
  check(file.readInt16LE(32) === 2, `${label}: the background colour is ${file.readInt16LE(32)}`);
  check(file.subarray(714, 721).equals(field('Jürgen')), `${label}: Schwer's first place is not Jürgen's`);
  const date = file.subarray(735, 744).toString('latin1');
  check(days.some((d) => date === '\x08' + d), `${label}: the first place's date is ${JSON.stringify(date)}`);
  check(file.readInt16LE(744) > 0, `${label}: the first place has ${file.readInt16LE(744)} points`);
}

// --- The tests ---------------------------------------------------------------------------

// Viewports whose largest whole factor is 1 and 2 (the page keeps 26 pixels for its buttons).
const sizes = { 1: [800, 600], 2: [1400, 1100] };
let afterSteps = null;  // the context of the scale-1 run, with its storage, for the tests after it

for (const scale of [1, 2]) {
  test(`the real window's steps at scale ${scale}`, async () => {
    const context = await newContext(...sizes[scale]);
    const dayBefore = today();
    const game = await Game.open(context);
    await game.started();
    check(game.scale === scale, `scale ${scale}: the canvas is shown at ${game.scale} times`);
    check(await game.page.title() === 'Tarnzahl', 'the page\'s title is not "Tarnzahl"');
    const label = `scale ${scale}`;
    const compared = await playSteps(game, label);
    console.log(`   ${compared} screens equal to the bench's`);
    // Ende, Ja: the end page, and the file in the storage.
    await game.page.waitForFunction(() => document.getElementById('meldung').style.display === 'block', null, { timeout: 10000 })
      .catch(() => {});
    check((await game.message()).startsWith('Tarnzahl ist beendet.'), `${label}: after Ende the page says ${JSON.stringify(await game.message())}`);
    checkStepsFile(await game.stored(), `${label}, after Ende`, [dayBefore, today()]);
    check(game.errors.length === 0, `${label}: errors on the page: ${game.errors.join('; ')}`);
    if (scale === 1) afterSteps = { context, game };
    else await context.close();
  });
}

test('a task solved with the right button and a hint, a name with umlauts, Ende', async () => {
  const context = await newContext(...sizes[1]);
  const game = await Game.atMainScreen(context);
  await game.click(68, 422);     // Neue Aufgabe
  await game.move(639, 479);
  await sleep(300);
  const { grid, used } = readTask(await game.canvas());
  const digits = solveTask(grid, used);
  if (!check(digits, `the task (symbols ${used}) has no single solution`)) return;
  // The first symbol by a hint ("Sym. verraten"), the others set with the right button.
  const strip = region(await game.canvas(), 388, 410, 117, 26);
  await game.click(446, 422);
  await game.click(40 + 25 * used[0], 455);
  await game.click(530, 440);
  await waitForStrip(game, strip, 'the hint');
  for (const k of used.slice(1)) {
    await game.click(380 + 25 * digits[k], rowY[k] + 10, 'right');
    await settle(game, `symbol ${k}`);
  }
  await sleep(1000);
  await game.click(315, 282);    // Fein...
  await sleep(300);
  for (const c of 'Jörg Müß') {
    await game.typeKey(c);
    await sleep(60);
  }
  await game.typeKey('Enter');
  await sleep(500);
  await game.click(68, 457);     // Ende: no task runs, no question
  await game.page.waitForFunction(() => document.getElementById('meldung').style.display === 'block', null, { timeout: 10000 }).catch(() => {});
  check((await game.message()).startsWith('Tarnzahl ist beendet.'), `after Ende the page says ${JSON.stringify(await game.message())}`);
  const file = await game.stored();
  if (!check(file && file.length === 1054, 'after Ende no whole TARN.HIS is stored')) return;
  check(file.subarray(0, 9).equals(field('Jörg Müß')), `the last name is ${file.subarray(0, 9).toString('hex')}`);
  // Leicht's first place: record 11.
  check(file.subarray(374, 383).equals(field('Jörg Müß')), "Leicht's first place is not Jörg Müß's");
  check(file.readInt16LE(404) > 0, `the first place has ${file.readInt16LE(404)} points`);
  await context.close();
});

test('touch: a tap is a left click, a long press a right one; Alt+Enter and the window fitted anew', async () => {
  const context = await browser.newContext({ viewport: { width: 800, height: 600 }, hasTouch: true });
  const game = await Game.atMainScreen(context);
  const cdp = await context.newCDPSession(game.page);
  const touch = async (x, y, hold) => {
    const [px, py] = game.at(x, y);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: px, y: py }] });
    await sleep(hold);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await sleep(300);
  };
  await touch(320, 422, 30);     // Hilfe
  check(countDiffering(await game.canvas(), reference('help1')) === 0, 'a tap on Hilfe does not show the first help page');
  await touch(555, 380, 30);     // Abbrechen...
  await touch(68, 422, 30);      // Neue Aufgabe
  await settle(game, 'touch');
  const task = await game.canvas();
  await touch(405, 95, 800);     // held: the right button sets digit 1 for symbol 1, striking the rest of its row
  await settle(game, 'touch');
  // A left click would strike digit 1 alone and leave the rest of the row.
  check(countDiffering(await game.canvas(), task, 420, 85, 620, 106) > 0, 'a long press on the scheme did not set a digit');

  await game.page.keyboard.press('Alt+Enter');
  await sleep(500);
  check(await game.page.evaluate(() => !!document.fullscreenElement), 'Alt+Enter gives no full screen');
  await game.page.keyboard.press('Alt+Enter');
  await sleep(500);
  check(await game.page.evaluate(() => !document.fullscreenElement), 'Alt+Enter again does not leave full screen');
  await game.page.setViewportSize({ width: 1400, height: 1100 });
  await sleep(300);
  await game.measure();
  check(game.scale === 2, `after the window grew the picture is shown at ${game.scale} times, not 2`);
  check(game.errors.length === 0, `errors on the page: ${game.errors.join('; ')}`);
  await context.close();
});

test('unsmoothed at scale 2: the shown picture is the canvas, each pixel a 2 x 2 block', async () => {
  const context = await newContext(...sizes[2]);
  const game = await Game.open(context);
  await game.started();
  await game.move(639, 479);
  await sleep(4000);  // past the notice: the main screen
  const canvas = await game.canvas();
  await game.shotInPage({ clip: { x: game.rect.left, y: game.rect.top, width: game.rect.width, height: game.rect.height } });
  // The screenshot read back through the page, scaled down by taking each block's top left pixel,
  // and each block checked for one colour.
  const result = await game.page.evaluate(() => {
    const { width, height, d } = window.tarnShot;
    let mixed = 0, s = '';
    for (let y = 0; y < 480; y++) {
      for (let x = 0; x < 640; x++) {
        const i = (2 * y * width + 2 * x) * 4;
        for (const j of [i + 4, i + width * 4, i + width * 4 + 4]) {
          if (d[i] !== d[j] || d[i + 1] !== d[j + 1] || d[i + 2] !== d[j + 2]) { mixed++; break; }
        }
        s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
      }
    }
    return { width, height, mixed, b64: btoa(s) };
  });
  check(result.width === 1280 && result.height === 960, `the shown picture is ${result.width} x ${result.height}`);
  // The cursor lies over the picture at (639, 479): its corner is left out.
  const shown = Buffer.from(result.b64, 'base64');
  check(result.mixed === 0, `${result.mixed} blocks of the shown picture are not of one colour`);
  check(countDiffering(shown, canvas, 0, 0, 639, 470) === 0, 'the shown picture is not the canvas');
  await context.close();
});

// The face's timed waits end by a worker's timer (a hidden tab's own timers
// fire once a minute at most), or by setTimeout where there are no workers.
// Before a task nothing is due and the page waits for input alone; while a
// task runs it wakes for each second of the clock and the picture goes on.
test('waits: none before a task, for the clock while it runs, by the worker or without one', async () => {
  for (const { workers } of [{ workers: true }, { workers: false }]) {
    const label = workers ? 'with a worker' : 'without workers';
    const context = await newContext(...sizes[1]);
    const page = await context.newPage();
    if (!workers) await page.addInitScript(() => { delete window.Worker; });
    await page.goto(url);
    const game = new Game(page);
    await game.started();
    await sleep(4000);             // past the first start's notice
    const wakes = () => page.evaluate(() => Module['tarnWorkerWakes']());
    const idleFrom = await wakes();
    await sleep(2500);
    check((await wakes()) === idleFrom, `${label}: before a task the waits ended ${(await wakes()) - idleFrom} times by a timer`);
    await game.click(68, 422);     // Neue Aufgabe
    await game.move(639, 479);
    await sleep(1500);
    const before = await game.canvas();
    const from = await wakes();
    await sleep(4000);
    const woke = (await wakes()) - from;
    if (workers) check(woke >= 1 && woke <= 8, `${label}: in 4 s of a task the worker ended ${woke} waits`);
    else check(woke === 0, `${label}: the worker ended ${woke} waits`);
    check(countDiffering(before, await game.canvas()) > 0, `${label}: the task's picture stood still for 4 s`);
    await game.click(68, 422);     // a click is still answered
    await sleep(300);
    check(game.errors.length === 0, `${label}: the page threw ${game.errors}`);
    await context.close();
  }
});

test('a reload finds the settings and the Top Ten again', async () => {
  if (!check(afterSteps, 'needs the steps at scale 1')) return;
  const { game } = afterSteps;
  await Promise.all([game.page.waitForEvent('load'), game.page.click('#meldung button')]);  // Neu starten
  await game.started();
  await sleep(500);
  await game.move(639, 479);
  await sleep(300);
  const restart = await game.canvas();
  if (!check(countDiffering(restart, reference('main_green')) === 0, 'after the reload the main screen is not the one with the run\'s settings') && keepDir) {
    writePpm(path.join(keepDir, 'restart.ppm'), restart);
  }
  await game.click(320, 457);  // Optionen
  await game.click(200, 315);  // HighScore zeigen
  await game.move(639, 479);
  await sleep(300);
  const list = await game.canvas();
  check(countDiffering(list, reference('top_ten'), 0, 60, 639, 420) > 0, 'the Top Ten after the reload is empty');
  await game.click(490, 435);  // Zurück...
  await game.click(510, 365);  // Zurück...
});

test('a tab closed in the middle of a task keeps a setting changed before', async () => {
  if (!check(afterSteps, 'needs the steps at scale 1')) return;
  const { context, game } = afterSteps;
  await sleep(300);
  const before = await game.stored();
  await game.click(545, 22);   // the level: Schwer -> Normal
  await game.click(68, 422);   // Neue Aufgabe
  await sleep(1500);           // the task runs
  await game.page.close();
  const again = await Game.open(context);
  await again.started();
  const file = await again.stored();
  if (check(file && file.length === 1054, 'after the close no whole TARN.HIS is stored')) {
    check(file[22] === '0'.charCodeAt(0), `the level stored after the close is ${String.fromCharCode(file[22])}, not 0 (Normal)`);
    check(file.subarray(23, 26).equals(before.subarray(23, 26)), 'the other settings changed with the close');
    check(file.subarray(34).equals(before.subarray(34)), 'the Top Ten changed with the close');
  }
  await again.click(470, 365);  // Weiter ...: the task closed with the tab came back on its pause screen
  afterSteps.game = again;
});

test('quick clicks count: four quick clicks on the level button move it on four times', async () => {
  if (!check(afterSteps, 'needs the steps at scale 1')) return;
  const { game } = afterSteps;
  await sleep(3500);  // past the notice of the start
  const levelOf = async () => {
    await game.page.evaluate(() => Module.tarnKeep());
    return String.fromCharCode((await game.stored())[22]);
  };
  const first = await levelOf();
  await game.move(545, 22);
  for (let i = 0; i < 4; i++) {
    await game.page.mouse.down();
    await game.page.mouse.up();
    await sleep(40);
  }
  await sleep(300);
  // Normal 0 -> Leicht 1 -> Schwer 2 -> Normal 0: four steps are one.
  const cycle = ['0', '1', '2'];
  const want = cycle[(cycle.indexOf(first) + 4) % 3];
  check(await levelOf() === want, `after four quick clicks from level ${first} the level is ${await levelOf()}, not ${want}`);
});

test('TARN.HIS saved to a file and loaded back, also grown on its way; a damaged file is refused with the notice', async () => {
  if (!check(afterSteps, 'needs the steps at scale 1')) return;
  let { game } = afterSteps;
  const [download] = await Promise.all([game.page.waitForEvent('download'), game.page.click('#sichern')]);
  check(download.suggestedFilename() === 'TARN.HIS', `the saved file is called ${download.suggestedFilename()}`);
  const saved = fs.readFileSync(await download.path());
  const stored = await game.stored();
  check(saved.length === 1054 && saved.equals(stored), `the saved file (${saved.length} bytes) is not the stored TARN.HIS`);
  check(saved.subarray(714, 721).equals(field('Jürgen')), 'the saved file lacks the Top Ten');

  // A damaged file: refused, nothing changes, the game goes on.
  await game.page.setInputFiles('#datei', { name: 'TARN.HIS', mimeType: 'application/octet-stream', buffer: saved.subarray(0, 1000) });
  await sleep(500);
  const notice = await game.page.textContent('#hinweis');
  check(notice.includes('Ungültige Datei TARN.HIS'), `a damaged file brings the notice ${JSON.stringify(notice)}`);
  check((await game.stored()).equals(stored), 'a damaged file changed the stored TARN.HIS');
  check((await game.message()) === '', 'a damaged file stopped the game');

  // The level changed, then the saved file loaded, grown on its way by a
  // CR LF and a ^Z: the page starts anew with it, and the game's first save
  // shortens it after keeping it whole.
  await game.click(545, 22);
  await game.page.evaluate(() => Module.tarnKeep());
  const changed = await game.stored();
  check(changed[22] !== saved[22], 'the level did not change before the load');
  const grown = Buffer.concat([saved, Buffer.from('\r\n\x1a', 'latin1')]);
  await Promise.all([game.page.waitForEvent('load'), game.page.setInputFiles('#datei', { name: 'TARN.HIS', mimeType: 'application/octet-stream', buffer: grown })]);
  await game.started();
  check((await game.stored()).equals(grown), 'after the load the stored TARN.HIS is not the loaded file');
  check((await game.stored('TARN.BAK')).equals(changed), 'the file replaced by the load is not kept as TARN.BAK');
  await sleep(4000);
  await game.page.evaluate(() => Module.tarnKeep());
  check((await game.stored())[22] === saved[22], 'the game did not take the level of the loaded file');
  check((await game.stored()).equals(saved), 'the grown file is not shortened to the saved one');
  const kept = await game.stored('TARN.B01');
  check(kept !== null && kept.equals(grown), 'the grown file is not kept whole as TARN.B01');
});

test('a second tab of the same site is refused', async () => {
  if (!check(afterSteps, 'needs the steps at scale 1')) return;
  const second = await Game.open(afterSteps.context);
  await sleep(1000);
  check((await second.message()).startsWith('Tarnzahl läuft schon in einem anderen Tab'), `the second tab says ${JSON.stringify(await second.message())}`);
  await second.page.close();
  await afterSteps.context.close();
});

test('a damaged stored value counts as a damaged file', async () => {
  const context = await newContext(...sizes[1]);
  const page = await context.newPage();
  await page.goto(url + 'keine-seite');  // the site's folder, without starting the game
  await page.evaluate(() => {
    const p = location.pathname;
    localStorage.setItem('Tarnzahl ' + p.substring(0, p.lastIndexOf('/') + 1) + ' TARN.HIS', 'kaputt \u20ac');
  });
  await page.close();
  const game = await Game.open(context);
  await game.started();
  await game.move(639, 479);
  await sleep(1000);
  const notice = await game.canvas();
  // The notice of a damaged file: the same box as the one of a missing file, another line.
  const missing = reference('notice');
  check(countDiffering(notice, missing, 150, 180, 490, 210) === 0 && countDiffering(notice, missing, 150, 242, 490, 300) === 0,
    'the notice of a damaged stored value is not the box of the missing file\'s notice');
  check(countDiffering(notice, missing, 150, 212, 490, 240) > 0, 'the notice of a damaged stored value says the file is missing');
  await sleep(3000);
  await game.move(639, 479);
  await sleep(300);
  check(countDiffering(await game.canvas(), reference('main')) === 0, 'after a damaged stored value the main screen is not the one with the start values');
  await game.click(68, 457);   // Ende
  await sleep(2500);
  check((await game.stored('TARN.BAK')).equals(Buffer.from('kaputt \u20ac', 'utf8')), 'the damaged value is not kept as TARN.BAK');
  check((await game.stored()).length === 1054, 'after Ende no whole TARN.HIS is stored');
  await context.close();
});

test('failures: no TARN.IMG, no WebAssembly', async () => {
  const context = await newContext(...sizes[1]);
  const game = await Game.open(context, url + 'ohne-bild/');
  await game.page.waitForFunction(() => document.getElementById('meldung').textContent.includes('ABBRUCH'), null, { timeout: 10000 }).catch(() => {});
  check((await game.message()).startsWith('ABBRUCH : TARN.IMG nicht gefunden. Tarnzahl beendet...'), `without TARN.IMG the page says ${JSON.stringify(await game.message())}`);
  check((await game.stored()) === null, 'without TARN.IMG a TARN.HIS was stored');
  const old = await context.newPage();
  await old.addInitScript(() => { delete window.WebAssembly; });
  await old.goto(url);
  await sleep(300);
  const text = await old.textContent('#meldung');
  check(text.includes('WebAssembly'), `without WebAssembly the page says ${JSON.stringify(text)}`);
  await context.close();
});

// --- The task kept with a closed tab, the file and its backups, the lock, the storage ---

// The kept task's record (core/kept_task.h): the numbers, the points, the seconds, the tick's cost.
function readRecord(r) {
  return { grid: r.subarray(5, 23), points: r.readInt16LE(179), seconds: r.readInt16LE(181), tickCost: r[183] };
}
// How far the points and the seconds bar reach, read in their top rows.
function gaugeWidths(rgb) {
  const red = (y) => {
    let n = 0;
    while (n < 281 && rgb[(y * W + 20 + n) * 3] === 170 && rgb[(y * W + 20 + n) * 3 + 1] === 0) n++;
    return n;
  };
  return { points: red(88), seconds: red(118) - 1 };
}
const TaskPanel = [10, 155, 315, 400], SchemePanel = [325, 45, 630, 400];

test('a tab closed mid-task: the next visit opens on the pause of the same task, which goes on with its points and seconds', async () => {
  const context = await newContext(...sizes[1]);
  const game = await Game.atMainScreen(context);
  await game.click(68, 422);       // Neue Aufgabe
  await game.move(639, 479);
  await sleep(300);
  const { used } = readTask(await game.canvas());
  if (!check(used.length >= 2, 'the task\'s symbols were not found on the canvas')) return;
  await game.click(380 + 25 * 0, rowY[used[0]] + 10, 'right');  // a digit set for a symbol of the task
  await settle(game, 'the digit');
  await sleep(2500);               // a tick or more
  await game.move(639, 479);
  await sleep(200);
  const before = await game.canvas();
  await game.page.close();
  // The record as the closed tab left it, read by a page of the site that does not start the game.
  const look = await context.newPage();
  await look.goto(url + 'keine-seite');
  const keptText = await look.evaluate(() => {
    const p = location.pathname;
    return localStorage.getItem('Tarnzahl ' + p.substring(0, p.lastIndexOf('/') + 1) + ' Aufgabe');
  });
  await look.close();
  if (!check(keptText !== null && keptText.length === 190, 'the closed tab kept no task')) return;
  const kept = readRecord(Buffer.from(keptText, 'latin1'));

  const again = await Game.open(context);
  await again.started();
  await again.move(639, 479);
  await sleep(500);
  const paused = await again.canvas();
  check((await again.stored('Aufgabe')) === null, 'the kept task is still stored once the tab is in view again');
  for (const [x1, y1, x2, y2] of [TaskPanel, SchemePanel]) {
    check(countDiffering(paused, reference('pause'), x1, y1, x2, y2) === 0, `the next visit does not open on the pause screen (${x1},${y1})`);
  }
  // The gauges show the points and seconds kept.
  const shown = gaugeWidths(paused);
  const want = { points: Math.floor((28 * kept.points + 499) / 1000), seconds: Math.min(280, Math.floor(28 * kept.seconds / 30)) };
  check(shown.points === want.points && shown.seconds === want.seconds,
    `the pause shows bars of ${JSON.stringify(shown)} pixels for ${kept.points} points and ${kept.seconds} seconds`);
  await again.click(470, 365);     // Weiter ...
  await again.move(639, 479);
  await sleep(300);
  const resumed = await again.canvas();
  for (const [x1, y1, x2, y2] of [TaskPanel, SchemePanel]) {
    check(countDiffering(resumed, before, x1, y1, x2, y2) === 0, `after Weiter the task is not the one of the closed tab (${x1},${y1})`);
  }
  // Going on from there: the same numbers, the seconds and points of before and a tick or two.
  await again.page.evaluate(() => Module.tarnKeep());
  const going = await again.stored('Aufgabe');
  if (check(going && going.length === 190, 'going on, the task is not kept when the tab may end')) {
    const r = readRecord(going);
    const ticks = (r.seconds - kept.seconds) / 2;
    check(r.grid.equals(kept.grid), 'going on, the numbers are not those of the closed tab');
    check(ticks >= 0 && ticks <= 2 && r.points <= kept.points && r.points >= kept.points - ticks * (kept.tickCost + 2) &&
      (ticks > 0 || r.points === kept.points),
      `kept ${kept.points} points and ${kept.seconds} seconds, going on ${r.points} and ${r.seconds}`);
  }
  await again.click(68, 457);      // Ende
  await again.click(250, 265);     // Ja
  await again.page.waitForFunction(() => document.getElementById('meldung').style.display === 'block', null, { timeout: 10000 }).catch(() => {});
  check((await again.stored('Aufgabe')) === null, 'a task ended with Ende is still kept');
  check(again.errors.length === 0, `errors on the page: ${again.errors.join('; ')}`);
  await context.close();
});

test('a damaged kept task is not taken and is removed', async () => {
  const context = await newContext(...sizes[1]);
  const page = await context.newPage();
  await page.goto(url + 'keine-seite');
  await page.evaluate(() => {
    const p = location.pathname;
    let junk = 'TARN\x01';
    while (junk.length < 190) junk += String.fromCharCode(Math.floor(Math.random() * 256));
    localStorage.setItem('Tarnzahl ' + p.substring(0, p.lastIndexOf('/') + 1) + ' Aufgabe', junk);
  });
  await page.close();
  const game = await Game.atMainScreen(context);
  await game.move(639, 479);
  await sleep(300);
  check(countDiffering(await game.canvas(), reference('main')) === 0, 'with a damaged kept task the start is not the main screen');
  check((await game.stored('Aufgabe')) === null, 'the damaged kept task is still stored');
  await context.close();
});

test('TARN.HIS laden refuses 1054 random bytes, 1 GiB and 3 GiB with a word and changes nothing; a backup downloaded and taken back', async () => {
  const context = await newContext(...sizes[1]);
  let game = await Game.open(context);
  await game.started();
  await sleep(4000);
  await game.page.evaluate(() => Module.tarnKeep());
  const before = await game.stored();
  const noticeAfter = async (what) => {
    await game.page.evaluate(() => { document.getElementById('hinweis').textContent = ''; });
    await what();
    await game.page.waitForFunction(() => document.getElementById('hinweis').textContent !== '', null, { timeout: 10000 }).catch(() => {});
    return game.page.textContent('#hinweis');
  };
  const random = require('crypto').randomBytes(1054);
  let notice = await noticeAfter(() => game.page.setInputFiles('#datei', { name: 'TARN.HIS', mimeType: 'application/octet-stream', buffer: random }));
  check(notice.includes('Ungültige Datei TARN.HIS'), `1054 random bytes bring the word ${JSON.stringify(notice)}`);
  const tmp = fs.mkdtempSync(path.join(require('os').tmpdir(), 'tarn-web-'));
  for (const [gib, shown] of [[1, '1,0 GB'], [3, '3,0 GB']]) {
    const big = path.join(tmp, `TARN-${gib}.HIS`);
    const fd = fs.openSync(big, 'w');
    fs.ftruncateSync(fd, gib * 2 ** 30);  // sparse: nothing on the disk
    fs.closeSync(fd);
    notice = await noticeAfter(() => game.page.setInputFiles('#datei', big));
    check(notice.includes('Ungültige Datei TARN.HIS') && notice.includes(shown), `a file of ${gib} GiB brings the word ${JSON.stringify(notice)}`);
    fs.unlinkSync(big);
  }
  fs.rmdirSync(tmp);
  check((await game.stored()).equals(before), 'a refused file changed the stored TARN.HIS');
  check((await game.stored('TARN.BAK')) === null, 'a refused file left a backup');
  check((await game.message()) === '', 'a refused file stopped the game');

  // A good file loaded: the one replaced becomes TARN.BAK.
  const [download] = await Promise.all([game.page.waitForEvent('download'), game.page.click('#sichern')]);
  const saved = fs.readFileSync(await download.path());
  await game.click(545, 22);       // the level changed
  await game.page.evaluate(() => Module.tarnKeep());
  const changed = await game.stored();
  await Promise.all([game.page.waitForEvent('load'), game.page.setInputFiles('#datei', { name: 'TARN.HIS', mimeType: 'application/octet-stream', buffer: saved })]);
  await game.started();
  check((await game.stored('TARN.BAK')).equals(changed), 'the replaced file is not TARN.BAK');
  // A damaged backup beside it is listed as such and cannot be taken back.
  await game.page.evaluate(() => {
    const p = location.pathname;
    localStorage.setItem('Tarnzahl ' + p.substring(0, p.lastIndexOf('/') + 1) + ' TARN.B07', 'kaputt');
  });
  await game.page.click('#sicherungen-zeigen');
  const rows = await game.page.$$eval('#sicherungen div', (divs) => divs.map((d) => ({
    text: d.textContent, take: [...d.querySelectorAll('button')].filter((b) => b.textContent === 'Zurückholen').map((b) => !b.disabled)[0] })));
  check(rows.length === 3 && rows[0].text.startsWith('TARN.BAK (1054 Bytes)') && rows[0].take === true,
    `the backups listed: ${JSON.stringify(rows)}`);
  check(rows.length === 3 && rows[1].text.startsWith('TARN.B07 (6 Bytes, beschädigt)') && rows[1].take === false,
    `the damaged backup listed: ${JSON.stringify(rows[1])}`);
  const [backupDownload] = await Promise.all([game.page.waitForEvent('download'),
    game.page.click('#sicherungen div:first-of-type button:text("Herunterladen")')]);
  check(backupDownload.suggestedFilename() === 'TARN.BAK', `the backup downloads as ${backupDownload.suggestedFilename()}`);
  check(fs.readFileSync(await backupDownload.path()).equals(changed), 'the downloaded TARN.BAK is not the backup');
  await Promise.all([game.page.waitForEvent('load'), game.page.click('#sicherungen div:first-of-type button:text("Zurückholen")')]);
  await game.started();
  check((await game.stored()).equals(changed), 'the backup taken back is not the stored TARN.HIS');
  check((await game.stored('TARN.BAK')) === null, 'the backup taken back still stands under its name');
  check((await game.stored('TARN.B01')).equals(saved), 'the file replaced by the backup is not kept as TARN.B01');
  check(game.errors.length === 0, `errors on the page: ${game.errors.join('; ')}`);
  await context.close();
});

test('the lock ends with Ende: a second tab then starts', async () => {
  const context = await newContext(...sizes[1]);
  const first = await Game.open(context);
  await first.started();
  const second = await Game.open(context);
  await sleep(1000);
  check((await second.message()).startsWith('Tarnzahl läuft schon in einem anderen Tab'), `the second tab says ${JSON.stringify(await second.message())}`);
  await sleep(3000);
  await first.click(68, 457);      // Ende: no task, no question
  await first.page.waitForFunction(() => document.getElementById('meldung').style.display === 'block', null, { timeout: 10000 }).catch(() => {});
  check((await first.message()).startsWith('Tarnzahl ist beendet.'), `after Ende the first tab says ${JSON.stringify(await first.message())}`);
  await Promise.all([second.page.waitForEvent('load'), second.page.click('#meldung button')]);  // Neu laden
  await second.started().catch(() => {});
  check((await second.message()) === '', `after Ende in the first tab the second says ${JSON.stringify(await second.message())}`);
  await context.close();
});

test('storage blocked or full is told at once; a save that failed while the tab was hidden is told again', async () => {
  const noticeOf = (game) => game.page.textContent('#hinweis');
  {
    const context = await newContext(...sizes[1]);
    const page = await context.newPage();
    await page.addInitScript(() => {
      Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('verboten', 'SecurityError'); } });
    });
    await page.goto(url);
    const game = new Game(page);
    await game.started();
    const notice = await noticeOf(game);
    check(notice.includes('lässt diese Seite nichts speichern'), `with blocked storage the page says ${JSON.stringify(notice)}`);
    check(game.errors.length === 0, `errors on the page with blocked storage: ${game.errors.join('; ')}`);
    await context.close();
  }
  const context = await newContext(...sizes[1]);
  const page = await context.newPage();
  // localStorage full while the tab's session says so; the session's own storage takes things.
  const fill = () => {
    const set = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      if (this === window.localStorage && sessionStorage.getItem('voll')) throw new DOMException('voll', 'QuotaExceededError');
      return set.call(this, key, value);
    };
  };
  await page.addInitScript(fill);
  const seen = (state) => page.evaluate((s) => {
    Object.defineProperty(document, 'visibilityState', { value: s, configurable: true });
    Object.defineProperty(document, 'hidden', { value: s === 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, state);
  await page.goto(url);
  const game = new Game(page);
  await game.started();
  await sleep(4000);
  check(await noticeOf(game) === '', `with room in the storage the page says ${JSON.stringify(await noticeOf(game))}`);
  await page.evaluate(() => sessionStorage.setItem('voll', '1'));
  await seen('hidden');
  await seen('visible');
  let notice = await noticeOf(game);
  check(notice.includes('Als der Tab verdeckt war') && notice.includes('TARN.HIS'), `after a failed save while hidden the page says ${JSON.stringify(notice)}`);
  await sleep(8500);
  check(await noticeOf(game) === notice, 'the word of the failed save went away by itself');
  // The tab left while still full (its save fails again), the next visit with room again: told once more.
  await page.goto(url + 'keine-seite');
  await page.evaluate(() => sessionStorage.removeItem('voll'));
  await page.goto(url);
  await game.started();
  notice = await noticeOf(game);
  check(notice.includes('Beim letzten Besuch'), `the next visit after a failed save says ${JSON.stringify(notice)}`);
  // Full from the start: told at once.
  await page.evaluate(() => sessionStorage.setItem('voll', '1'));
  await page.reload();
  await page.waitForFunction(() => document.getElementById('hinweis').textContent !== '', null, { timeout: 5000 }).catch(() => {});
  notice = await noticeOf(game);
  check(notice.includes('Speicher des Browsers ist voll'), `with full storage the page says ${JSON.stringify(notice)}`);
  await context.close();
});

// --- Keys that reach the page while the game draws ------------------------------------------

// A key that reaches the page's queue while the game is drawing a box (here
// as the box's signal falls silent, the last thing before the box stands) was
// typed before the box: the face takes the queue when the box is drawn, and
// the box drops it. A second press of the key that closed a screen, soon
// after, goes with that screen.
test('keys the page queued before a box stood, and the rest of a double press, do not act after it', async () => {
  const context = await newContext(...sizes[1]);
  const page = await context.newPage();
  await page.addInitScript(() => {
    const setTarget = AudioParam.prototype.setTargetAtTime;
    AudioParam.prototype.setTargetAtTime = function (value, ...rest) {
      const result = setTarget.call(this, value, ...rest);
      const keys = window.tarnKeysAtSilence;
      if (value === 0 && keys) {
        window.tarnKeysAtSilence = null;
        for (const key of keys) dispatchEvent(new KeyboardEvent('keydown', { key }));
      }
      return result;
    };
  });
  await page.goto(url);
  const game = new Game(page);
  await game.started();
  await sleep(4000);             // past the first start's notice
  await game.click(68, 422);     // Neue Aufgabe
  await game.move(639, 479);
  await sleep(500);
  // The white title strip of a question, "Bitte bestätigen", at two of its corners.
  const question = async () => {
    const c = await game.canvas();
    return [[172, 192], [468, 208]].every(([x, y]) => c.readUIntBE((y * W + x) * 3, 3) === 0xffffff);
  };
  // Esc asks whether to end; an Enter comes as the question's signal falls silent.
  await page.evaluate(() => {
    window.tarnKeysAtSilence = ['Enter'];
    dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }));
  });
  await sleep(1000);
  check(await page.evaluate(() => window.tarnKeysAtSilence === null), 'the question\'s signal never fell silent');
  check(await question(), 'the Enter queued before the question stood answered it');
  check((await game.message()) === '', `the game ended: ${JSON.stringify(await game.message())}`);
  await page.keyboard.press('n');  // Nein
  await sleep(500);
  check(!(await question()), '"n" did not answer the question');
  // The help left with Esc, and Esc again 150 ms later.
  await page.keyboard.press('F1');
  await sleep(800);
  await page.keyboard.press('Escape');
  await sleep(150);
  await page.keyboard.press('Escape');
  await sleep(1000);
  check(!(await question()), 'the second Esc, on the help, asked whether to end');
  check(game.errors.length === 0, `errors on the page: ${game.errors.join('; ')}`);
  await context.close();
});

// --- Every screen: whole device pixels, a phone's fingers and keys --------------------------

// The 16 colours of the picture, as the page shows them.
const paletteRgb = [[0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170], [170, 0, 0], [170, 0, 170], [170, 85, 0],
  [170, 170, 170], [85, 85, 85], [85, 85, 255], [85, 255, 85], [85, 255, 255], [255, 85, 85], [255, 85, 255],
  [255, 255, 85], [255, 255, 255]];

// A page of the game in a browser of the given size and device pixel ratio,
// as a phone (touch, the page's viewport honoured) or a desktop.
async function fitContext(width, height, ratio, phone = false) {
  return browser.newContext({ viewport: { width, height }, deviceScaleFactor: ratio, isMobile: phone, hasTouch: phone });
}

// The game started on such a page, past the first start's notice: the main
// screen's checkered background.
async function fittedGame(width, height, ratio, phone = false) {
  const context = await fitContext(width, height, ratio, phone);
  return { context, game: await Game.atMainScreen(context) };
}

// The picture as the screen shows it, read back from a screenshot in device
// pixels: where the canvas lies (whole device pixels at its edges, the page's
// background just outside), every device pixel one of the 16 colours, and the
// device pixel at the middle of each game pixel's block the canvas's pixel.
async function shownPicture(game, name) {
  await game.measure();
  await game.page.evaluate(() => { document.getElementById('zeiger').style.visibility = 'hidden'; });
  const canvas = await game.canvas();
  const shot = await game.shotInPage();
  if (keepDir) fs.writeFileSync(path.join(keepDir, `fit-${name}.png`), shot);
  await game.page.evaluate(() => { document.getElementById('zeiger').style.visibility = ''; });
  return game.page.evaluate(({ canvasB64, palette }) => {
    const img = window.tarnShot;
    const d = img.d;
    const want = Uint8Array.from(atob(canvasB64), (ch) => ch.charCodeAt(0));
    const ratio = img.width / innerWidth;
    const b = document.getElementById('bild').getBoundingClientRect();
    const exact = (v) => Math.abs(v * ratio - Math.round(v * ratio)) < 0.05;
    const L = Math.round(b.left * ratio), T = Math.round(b.top * ratio);
    const W = Math.round(b.width * ratio), H = Math.round(b.height * ratio);
    const colours = new Set(palette.map(([r, gr, bl]) => (r << 16) | (gr << 8) | bl));
    const at = (x, y) => { const i = (y * img.width + x) * 4; return (d[i] << 16) | (d[i + 1] << 8) | d[i + 2]; };
    let blended = 0, wrong = 0, edge = 0, outside = 0;
    for (let y = T; y < T + H; y++) for (let x = L; x < L + W; x++) if (!colours.has(at(x, y))) blended++;
    for (let y = 0; y < 480; y++) {
      for (let x = 0; x < 640; x++) {
        const i = (y * 640 + x) * 3;
        const v = at(L + Math.floor((x + 0.5) * W / 640), T + Math.floor((y + 0.5) * H / 480));
        if (v !== ((want[i] << 16) | (want[i + 1] << 8) | want[i + 2])) wrong++;
      }
    }
    // Just outside the picture: the page's own background.
    const background = at(0, 0);
    for (let y = T; y < T + H; y++) for (const x of [L - 1, L + W]) if (x >= 0 && x < img.width && at(x, y) !== background) edge++;
    for (let x = L; x < L + W; x++) for (const y of [T - 1, T + H]) if (y >= 0 && y < img.height && at(x, y) !== background) edge++;
    if (L < 0 || T < 0 || L + W > img.width || T + H > img.height) outside++;
    return { W, H, L, T, whole: exact(b.left) && exact(b.top) && exact(b.width) && exact(b.height), blended, wrong, edge, outside,
      turn: (document.getElementById('drehen') || {style: {}}).style.display === 'block' };
  }, { canvasB64: canvas.toString('base64'), palette: paletteRgb });
}

function checkShown(shown, label, width, height) {
  check(shown.W === width && shown.H === height, `${label}: the picture covers ${shown.W} x ${shown.H} device pixels, not ${width} x ${height}`);
  check(shown.whole, `${label}: the picture's edges do not lie on whole device pixels`);
  check(shown.outside === 0, `${label}: the picture runs beyond the page`);
  check(shown.blended === 0, `${label}: ${shown.blended} device pixels of the picture are none of its colours (smoothed, or a seam)`);
  check(shown.wrong === 0, `${label}: ${shown.wrong} game pixels are not shown where they belong (a seam, or a pixel lost)`);
  check(shown.edge === 0, `${label}: ${shown.edge} device pixels just outside the picture are not the page's background`);
}

// A desktop keeps the largest whole factor at any ratio (and so at any zoom):
// 1280 x 960 device pixels are 426.67 CSS pixels at a ratio of 3, 853.33 at 1.5.
test('fit: the largest whole factor in whole device pixels at ratios 1 to 2.75, crisp, without seams', async () => {
  const cases = [
    { ratio: 1, size: [800, 600], factor: 1 }, { ratio: 1, size: [1400, 1100], factor: 2 },
    { ratio: 2, size: [800, 600], factor: 2 }, { ratio: 2, size: [1400, 1100], factor: 4 },
    { ratio: 1.1, size: [800, 600], factor: 1 }, { ratio: 1.25, size: [800, 600], factor: 1 },
    { ratio: 1.25, size: [1400, 1100], factor: 2 }, { ratio: 1.5, size: [800, 600], factor: 1 },
    { ratio: 1.5, size: [1400, 1100], factor: 3 }, { ratio: 2.75, size: [800, 600], factor: 3 },
  ];
  for (const { ratio, size, factor } of cases) {
    const label = `${size.join(' x ')} at ratio ${ratio}`;
    const { context, game } = await fittedGame(...size, ratio);
    const shown = await shownPicture(game, `${size.join('x')}-${ratio}`);
    checkShown(shown, label, 640 * factor, 480 * factor);
    check(!shown.turn, `${label}: a desktop is asked to turn`);
    check(game.errors.length === 0, `${label}: errors on the page: ${game.errors.join('; ')}`);
    await context.close();
  }
});

// A phone at a ratio of 3: across, 2532 x 1092 device pixels of room give 1456
// x 1092 (blocks of 2 and 3 device pixels) rather than 1280 x 960; upright,
// 1170 pixels across give 1170 x 877 rather than 640 x 480, and the page
// asks to turn it.
test('fit: a phone across and upright at ratio 3, the largest fit, crisp; upright it asks to be turned', async () => {
  const { context, game } = await fittedGame(390, 844, 3, true);
  const upright = await shownPicture(game, 'phone-upright');
  checkShown(upright, 'upright', 1170, 877);
  check(upright.turn, 'upright: the page does not ask to turn the phone');
  check((await game.page.textContent('#drehen')) === 'Drehen Sie das Gerät quer: so wird das Spiel größer.',
    `upright: the page says ${JSON.stringify(await game.page.textContent('#drehen'))}`);
  await game.page.setViewportSize({ width: 844, height: 390 });
  await sleep(500);
  const across = await shownPicture(game, 'phone-across');
  checkShown(across, 'across', 1456, 1092);
  check(!across.turn, 'across: the page still asks to turn the phone');
  check(game.errors.length === 0, `errors on the page: ${game.errors.join('; ')}`);
  await context.close();
});

// Upright, a game pixel is 0.61 CSS pixels: the scheme's cells are 20 pixels
// with 5 between them across and 13 down, the command buttons 9 apart.
test('a phone: a tap beside the cells and buttons goes to the nearest one the finger covered', async () => {
  const { context, game } = await fittedGame(390, 844, 3, true);
  const cdp = await context.newCDPSession(game.page);
  // The emulated touch's width for a radius, from a tap on the page below the game.
  await game.page.evaluate(() => document.addEventListener('pointerdown', (e) => { window.touchWidth = e.width; }, { once: true }));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 195, y: 760, radiusX: 10, radiusY: 10 }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const widthPerRadius = (await game.page.evaluate(() => window.touchWidth)) / 10;
  // A finger of the given radius in game pixels, tapping at a game pixel's middle.
  const tap = async (x, y, radius) => {
    const [px, py] = game.at(x, y);
    const r = 2 * radius * game.scale / widthPerRadius;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: px, y: py, radiusX: r, radiusY: r }] });
    await sleep(30);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await sleep(300);
  };
  await tap(320, 439, 8);        // 4 below Hilfe, 6 above Optionen
  check(countDiffering(await game.canvas(), reference('help1')) === 0, 'a tap just below Hilfe does not show the first help page');
  await tap(555, 380, 8);        // Abbrechen...
  await tap(68, 422, 8);         // Neue Aufgabe
  await settle(game, 'the new task');
  const cell = (rgb, d, k) => region(rgb, 370 + 25 * d, rowY[k]);
  const cases = [
    { what: 'between digits 3 and 4 of row 0, nearer 4', x: 469, y: 63, radius: 8, struck: [4, 0] },
    { what: 'between rows 1 and 2 under digit 6, nearer row 1', x: 531, y: 109, radius: 8, struck: [6, 1] },
    { what: 'between four cells, a finger that covers none of them', x: 468, y: 79, radius: 1, struck: null },
  ];
  for (const c of cases) {
    const before = await game.canvas();
    await tap(c.x, c.y, c.radius);
    await settle(game, c.what);
    const after = await game.canvas();
    const changed = [];
    for (let k = 0; k < 10; k++) for (let d = 0; d < 10; d++) if (cell(before, d, k) !== cell(after, d, k)) changed.push(`${d}/${k}`);
    const want = c.struck ? [c.struck.join('/')] : [];
    check(changed.join() === want.join(), `${c.what}: the cells changed are [${changed}] (digit/row), not [${want}]`);
  }
  // The mouse is a pixel: a click between two cells stays a click on neither.
  const before = await game.canvas();
  await game.click(469, 97);
  await settle(game, 'the mouse');
  check(countDiffering(before, await game.canvas(), 370, 45, 630, 400) === 0, 'a mouse click between two cells changed the scheme');
  check(game.errors.length === 0, `errors on the page: ${game.errors.join('; ')}`);
  await context.close();
});

// A phone's keyboard sends text, mostly without key events; an input method
// composes it first. Keys of a hardware keyboard come once.
test('a phone: the name entry takes text without key events and composed text, umlauts in code page 437', async () => {
  const { context, game } = await fittedGame(844, 390, 3, true);
  const focused = () => game.page.evaluate(() => document.activeElement && document.activeElement.id);
  check(await focused() !== 'tippen', 'the text field has the focus before the name entry');
  await game.click(68, 422);     // Neue Aufgabe
  await solveWithHints(game, 'the phone');
  await game.click(315, 282);    // Fein...
  await sleep(500);
  check(await focused() === 'tippen', `in the name entry the focus is on ${await focused()}, not the text field`);
  const cdp = await context.newCDPSession(game.page);
  await game.page.keyboard.press('A');          // keys with their text, as a hardware keyboard sends them
  await game.page.keyboard.press('b');
  await game.page.keyboard.press('Backspace');
  await game.page.keyboard.press('Backspace');
  for (let i = 0; i < 3; i++) await game.page.keyboard.down('x');  // held: one x, no repeats
  await game.page.keyboard.up('x');
  await game.page.keyboard.press('Backspace');
  await sleep(200);
  for (const text of ['J', 'Ju', 'Jü']) {        // composed, then committed
    await cdp.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
    await sleep(60);
  }
  await cdp.send('Input.insertText', { text: 'Jü' });
  await game.page.keyboard.insertText('rgen Öß'); // text alone, no key event
  await sleep(300);
  await game.page.keyboard.press('Enter');
  await sleep(500);
  check(await focused() !== 'tippen', 'after the name entry the text field keeps the focus');
  await game.click(68, 457);     // Ende
  await game.page.waitForFunction(() => document.getElementById('meldung').style.display === 'block', null, { timeout: 10000 }).catch(() => {});
  const file = await game.stored();
  if (check(file && file.length === 1054, 'after Ende no whole TARN.HIS is stored')) {
    check(file.subarray(0, 10).equals(field('Jürgen Öß')), `the name stored is ${JSON.stringify(cp437ToText(file))}, not "Jürgen Öß"`);
  }
  check(game.errors.length === 0, `errors on the page: ${game.errors.join('; ')}`);
  await context.close();
});

// The last name of a stored TARN.HIS as text (for a message).
function cp437ToText(file) {
  const back = { 0x81: 'ü', 0x94: 'ö', 0x84: 'ä', 0xE1: 'ß', 0x9A: 'Ü', 0x99: 'Ö', 0x8E: 'Ä' };
  return [...file.subarray(1, 1 + file[0])].map((b) => back[b] || String.fromCharCode(b)).join('');
}

// --- Installed and without the network ---------------------------------------------------

// The service worker of the page's folder: once it has taken over, its cache
// is the build's and complete.
async function keptBuild(page) {
  for (let i = 0; i < 150; i++) {
    const active = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return !!(registration && registration.active && registration.active.state === 'activated');
    });
    if (active) break;
    await sleep(100);
  }
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration) return { scope: '', names: [] };
    const names = (await caches.keys()).filter((n) => n.startsWith('Tarnzahl ' + registration.scope + ' '));
    return { scope: registration.scope, names };
  });
}

// The marks that the two test builds carry in their page and in their glue.
const buildMarks = (page) => page.evaluate(() => {
  const meta = document.querySelector('meta[name="tarnzahl-test"]');
  return `${meta ? meta.content : '-'}/${window.tarnTestBuild || '-'}`;
});

test('installable: the manifest, its icons, and the service worker', async () => {
  const context = await newContext(...sizes[1]);
  const game = await Game.open(context);
  await game.started();
  const kept = await keptBuild(game.page);
  check(kept.names.length === 1, `the folder's caches are ${JSON.stringify(kept.names)}`);
  const cdp = await context.newCDPSession(game.page);
  const manifest = await cdp.send('Page.getAppManifest');
  check(manifest.url === url + 'manifest.webmanifest', `the page's manifest is ${manifest.url}`);
  check(manifest.errors.length === 0, `the manifest has errors: ${JSON.stringify(manifest.errors)}`);
  const data = JSON.parse(manifest.data || '{}');
  check(data.name === 'Tarnzahl' && data.lang === 'de' && data.start_url === './' && data.scope === './',
    `the manifest says ${manifest.data}`);
  // Chromium's own judgement; a test profile is always one "in incognito".
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  const errors = installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito');
  check(errors.length === 0, `Chromium would not install the site: ${errors.join(', ')}`);
  const icons = await game.page.evaluate(async (list) => Promise.all(list.map(async (icon) => {
    const response = await fetch(new URL(icon.src, location.href + 'manifest.webmanifest'));
    const img = new Image();
    img.src = URL.createObjectURL(await response.blob());
    try {
      await img.decode();
      return { src: icon.src, sizes: icon.sizes, type: response.headers.get('content-type'), size: `${img.naturalWidth}x${img.naturalHeight}` };
    } catch (e) {
      return { src: icon.src, sizes: icon.sizes, size: 'not a picture' };
    }
  })), data.icons || []);
  check(icons.some((i) => i.sizes === '192x192') && icons.some((i) => i.sizes === 'any'), `the manifest's icons are ${JSON.stringify(icons)}`);
  for (const icon of icons) {
    const want = icon.sizes === 'any' ? /^\d+x\d+$/ : new RegExp(`^${icon.sizes}$`);
    check(want.test(icon.size), `the icon ${icon.src} (${icon.sizes}) is ${icon.size}`);
  }
  check(game.errors.length === 0, `errors on the page: ${game.errors.join('; ')}`);
  await context.close();
});

test('without the network after one visit: the game starts and plays; a page without service workers plays too', async () => {
  const context = await newContext(...sizes[1]);
  const first = await Game.open(context);
  await first.started();
  await keptBuild(first.page);
  await first.page.close();
  await context.setOffline(true);
  // The folder, the page by its name, and the page with a query: all the kept page.
  for (const where of [url, url + 'index.html', url + '?aufgabe=1']) {
    const game = await Game.open(context, where);
    await game.started();
    await sleep(4000);             // past the first start's notice
    await game.move(639, 479);
    await sleep(300);
    const before = await game.canvas();
    await game.click(68, 422);     // Neue Aufgabe
    await game.move(639, 479);
    await sleep(500);
    check(countDiffering(before, await game.canvas(), 0, 150, 639, 400) > 0, `offline at ${where}: "Neue Aufgabe" shows no task`);
    check(game.errors.length === 0, `offline at ${where}: errors on the page: ${game.errors.join('; ')}`);
    // Ended, so that the next visit does not open on the pause of this task.
    await game.click(68, 457);     // Ende
    await game.click(250, 265);    // Ja
    await game.page.waitForFunction(() => document.getElementById('meldung').style.display === 'block', null, { timeout: 10000 }).catch(() => {});
    await game.page.close();
  }
  await context.close();

  const plain = await newContext(...sizes[1]);
  const page = await plain.newPage();
  await page.addInitScript(() => { Object.defineProperty(Navigator.prototype, 'serviceWorker', { get() { return undefined; } }); });
  await page.goto(url);
  const game = new Game(page);
  await game.started();
  await sleep(1000);
  check((await page.evaluate(() => caches.keys())).length === 0, 'a page without service workers kept files');
  check(game.errors.length === 0, `without service workers: errors on the page: ${game.errors.join('; ')}`);
  await plain.close();
});

test('a new build: kept whole only, it replaces the kept one on the next visit, the page before plays its own build', async () => {
  const [newBuild, served] = (process.env.WEB_TEST_SWAP || '').split(':');
  if (!check(newBuild && served, 'WEB_TEST_SWAP (the new build and the folder it goes to) is not set')) return;
  const where = new URL('../wechsel/', url).href;
  const context = await newContext(...sizes[1]);
  const visit = async () => {
    const game = await Game.open(context, where);
    await game.started();
    return game;
  };
  let game = await visit();
  const before = await keptBuild(game.page);
  check(await buildMarks(game.page) === 'alt/alt', `the first visit has the build ${await buildMarks(game.page)}`);
  await game.page.close();

  // Only the new service worker on the server (the rest still of the build
  // before): the new build is not kept, the old one plays on.
  fs.copyFileSync(path.join(newBuild, 'sw.js'), path.join(served, 'sw.js'));
  game = await visit();
  check(await buildMarks(game.page) === 'alt/alt', `with half a new build on the server the page has ${await buildMarks(game.page)}`);
  await sleep(3000);
  const half = await keptBuild(game.page);
  check(JSON.stringify(half.names) === JSON.stringify(before.names), `with half a new build the caches are ${JSON.stringify(half.names)}`);
  await game.page.close();

  // The whole new build: the next visit still plays the old one, whole, and
  // the new one takes its place in the cache.
  fs.cpSync(newBuild, served, { recursive: true });
  game = await visit();
  check(await buildMarks(game.page) === 'alt/alt', `the visit that finds the new build has ${await buildMarks(game.page)}`);
  let after = before;
  for (let i = 0; i < 50 && after.names[0] === before.names[0]; i++) {
    await sleep(200);
    after = await keptBuild(game.page);
  }
  check(after.names.length === 1 && after.names[0] !== before.names[0], `after the new build the caches are ${JSON.stringify(after.names)}`);
  const keptGlue = await game.page.evaluate(async (name) => (await (await caches.open(name)).match('tarnzahl.js')).text(), after.names[0]);
  check(keptGlue.includes('"neu"'), 'the new cache does not hold the new build\'s glue');
  await game.page.close();

  game = await visit();
  check(await buildMarks(game.page) === 'neu/neu', `the visit after has the build ${await buildMarks(game.page)}`);
  await context.setOffline(true);
  await game.page.reload();
  await game.started();
  check(await buildMarks(game.page) === 'neu/neu', `offline the page has the build ${await buildMarks(game.page)}`);
  check(game.errors.length === 0, `errors on the page: ${game.errors.join('; ')}`);
  await context.close();
});

// --- A task's code ------------------------------------------------------------------------

// 4321 + 2345 = 6666, 3890 + 1702 = 5592, 431 + 643 = 1074 at Normal, symbol k
// for the digit "2106874935"[k]; typed in lower case.
const codedTask = { code: '5YVK-P38B-5PHV-S5HJ', numbers: [4321, 2345, 6666, 3890, 1702, 5592, 431, 643, 1074], digits: '2106874935' };

// The task's cells as readTask reads them: the symbol of each digit, -1 for a blank.
function codedGrid() {
  return [0, 1, 2].map((r) => codedTask.numbers.slice(3 * r, 3 * r + 3).flatMap((n) =>
    String(n).padStart(4, ' ').split('').map((c) => (c === ' ' ? -1 : codedTask.digits.indexOf(c)))));
}

async function codeShown(game) {
  return game.page.evaluate(() => {
    const s = document.getElementById('aufgabe');
    return s.hidden ? '' : s.textContent;
  });
}

async function waitForCode(game, code) {
  await game.page.waitForFunction((c) => document.getElementById('aufgabe').textContent === 'Aufgabe ' + c,
    code, { timeout: 15000 }).catch(() => {});
}

test('a link with a task\'s code opens that task; the link "Teilen" copies opens it again in a new page', async () => {
  const context = await newContext(...sizes[1]);
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(url).origin });
  const game = await Game.open(context, url + '#aufgabe=' + codedTask.code.toLowerCase());
  await game.started();
  await waitForCode(game, codedTask.code);
  check(await codeShown(game) === 'Aufgabe ' + codedTask.code, `beside the canvas: ${JSON.stringify(await codeShown(game))}`);
  await game.move(639, 479);
  await sleep(300);
  const want = JSON.stringify(codedGrid());
  check(JSON.stringify(readTask(await game.canvas()).grid) === want, 'the link did not open its task');
  check(!game.page.url().includes('#'), `the address keeps the code: ${game.page.url()}`);

  await game.page.click('#teilen');
  await sleep(300);
  const link = await game.page.evaluate(() => navigator.clipboard.readText());
  check(link === url + '#aufgabe=' + codedTask.code, `"Teilen" copied ${JSON.stringify(link)}`);
  check(game.errors.length === 0, `errors on the page: ${game.errors.join('; ')}`);
  await context.close();

  // The link in another browser, as a friend opens it.
  const friend = await newContext(...sizes[1]);
  const again = await Game.open(friend, link);
  await again.started();
  await waitForCode(again, codedTask.code);
  await again.move(639, 479);
  await sleep(300);
  check(JSON.stringify(readTask(await again.canvas()).grid) === want, 'the link "Teilen" copied did not open the task again');
  check(await codeShown(again) === 'Aufgabe ' + codedTask.code, `the new page shows ${JSON.stringify(await codeShown(again))}`);
  await friend.close();

  // A code with a typo (and a stray %, no escape): the game's message over
  // the main screen, no task, nothing to share.
  const context2 = await newContext(...sizes[1]);
  const typo = await Game.open(context2, url + '#aufgabe=5YVK-P38B-5PHV-S5HK%');
  await typo.started();
  await sleep(4500);             // past the first start's notice
  await typo.move(639, 479);
  await sleep(300);
  const shot = await typo.canvas();
  const colour = (x, y) => Array.from(shot.subarray((y * W + x) * 3, (y * W + x) * 3 + 3)).join();
  // The red box with its one button, "OK" (the notice before it has none).
  check(colour(155, 185) === '170,0,0' && colour(300, 282) === '170,170,170', 'a code with a typo shows no box with "OK"');
  check(await codeShown(typo) === '', `a code with a typo shows ${JSON.stringify(await codeShown(typo))}`);
  check(await typo.page.evaluate(() => document.getElementById('teilen').hidden), '"Teilen" shows without a task');
  await context2.close();
});

// --- Running them ------------------------------------------------------------------------

(async () => {
  browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: launchArgs });
  let passed = 0, failed = 0;
  for (const t of tests) {
    if (only && !new RegExp(only).test(t.name)) continue;
    failures = [];
    const started = Date.now();
    try {
      await t.fn();
    } catch (e) {
      failures.push(`threw: ${e.stack || e}`);
    }
    const took = ((Date.now() - started) / 1000).toFixed(1);
    if (failures.length === 0) {
      passed++;
      console.log(`ok   ${t.name} (${took} s)`);
    } else {
      failed++;
      console.log(`FAIL ${t.name} (${took} s)`);
      for (const f of failures) console.log(`     ${f}`);
    }
  }
  await browser.close();
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
})();
