// Shared set-up of the browser tests: a static server for build/web on a free loopback port, and Debian's
// chromium driven by playwright-core (no browser download), drawing WebGL 2 through SwiftShader in real time.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { spawn } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { before, after } from 'node:test';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const WEB_ROOT = process.env.YOLK_WEB_ROOT || path.resolve(here, '../../build/web');
export const CHROMIUM = process.env.YOLK_CHROMIUM || '/usr/bin/chromium';
export const VIEWPORT = { width: 750, height: 1334 };

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

export function serve(root = WEB_ROOT) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    const name = url.pathname === '/' ? '/index.html' : decodeURIComponent(url.pathname);
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end('not found');
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      resolve({ url: `http://127.0.0.1:${port}/`, close: () => new Promise((done) => server.close(done)) });
    });
  });
}

export const REPO_ROOT = path.resolve(here, '../..');

// The game's own host (tools/web_server.py, what `make web-run` runs) on a free loopback port, serving `root`.
// `requests` collects its log: one {method, path, status, encoding, bytes} a request, bytes as sent over the wire.
export function serveAsHost(root = WEB_ROOT) {
  const child = spawn('python3', [path.join(REPO_ROOT, 'tools/web_server.py'), '--root', root, '--port', '0',
    '--bind', '127.0.0.1'], { stdio: ['ignore', 'pipe', 'pipe'] });
  const requests = [];
  let output = '';
  return new Promise((resolve, reject) => {
    let pending = '';
    child.stdout.setEncoding('utf8');
    child.stdout.on('data', (text) => {
      pending += text;
      let newline;
      while ((newline = pending.indexOf('\n')) >= 0) {
        const line = pending.slice(0, newline);
        pending = pending.slice(newline + 1);
        output += line + '\n';
        const served = /^web_server: serving .* on port (\d+)$/.exec(line);
        if (served) {
          resolve({
            url: `http://127.0.0.1:${served[1]}/`, root, requests,
            close: () => new Promise((done) => { child.once('exit', done); child.kill(); }),
          });
        }
        const logged = /^(GET|HEAD) (\S+) (\d+) (\S+) (\d+)$/.exec(line);
        if (logged) {
          requests.push({ method: logged[1], path: logged[2], status: Number(logged[3]), encoding: logged[4],
            bytes: Number(logged[5]) });
        }
      }
    });
    child.stderr.on('data', (text) => { output += text; });
    child.once('exit', (code) => reject(new Error(`web_server.py stopped (${code}):\n${output}`)));
    child.once('error', reject);
  });
}

// A scratch copy of a build folder, to change as a new release would: `folder` is the copy, inside a scratch
// folder of its own (`outside`) for files a host must never serve; `remove` deletes both.
export function copyBuild(from = WEB_ROOT) {
  const outside = fs.mkdtempSync(path.join(os.tmpdir(), 'yolkworks-web-'));
  const folder = path.join(outside, 'web');
  fs.cpSync(from, folder, { recursive: true, preserveTimestamps: true });   // the host trusts a .br no older than its file
  return { folder, outside, remove: () => fs.rmSync(outside, { recursive: true, force: true }) };
}

export async function launch() {
  return chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
}

// One server and one browser for a test file, started before its first test and closed after its last.
export function useBrowser() {
  const shared = {};
  before(async () => {
    shared.server = await serve();
    shared.browser = await launch();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
  });
  return shared;
}

export function machine(s, type, id) {
  return s.factories[0].machines.find((m) => m.type === type && m.id === id);
}

// Opens the game and waits until it runs; the page's console goes to `log` for failure messages.
export async function openGame(context, url, log = []) {
  const page = await context.newPage();
  page.on('console', (m) => log.push(`[${m.type()}] ${m.text()}`));
  page.on('pageerror', (e) => log.push(`[pageerror] ${e.message}`));
  await page.goto(url);
  await waitReady(page, log);
  return page;
}

export async function waitReady(page, log = []) {
  try {
    await page.waitForFunction(() => window.yolkworks, null, { timeout: 60000 });
    await page.evaluate(() => window.yolkworks.ready);
    await page.waitForFunction(() => window.yolkworks.frameTimes().frames > 2, null, { timeout: 60000, polling: 100 });
  } catch (e) {
    throw new Error(`the game did not start: ${e.message}\n${log.join('\n')}`);
  }
}

export const state = (page) => page.evaluate(() => window.yolkworks.state());

// Real events arrive between animation frames: polls the state until `predicate` holds (about 5 s at most).
export async function waitFor(page, predicate, what) {
  for (let i = 0; i < 100; ++i) {
    const s = await state(page);
    if (predicate(s)) return s;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting until ${what}`);
}
export const run = (page, lines) => page.evaluate((l) => window.yolkworks.run(l), lines);

// Waits until every save committed so far has reached IndexedDB.
export async function waitDurable(page, atLeast) {
  await page.waitForFunction((n) => {
    const s = window.yolkworks.state().storage;
    return s.durableSaves >= n && s.durableSaves === s.commits && !s.copying;
  }, atLeast, { timeout: 20000, polling: 50 });
  return (await state(page)).storage;
}

// The save as IndexedDB holds it for the page's origin. The game's save folder "/save" is an emscripten IDBFS
// mount: one database named after the folder, one store "FILE_DATA" of entries keyed by path.
const SAVE_DB = '/save';
const SAVE_STORE = 'FILE_DATA';
const PREFS_KEY = '/save/prefs.json';

// Writes `prefsText` as the save before the game's first start on `url`'s origin (from a page of that origin
// that is not the game, so nothing else holds the database).
export async function seedSave(context, url, prefsText) {
  const page = await context.newPage();
  await page.goto(url + 'no-game-here');
  await page.evaluate(async ({ db, store, key, text }) => {
    const open = indexedDB.open(db, 21);
    open.onupgradeneeded = () => {
      const files = open.result.createObjectStore(store);
      files.createIndex('timestamp', 'timestamp', { unique: false });
    };
    const database = await new Promise((resolve, reject) => { open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error); });
    const t = database.transaction([store], 'readwrite');
    t.objectStore(store).put({ timestamp: new Date(), mode: 0o100666, contents: new TextEncoder().encode(text) }, key);
    await new Promise((resolve, reject) => { t.oncomplete = resolve; t.onerror = () => reject(t.error); });
    database.close();
  }, { db: SAVE_DB, store: SAVE_STORE, key: PREFS_KEY, text: prefsText });
  await page.close();
}

// prefs.json as IndexedDB holds it now ({text, time}), or null.
export async function readSave(page) {
  return page.evaluate(async ({ db, store, key }) => {
    const open = indexedDB.open(db);
    const database = await new Promise((resolve, reject) => { open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error); });
    if (!database.objectStoreNames.contains(store)) { database.close(); return null; }
    const request = database.transaction([store], 'readonly').objectStore(store).get(key);
    const entry = await new Promise((resolve, reject) => { request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error); });
    database.close();
    return entry ? { text: new TextDecoder().decode(entry.contents), time: entry.timestamp.getTime() } : null;
  }, { db: SAVE_DB, store: SAVE_STORE, key: PREFS_KEY });
}

// How many distinct colours the canvas shows, from a real screenshot of the page (what the player sees).
export async function canvasColours(page) {
  const png = await page.locator('#canvas').screenshot();
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + base64;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const data = g.getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < data.length; i += 4 * 7) seen.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    return seen.size;
  }, png.toString('base64'));
}

// Makes the page look hidden to the game, as a phone does when the player switches apps.
export async function hidePage(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
}
