// The web edition's figures, measured in headless Chromium (scripts/measure_web.sh):
// from the page's request to the first picture, a click until the canvas
// shows its effect, the processor use of the page's renderer and of the GPU
// process with a task running and nobody clicking, and the renderer's memory.
// Figures, not tests: nothing here passes or fails.
//
// Usage: node measure_web.js URL
'use strict';
const fs = require('fs');
const { chromium } = require('playwright-core');

const url = process.argv[2];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; };
const launchArgs = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// The page's own moments: when the canvas first got a picture and when each
// change reached it, and when the browser next drew a frame after that.
function watchCanvas() {
  window.tarnTimes = { shows: [], presses: [] };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    const at = performance.now();
    put.apply(this, args);
    requestAnimationFrame(() => window.tarnTimes.shows.push({ at, frame: performance.now() }));
  };
  addEventListener('pointerdown', (e) => window.tarnTimes.presses.push(e.timeStamp), true);
}

// Processor seconds (user + system) and resident memory of the browser's
// processes of one type (renderer, gpu-process), from /proc.
function processes(rootPid) {
  const all = [];
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const cmd = fs.readFileSync(`/proc/${name}/cmdline`, 'utf8');
      all.push({ pid: +name, ppid: +fields[1], ticks: +fields[11] + +fields[12], cmd });
    } catch (e) { /* gone meanwhile */ }
  }
  const mine = new Set([rootPid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const p of all) if (!mine.has(p.pid) && mine.has(p.ppid)) { mine.add(p.pid); grew = true; }
  }
  return all.filter((p) => mine.has(p.pid));
}
const ofType = (list, type) => list.filter((p) => p.cmd.includes(`--type=${type}`));
const ticksPerSecond = 100;
function memoryKb(pid, field, file = 'status') {
  const m = fs.readFileSync(`/proc/${pid}/${file}`, 'utf8').match(new RegExp(`${field}:\\s+(\\d+)`));
  return m ? +m[1] : 0;
}

(async () => {
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: launchArgs });
  // The browser is a child of this script; its processes are the browser's descendants.
  const rootPid = processes(process.pid).find((p) => p.ppid === process.pid && p.cmd.includes('chromium')).pid;

  // From the request to the first picture: fresh profile each time (nothing cached).
  const first = [];
  for (let i = 0; i < 5; i++) {
    const context = await browser.newContext({ viewport: { width: 1400, height: 1100 } });
    const page = await context.newPage();
    await page.addInitScript(watchCanvas);
    await page.goto(url);
    await page.waitForFunction(() => window.tarnTimes && window.tarnTimes.shows.length > 0);
    first.push(await page.evaluate(() => window.tarnTimes.shows[0].frame));
    await context.close();
  }

  const context = await browser.newContext({ viewport: { width: 1400, height: 1100 } });
  const page = await context.newPage();
  await page.addInitScript(watchCanvas);
  await page.goto(url);
  await sleep(4500);  // past the first start's notice
  const box = await page.evaluate(() => {
    const r = document.getElementById('bild').getBoundingClientRect();
    return { left: r.left, top: r.top, scale: r.width / 640 };
  });
  const at = (x, y) => [box.left + (x + 0.5) * box.scale, box.top + (y + 0.5) * box.scale];

  // A click on the level button until its new text is on the canvas and drawn.
  const clicks = [];
  for (let i = 0; i < 21; i++) {
    await page.evaluate(() => { window.tarnTimes.shows = []; window.tarnTimes.presses = []; });
    await page.mouse.move(...at(545, 22));
    await page.mouse.down();
    await sleep(30);
    await page.mouse.up();
    await sleep(400);
    const t = await page.evaluate(() => window.tarnTimes);
    const shown = t.shows.find((s) => s.at >= t.presses[0]);
    if (t.presses.length && shown) clicks.push({ canvas: shown.at - t.presses[0], frame: shown.frame - t.presses[0] });
  }

  // A task running, nobody clicking: 20 s of the renderer's and the GPU
  // process's time, on a page of its own without the watching above.
  await context.close();
  const quiet = await browser.newContext({ viewport: { width: 1400, height: 1100 } });
  const page2 = await quiet.newPage();
  await page2.goto(url);
  await sleep(4500);
  await page2.mouse.move(...at(68, 422));
  await page2.mouse.down();
  await page2.mouse.up();
  await page2.mouse.move(...at(639, 479));
  await sleep(2000);
  const seconds = 20;
  const before = processes(rootPid);
  const started = Date.now();
  await sleep(seconds * 1000);
  const after = processes(rootPid);
  const took = (Date.now() - started) / 1000;
  const use = (type) => {
    const was = new Map(ofType(before, type).map((p) => [p.pid, p.ticks]));
    const ticks = ofType(after, type).reduce((sum, p) => sum + p.ticks - (was.get(p.pid) ?? p.ticks), 0);
    return (100 * ticks / ticksPerSecond / took);
  };
  const renderers = ofType(after, 'renderer');
  // The page's renderer: the one that worked most (the others are spares).
  const busiest = renderers.map((p) => ({ p, d: p.ticks - (ofType(before, 'renderer').find((q) => q.pid === p.pid)?.ticks ?? p.ticks) }))
    .sort((a, b) => b.d - a.d)[0];
  const rendererPid = busiest ? busiest.p.pid : renderers[0].pid;
  const heap = await page2.evaluate(() => (performance.memory ? performance.memory.usedJSHeapSize : 0));

  const fmt = (v, d = 1) => v.toFixed(d);
  console.log(`first picture after the request, median of 5: ${fmt(median(first))} ms (${first.map((v) => fmt(v, 0)).join(', ')})`);
  console.log(`a click until the canvas has its effect: median ${fmt(median(clicks.map((c) => c.canvas)))} ms, max ${fmt(Math.max(...clicks.map((c) => c.canvas)))} ms; ` +
    `until the next frame is drawn: median ${fmt(median(clicks.map((c) => c.frame)))} ms, max ${fmt(Math.max(...clicks.map((c) => c.frame)))} ms (${clicks.length} clicks)`);
  console.log(`processor with a task running, nobody clicking, over ${fmt(took, 0)} s: renderer ${fmt(use('renderer'), 2)} % of a core, GPU process ${fmt(use('gpu-process'), 2)} %`);
  console.log(`the page's renderer: PSS ${fmt(memoryKb(rendererPid, 'Pss', 'smaps_rollup') / 1024)} MB (its share of what it maps with the other processes), ` +
    `VmRSS ${fmt(memoryKb(rendererPid, 'VmRSS') / 1024)} MB, VmHWM ${fmt(memoryKb(rendererPid, 'VmHWM') / 1024)} MB; JavaScript heap ${fmt(heap / 1048576)} MB, the game's memory 8 MB`);
  await browser.close();
})();
