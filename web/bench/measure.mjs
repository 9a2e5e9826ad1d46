// Measures the browser build: the download size (raw, gzip and brotli), the time to the first picture and the
// frame times of the fully built factory (bench/fixtures/full) at 750 x 1334 in headless chromium.
// Usage: node bench/measure.mjs [seconds]   (scripts/web-bench.sh builds first)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { serve, launch, openGame, seedSave, WEB_ROOT, VIEWPORT } from '../tests/support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const FULL_SAVE = fs.readFileSync(path.resolve(here, '../../bench/fixtures/full/prefs.json'), 'utf8');
const seconds = Number(process.argv[2] || 10);

const median = (list) => {
  const s = [...list].sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)] : NaN;
};
const percentile = (list, p) => {
  const s = [...list].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor(s.length * p))] : NaN;
};
const kib = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;

function sizes() {
  const rows = [];
  for (const name of ['yolkworks.wasm', 'yolkworks.data', 'yolkworks.js', 'index.html', 'page.js', 'page.css']) {
    const bytes = fs.readFileSync(path.join(WEB_ROOT, name));
    rows.push({ name, raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length,
      brotli: zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length });
  }
  return rows;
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

async function factoryFrames(browser, url, save) {
  const context = await browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: 1 });
  if (save) await seedSave(context, url, save);
  const page = await openGame(context, url);
  await page.waitForTimeout(2000);   // past the start-up's first frames
  const begin = (await page.evaluate(() => window.yolkworks.frameTimes())).frames;
  await page.waitForTimeout(seconds * 1000);
  const times = await page.evaluate(() => window.yolkworks.frameTimes());
  const state = await page.evaluate(() => window.yolkworks.state());
  await context.close();
  const kept = Math.min(times.workMs.length, Math.max(1, times.frames - begin));
  return { work: times.workMs.slice(-kept), interval: times.intervalMs.slice(-kept), state };
}

const server = await serve();
const browser = await launch();
try {
  console.log('download size (build/web):');
  let total = { raw: 0, gzip: 0, brotli: 0 };
  for (const r of sizes()) {
    console.log(`  ${r.name.padEnd(16)} ${kib(r.raw).padStart(9)} raw  ${kib(r.gzip).padStart(9)} gzip  ${kib(r.brotli).padStart(9)} brotli`);
    for (const k of Object.keys(total)) total[k] += r[k];
  }
  console.log(`  ${'all'.padEnd(16)} ${kib(total.raw).padStart(9)} raw  ${kib(total.gzip).padStart(9)} gzip  ${kib(total.brotli).padStart(9)} brotli`);

  const first = await firstPicture(browser, server.url);
  console.log(`time to the first picture (from navigation, loopback server): ${first.map((t) => t.toFixed(0)).join(', ')} ms; median ${median(first).toFixed(0)} ms`);

  for (const [name, save] of [['fresh factory', null], ['fully built factory', FULL_SAVE]]) {
    const frames = await factoryFrames(browser, server.url, save);
    const machines = frames.state.factories.flatMap((f) => f.machines).filter((m) => m.unlocked).length;
    console.log(`${name} (${machines} machines unlocked), 750 x 1334, ${frames.work.length} frames over ${seconds} s:`);
    console.log(`  game step + draw calls: median ${median(frames.work).toFixed(2)} ms, 95th percentile ${percentile(frames.work, 0.95).toFixed(2)} ms`);
    console.log(`  frame interval (what the player sees): median ${median(frames.interval).toFixed(2)} ms, 95th percentile ${percentile(frames.interval, 0.95).toFixed(2)} ms`);
  }
} finally {
  await browser.close();
  await server.close();
}
