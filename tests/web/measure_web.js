// The web edition's figures, measured in headless Chromium (scripts/measure_web.sh),
// side by side with the puzzle collection's keen and mines when their built
// site is given: from the page's request to the first picture on a first
// visit (a new browser profile) and on a returning one, a click until the
// canvas shows its effect, the processor use of the page's renderer and of the
// GPU process with a clock running and nobody clicking, and the renderer's memory.
// Figures, not tests: nothing here passes or fails.
//
// Usage: node measure_web.js URL [PEER_URL]
//   URL       Tarnzahl's site (its folder)
//   PEER_URL  the folder with the peer's keen.html and mines.html
'use strict';
const fs = require('fs');
const { chromium } = require('playwright-core');

const [url, peerUrl] = process.argv.slice(2);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; };
const launchArgs = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const viewport = { width: 1400, height: 1100 };

// The sites measured: where a click goes (a fraction of the canvas), and what
// starts a clock running.
const sites = [{
  name: 'Tarnzahl', url, canvas: '#bild',
  ready: 4500,                                   // past the first start's notice
  click: [545.5 / 640, 22.5 / 480],              // the level button
  clock: [[68.5 / 640, 422.5 / 480]],            // Neue Aufgabe
}];
if (peerUrl) {
  sites.push({ name: 'keen', url: peerUrl + 'keen.html', canvas: '#puzzlecanvas', ready: 1000, click: [0.3, 0.3] });
  // Mines' clock runs from the first click on its grid.
  sites.push({ name: 'mines', url: peerUrl + 'mines.html', canvas: '#puzzlecanvas', ready: 1000, clock: [[0.5, 0.5]] });
}

// The page's own moments: when a picture first reached a canvas of the page
// (the game's putImageData, the peer's copy from its offscreen canvas) and
// when each later change did, and when the browser next drew a frame after that.
function watchCanvas() {
  window.tarnTimes = { shows: [], presses: [] };
  for (const method of ['putImageData', 'drawImage']) {
    const draw = CanvasRenderingContext2D.prototype[method];
    CanvasRenderingContext2D.prototype[method] = function (...args) {
      const result = draw.apply(this, args);
      if (this.canvas.isConnected) {
        const at = performance.now();
        requestAnimationFrame(() => window.tarnTimes.shows.push({ at, frame: performance.now() }));
      }
      return result;
    };
  }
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
  try {
    const m = fs.readFileSync(`/proc/${pid}/${file}`, 'utf8').match(new RegExp(`${field}:\\s+(\\d+)`));
    return m ? +m[1] : 0;
  } catch (e) {
    return 0;
  }
}

async function canvasBox(page, site) {
  return page.evaluate((selector) => {
    const r = document.querySelector(selector).getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  }, site.canvas);
}
const at = (box, [fx, fy]) => [box.left + fx * box.width, box.top + fy * box.height];
const firstFrame = (page) => page.waitForFunction(() => window.tarnTimes && window.tarnTimes.shows.length > 0)
  .then(() => page.evaluate(() => window.tarnTimes.shows[0].frame));

// From the request to the first picture: a new profile (nothing kept), then
// the same profile once more (what the browser and the site's service worker
// kept). One visit of each site in turn, five rounds, so that a machine busy
// for a while weighs on each site alike.
async function visitTwice(browser, site) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  await page.addInitScript(watchCanvas);
  await page.goto(site.url);
  const first = await firstFrame(page);
  await sleep(1500);  // the service worker has the site's files meanwhile
  await page.close();
  const back = await context.newPage();
  await back.addInitScript(watchCanvas);
  await back.goto(site.url);
  const again = await firstFrame(back);
  await context.close();
  return { first, again };
}

// A click until its effect is on the canvas and drawn (Tarnzahl: the level
// button's new text; the peer: a cell chosen or no longer).
async function clicks(browser, site) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  await page.addInitScript(watchCanvas);
  await page.goto(site.url);
  await firstFrame(page);
  await sleep(site.ready);
  const box = await canvasBox(page, site);
  const result = [];
  for (let i = 0; i < 21; i++) {
    await page.evaluate(() => { window.tarnTimes.shows = []; window.tarnTimes.presses = []; });
    await page.mouse.move(...at(box, site.click));
    await page.mouse.down();
    await sleep(30);
    await page.mouse.up();
    await sleep(400);
    const t = await page.evaluate(() => window.tarnTimes);
    const shown = t.shows.find((s) => s.at >= t.presses[0]);
    if (t.presses.length && shown) result.push({ canvas: shown.at - t.presses[0], frame: shown.frame - t.presses[0] });
  }
  await context.close();
  return result;
}

// A clock running, nobody clicking: 20 s of the renderer's and the GPU
// process's time, on a page of its own without the watching above.
async function quiet(browser, rootPid, site) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  await page.goto(site.url);
  await sleep(site.ready);
  const box = await canvasBox(page, site);
  for (const place of site.clock) {
    await page.mouse.move(...at(box, place));
    await page.mouse.down();
    await page.mouse.up();
  }
  await page.mouse.move(box.left + box.width - 1, box.top + box.height - 1);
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
    return 100 * ticks / ticksPerSecond / took;
  };
  // The page's renderer: the one that worked most (the others are spares).
  const renderers = ofType(after, 'renderer');
  const busiest = renderers.map((p) => ({ p, d: p.ticks - (ofType(before, 'renderer').find((q) => q.pid === p.pid)?.ticks ?? p.ticks) }))
    .sort((a, b) => b.d - a.d)[0];
  const pid = busiest ? busiest.p.pid : renderers[0].pid;
  const heap = await page.evaluate(() => (performance.memory ? performance.memory.usedJSHeapSize : 0));
  const figures = {
    took, renderer: use('renderer'), gpu: use('gpu-process'),
    pss: memoryKb(pid, 'Pss', 'smaps_rollup') / 1024, rss: memoryKb(pid, 'VmRSS') / 1024, heap: heap / 1048576,
  };
  await context.close();
  return figures;
}

(async () => {
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: launchArgs });
  // The browser is a child of this script; its processes are the browser's descendants.
  const rootPid = processes(process.pid).find((p) => p.ppid === process.pid && p.cmd.includes('chromium')).pid;
  const fmt = (v, d = 1) => v.toFixed(d);
  const list = (a) => a.map((v) => fmt(v, 0)).join(', ');
  const pictures = sites.map(() => ({ first: [], again: [] }));
  for (let round = 0; round < 5; round++) {
    for (const [i, site] of sites.entries()) {
      const visits = await visitTwice(browser, site);
      pictures[i].first.push(visits.first);
      pictures[i].again.push(visits.again);
    }
  }
  const rows = [];
  for (const [i, site] of sites.entries()) {
    const click = site.click ? await clicks(browser, site) : [];
    const cpu = site.clock ? await quiet(browser, rootPid, site) : null;
    rows.push({ site, pictures: pictures[i], click, cpu });
  }
  for (const { site, pictures, click, cpu } of rows) {
    console.log(`${site.name}:`);
    console.log(`  first picture after the request, median of 5: first visit ${fmt(median(pictures.first))} ms (${list(pictures.first)}), ` +
      `returning visit ${fmt(median(pictures.again))} ms (${list(pictures.again)})`);
    if (click.length) {
      console.log(`  a click until the canvas has its effect: median ${fmt(median(click.map((c) => c.canvas)))} ms, max ${fmt(Math.max(...click.map((c) => c.canvas)))} ms; ` +
        `until the next frame is drawn: median ${fmt(median(click.map((c) => c.frame)))} ms, max ${fmt(Math.max(...click.map((c) => c.frame)))} ms (${click.length} clicks)`);
    }
    if (cpu) {
      console.log(`  processor with the clock running, nobody clicking, over ${fmt(cpu.took, 0)} s: renderer ${fmt(cpu.renderer, 2)} % of a core, GPU process ${fmt(cpu.gpu, 2)} %`);
      console.log(`  the page's renderer: PSS ${fmt(cpu.pss)} MB, VmRSS ${fmt(cpu.rss)} MB; JavaScript heap ${fmt(cpu.heap)} MB`);
    }
  }
  if (!peerUrl) console.log('(no peer given: the puzzle collection\'s figures are not measured in this run)');
  await browser.close();
})();
