// Measures the browser build as the game's own host serves it (tools/web_server.py): the download size (raw,
// gzip and brotli, as the build's precompressed copies), the bytes over the wire for a first and a repeat
// visit, the time to the first picture, and the frames of the fresh and the fully built factory
// (bench/fixtures/full) at 750 x 1334 in headless chromium, on this processor and on one slowed down 4 times
// (the DevTools protocol's CPU throttling, as a phone's processor).
// Usage: node bench/measure.mjs [seconds]   (scripts/web-bench.sh builds first)
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveAsHost, launch, openGame, seedSave, WEB_ROOT, VIEWPORT } from '../tests/support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const FULL_SAVE = fs.readFileSync(path.resolve(here, '../../bench/fixtures/full/prefs.json'), 'utf8');
const seconds = Number(process.argv[2] || 10);
const FRAME_MS = 1000 / 60;
const THROTTLING = [1, 4];
const WORK_BUDGET_MS = 4;   // the game's own work a frame may take on a phone's processor
// The frame intervals of the fully built factory, kept for tools/bench_report.py's table (which never runs
// chromium itself).
const SUMMARY = path.resolve(here, '../../build/web-bench.json');

const median = (list) => percentile(list, 0.5);
const percentile = (list, p) => {
  const s = [...list].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor(s.length * p))] : NaN;
};
const kib = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;
const ms = (value) => `${value.toFixed(2)} ms`;
const percent = (part, whole) => `${(100 * part / whole).toFixed(1)} %`;
const pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

function sizes() {
  const size = (name) => (fs.existsSync(path.join(WEB_ROOT, name)) ? fs.statSync(path.join(WEB_ROOT, name)).size : NaN);
  return ['yolkworks.wasm', 'yolkworks.data', 'yolkworks.js', 'index.html', 'page.js', 'offline.js', 'sw.js',
    'page.css', 'manifest.webmanifest'].map((name) => {
    const raw = size(name);
    return { name, raw, gzip: size(name + '.gz') || raw, brotli: size(name + '.br') || raw };
  });
}

const wire = (requests) => requests.reduce((sum, r) => sum + r.bytes, 0);

// A first visit (a fresh profile) until the service worker keeps the build, then the next start in the same
// profile: what each fetches from the host, headers included.
async function visits(browser, host) {
  const context = await browser.newContext({ viewport: VIEWPORT });
  const firstStart = host.requests.length;
  const first = await openGame(context, host.url);
  await first.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
  await pause(1000);
  await first.close();
  const repeatStart = host.requests.length;
  const repeat = await openGame(context, host.url);
  await pause(3000);   // the worker's check for a new build happens behind the start
  const result = { first: host.requests.slice(firstStart, repeatStart), repeat: host.requests.slice(repeatStart) };
  await context.close();
  return result;
}

async function firstPicture(browser, url) {
  const times = [];
  for (let i = 0; i < 3; ++i) {
    const context = await browser.newContext({ viewport: VIEWPORT });
    const page = await openGame(context, url);
    times.push((await page.evaluate(() => window.yolkworks.frameTimes())).firstPictureMs);
    await context.close();
  }
  return times;
}

// Counts, after each of the game's animation frames, how long the software rasteriser takes to finish the
// frame's drawing (a one-pixel read waits for it): the part of a frame that is not the game's step and draw
// calls. Only for the pass that measures it: waiting on the rasteriser changes the frame timing.
function timeRasteriser() {
  window.rasteriserMs = [];
  const getContext = HTMLCanvasElement.prototype.getContext;
  let gl = null;
  HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
    const context = getContext.call(this, kind, ...rest);
    if (kind === 'webgl2' && this.id === 'canvas' && context) gl = context;
    return context;
  };
  const pixel = new Uint8Array(4);
  const request = window.requestAnimationFrame;
  window.requestAnimationFrame = (callback) => request.call(window, (time) => {
    callback(time);
    if (!gl) return;
    const begin = performance.now();
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    window.rasteriserMs.push(performance.now() - begin);
  });
}

// The browser's own frame pace with next to no drawing: a WebGL 2 canvas of the game's size, cleared each frame.
async function emptyCanvasFrames(browser, throttling) {
  const context = await browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: 1 });
  const page = await context.newPage();
  await page.setContent(`<canvas id="c" width="${VIEWPORT.width}" height="${VIEWPORT.height}"></canvas>`);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttling });
  const interval = await page.evaluate((milliseconds) => new Promise((resolve) => {
    const gl = document.getElementById('c').getContext('webgl2');
    const list = [];
    let last = 0;
    const end = performance.now() + milliseconds;
    const frame = (time) => {
      if (last) list.push(time - last);
      last = time;
      gl.clearColor(Math.random(), 0.5, 0.5, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
      if (time < end) requestAnimationFrame(frame); else resolve(list);
    };
    requestAnimationFrame(frame);
  }), seconds * 1000);
  await context.close();
  return interval;
}

// How CPU throttling stretches a piece of work that never changes: a fixed JavaScript loop once a frame, sized
// to take `targetMs` unthrottled. Its spread at 4x is the throttle's own, whatever the game does.
async function fixedWork(browser, throttling, targetMs) {
  const context = await browser.newContext({ viewport: VIEWPORT });
  const page = await context.newPage();
  const iterations = await page.evaluate((target) => {
    const loop = (n) => {
      let x = 0;
      for (let i = 0; i < n; ++i) x = (x * 1103515245 + 12345) % 2147483648;
      return x;
    };
    for (let i = 0; i < 200; ++i) loop(20000);   // the JIT's optimised code, as the frames will run it
    let n = 1000;
    for (;;) {
      const begin = performance.now();
      loop(n);
      if (performance.now() - begin >= target || n > 1e9) return n;
      n = Math.ceil(n * 1.25);
    }
  }, targetMs);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttling });
  const durations = await page.evaluate(({ n, milliseconds }) => new Promise((resolve) => {
    const list = [];
    const end = performance.now() + milliseconds;
    const frame = (time) => {
      const begin = performance.now();
      let x = 0;
      for (let i = 0; i < n; ++i) x = (x * 1103515245 + 12345) % 2147483648;
      list.push(performance.now() - begin + (x < 0 ? 1 : 0));
      if (time < end) requestAnimationFrame(frame); else resolve(list);
    };
    requestAnimationFrame(frame);
  }), { n: iterations, milliseconds: seconds * 1000 });
  await context.close();
  return durations;
}

const refreshesOf = (interval) => interval.map((i) => Math.max(1, Math.round(i / FRAME_MS)));
const sum = (list) => list.reduce((a, b) => a + b, 0);

// Frames of one run: the game's own work per frame (step + draw calls), the interval between frames, and the
// frames skipped (an interval of n refreshes skips n - 1).
async function factoryFrames(browser, url, { save, throttling = 1, rasteriser = false }) {
  const context = await browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: 1 });
  if (save) await seedSave(context, url, save);
  if (rasteriser) await context.addInitScript(timeRasteriser);
  const page = await openGame(context, url);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttling });
  await page.waitForTimeout(2000);   // past the start-up's first frames
  const begin = await page.evaluate(() => window.yolkworks.state().frame);
  await page.waitForTimeout(seconds * 1000);
  const times = await page.evaluate(() => window.yolkworks.frameTimes());
  const state = await page.evaluate(() => window.yolkworks.state());
  const rasteriserMs = rasteriser ? await page.evaluate(() => window.rasteriserMs.slice(-600)) : [];
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await context.close();
  // frameTimes keeps the last 600 frames.
  const kept = Math.min(times.workMs.length, Math.max(1, state.frame - begin));
  const work = times.workMs.slice(-kept);
  const step = times.stepMs.slice(-kept);
  const drawCalls = work.map((w, i) => w - step[i]);
  const interval = times.intervalMs.slice(-kept);
  // interval[i] ends at the frame whose work is work[i]: a long one follows work[i - 1].
  const refreshes = refreshesOf(interval);
  const skipped = sum(refreshes) - refreshes.length;
  const skippedAfter = (limitMs) => sum(refreshes.map((n, i) => (i > 0 && work[i - 1] > limitMs ? n - 1 : 0)));
  const skippedByGame = skippedAfter(FRAME_MS);
  const skippedAfterBudget = skippedAfter(WORK_BUDGET_MS);
  const allRefreshes = sum(refreshes);
  return { work, step, drawCalls, interval, skipped, skippedByGame, skippedAfterBudget, allRefreshes, rasteriserMs, state };
}

const host = await serveAsHost(WEB_ROOT);
const browser = await launch();
try {
  console.log('download size (build/web and its precompressed copies):');
  const total = { raw: 0, gzip: 0, brotli: 0 };
  for (const r of sizes()) {
    console.log(`  ${r.name.padEnd(20)} ${kib(r.raw).padStart(9)} raw  ${kib(r.gzip).padStart(9)} gzip  ${kib(r.brotli).padStart(9)} brotli`);
    for (const k of Object.keys(total)) total[k] += r[k];
  }
  console.log(`  ${'all'.padEnd(20)} ${kib(total.raw).padStart(9)} raw  ${kib(total.gzip).padStart(9)} gzip  ${kib(total.brotli).padStart(9)} brotli`);

  const { first, repeat } = await visits(browser, host);
  console.log(`bytes over the wire (headers included), chromium and the game's host:`);
  console.log(`  first visit, until the build is kept offline: ${kib(wire(first))} in ${first.length} requests ` +
    `(${first.filter((r) => r.status === 304).length} of them 304)`);
  console.log(`  repeat visit: ${wire(repeat)} bytes in ${repeat.length} requests: ` +
    (repeat.map((r) => `${r.path} ${r.status} ${r.bytes} B`).join(', ') || 'none'));

  const times = await firstPicture(browser, host.url);
  console.log(`time to the first picture (from navigation, loopback host): ${times.map((t) => t.toFixed(0)).join(', ')} ms; median ${median(times).toFixed(0)} ms`);

  const summary = { measuredAt: new Date().toISOString().slice(0, 16).replace('T', ' ') + ' UTC', seconds, fullyBuilt: {} };
  const runs = [['fresh factory', null, 1]];
  for (const rate of THROTTLING) runs.push(['fully built factory', FULL_SAVE, rate]);
  for (const [name, save, throttling] of runs) {
    const f = await factoryFrames(browser, host.url, { save, throttling });
    const machines = f.state.factories.flatMap((x) => x.machines).filter((m) => m.unlocked).length;
    console.log(`${name} (${machines} machines unlocked), 750 x 1334, CPU ${throttling}x slower, ${f.work.length} frames over ${seconds} s:`);
    console.log(`  game step + draw calls: median ${ms(median(f.work))}, 95th percentile ${ms(percentile(f.work, 0.95))}, most ${ms(Math.max(...f.work))}`);
    console.log(`    the step alone: median ${ms(median(f.step))}, 95th percentile ${ms(percentile(f.step, 0.95))}; ` +
      `the draw calls alone: median ${ms(median(f.drawCalls))}, 95th percentile ${ms(percentile(f.drawCalls, 0.95))}`);
    console.log(`  frame interval (what the player sees): median ${ms(median(f.interval))}, 95th percentile ${ms(percentile(f.interval, 0.95))}`);
    if (save === FULL_SAVE)
      summary.fullyBuilt[throttling] = { intervalMedianMs: median(f.interval), intervalP95Ms: percentile(f.interval, 0.95) };
    console.log(`  refreshes skipped: ${f.skipped} of ${f.allRefreshes} (${percent(f.skipped, f.allRefreshes)}); ` +
      `after a frame whose own work took over ${WORK_BUDGET_MS} ms: ${f.skippedAfterBudget}; over a refresh: ${f.skippedByGame}`);
  }
  fs.writeFileSync(SUMMARY, JSON.stringify(summary, null, 1) + '\n');
  for (const rate of THROTTLING) {
    const interval = await emptyCanvasFrames(browser, rate);
    const refreshes = refreshesOf(interval);
    console.log(`an empty WebGL 2 canvas of the same size, cleared each frame, CPU ${rate}x slower: frame interval ` +
      `median ${ms(median(interval))}, 95th percentile ${ms(percentile(interval, 0.95))}; refreshes skipped ` +
      `${sum(refreshes) - refreshes.length} of ${sum(refreshes)} (${percent(sum(refreshes) - refreshes.length, sum(refreshes))})`);
  }

  for (const rate of THROTTLING) {
    const d = await fixedWork(browser, rate, 0.5);
    console.log(`a fixed JavaScript loop once a frame (about 0.5 ms unthrottled), CPU ${rate}x slower: ` +
      `median ${ms(median(d))}, 95th percentile ${ms(percentile(d, 0.95))}, most ${ms(Math.max(...d))}`);
  }

  const r = await factoryFrames(browser, host.url, { save: FULL_SAVE, rasteriser: true });
  console.log(`the software rasteriser (SwiftShader) made to finish a frame of the fully built factory at once ` +
    `(a one-pixel read after the game's frame), CPU 1x: ` +
    `median ${ms(median(r.rasteriserMs))}, 95th percentile ${ms(percentile(r.rasteriserMs, 0.95))}; ` +
    `the game's own work in that run: median ${ms(median(r.work))}`);
} finally {
  await browser.close();
  await host.close();
}
