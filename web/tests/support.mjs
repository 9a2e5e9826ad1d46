// Shared set-up of the browser tests: a static server for build/web on a free loopback port, and Debian's
// chromium driven by playwright-core (no browser download), drawing WebGL 2 through SwiftShader in real time.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const WEB_ROOT = process.env.YOLK_WEB_ROOT || path.resolve(here, '../../build/web');
export const CHROMIUM = process.env.YOLK_CHROMIUM || '/usr/bin/chromium';
export const VIEWPORT = { width: 750, height: 1334 };

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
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

export async function launch() {
  return chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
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
    await page.waitForFunction(() => window.yolkworks && window.yolkworks.state() !== null &&
      window.yolkworks.frameTimes().frames > 2, null, { timeout: 60000, polling: 100 });
  } catch (e) {
    throw new Error(`the game did not start: ${e.message}\n${log.join('\n')}`);
  }
}

export const state = (page) => page.evaluate(() => window.yolkworks.state());
export const run = (page, lines) => page.evaluate((l) => window.yolkworks.run(l), lines);

// Waits until every save committed so far has reached IndexedDB.
export async function waitDurable(page, atLeast) {
  await page.waitForFunction((n) => {
    const s = window.yolkworks.state().storage;
    return s.durableSaves >= n && s.durableSaves === s.commits && !s.copying;
  }, atLeast, { timeout: 20000, polling: 50 });
  return (await state(page)).storage;
}
