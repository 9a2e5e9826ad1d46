// The game's host (tools/web_server.py, `make web-run`) serves the build as a real host would: the right types,
// the precompressed copies by Accept-Encoding with their Content-Encoding (never a stale one), 304 when nothing
// changed, nothing outside the build; and the browser compiles the wasm while it downloads.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { serveAsHost, copyBuild, launch, openGame, VIEWPORT } from './support.mjs';

let build, host;
before(async () => {
  build = copyBuild();
  host = await serveAsHost(build.folder);
});
after(async () => {
  await host?.close();
  build?.remove();
});

// One raw request (node's http does not decode bodies, so the bytes are those on the wire).
function get(pathname, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    // The path goes out as written: a URL object would resolve the "..", as a browser does but an attacker need not.
    const { hostname, port } = new URL(host.url);
    const request = http.request({ hostname, port, path: pathname, method, headers }, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers,
        body: Buffer.concat(chunks) }));
    });
    request.on('error', reject);
    request.end();
  });
}

const original = (name) => fs.readFileSync(path.join(build.folder, name));

test('every kind of file of the build goes out with its type', async () => {
  const cases = [
    ['/', 'text/html; charset=utf-8'],
    ['/index.html', 'text/html; charset=utf-8'],
    ['/page.js', 'text/javascript; charset=utf-8'],
    ['/sw.js', 'text/javascript; charset=utf-8'],
    ['/page.css', 'text/css; charset=utf-8'],
    ['/yolkworks.wasm', 'application/wasm'],
    ['/yolkworks.data', 'application/octet-stream'],
    ['/manifest.webmanifest', 'application/manifest+json'],
    ['/icons/icon-192.png', 'image/png'],
  ];
  for (const [name, type] of cases) {
    const r = await get(name, {}, 'HEAD');
    assert.equal(r.status, 200, name);
    assert.equal(r.headers['content-type'], type, name);
    assert.equal(r.headers['cache-control'], 'no-cache', `${name}: a browser must ask again for a new build`);
  }
});

test('the precompressed copy the browser accepts goes out with its Content-Encoding, the best one first', async () => {
  const wasm = original('yolkworks.wasm');
  const cases = [
    { accept: 'gzip, deflate, br', encoding: 'br' },
    { accept: 'br;q=0, gzip', encoding: 'gzip' },
    { accept: 'gzip', encoding: 'gzip' },
    { accept: '*', encoding: 'br' },
    { accept: 'identity', encoding: undefined },
    { accept: undefined, encoding: undefined },
  ];
  for (const { accept, encoding } of cases) {
    const r = await get('/yolkworks.wasm', accept ? { 'Accept-Encoding': accept } : {});
    assert.equal(r.status, 200);
    assert.equal(r.headers['content-encoding'], encoding, `Accept-Encoding: ${accept}`);
    assert.equal(r.headers['content-type'], 'application/wasm');
    assert.equal(r.headers.vary, 'Accept-Encoding');
    assert.equal(Number(r.headers['content-length']), r.body.length);
    const decoded = encoding === 'br' ? zlib.brotliDecompressSync(r.body)
      : encoding === 'gzip' ? zlib.gunzipSync(r.body) : r.body;
    assert.ok(decoded.equals(wasm), `Accept-Encoding: ${accept}: the decoded body is the wasm`);
    if (encoding) assert.ok(r.body.length < wasm.length / 2, `${encoding} sends ${r.body.length} of ${wasm.length}`);
  }
});

test('a compressed copy older than its file is stale and the file itself goes out', async () => {
  const file = path.join(build.folder, 'page.css');
  const later = new Date(Date.now() + 60000);
  fs.writeFileSync(file, fs.readFileSync(file, 'utf8') + '\n/* changed after the copies were made */\n');
  fs.utimesSync(file, later, later);
  const r = await get('/page.css', { 'Accept-Encoding': 'br, gzip' });
  assert.equal(r.headers['content-encoding'], undefined);
  assert.match(r.body.toString(), /changed after the copies were made/);
});

test('an unchanged file is a 304 for the ETag the browser holds, and each encoding has its own ETag', async () => {
  const first = await get('/yolkworks.js', { 'Accept-Encoding': 'br' });
  const again = await get('/yolkworks.js', { 'Accept-Encoding': 'br', 'If-None-Match': first.headers.etag });
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
  const gzip = await get('/yolkworks.js', { 'Accept-Encoding': 'gzip', 'If-None-Match': first.headers.etag });
  assert.equal(gzip.status, 200, 'a brotli ETag does not stand for the gzip body');
  assert.notEqual(gzip.headers.etag, first.headers.etag);
});

test('nothing outside the build, and no compressed copy by its own name', async () => {
  fs.writeFileSync(path.join(build.outside, 'secret.txt'), 'not for the web');
  fs.symlinkSync(path.join(build.outside, 'secret.txt'), path.join(build.folder, 'link.txt'));
  assert.equal((await get('/index.html')).status, 200);
  for (const name of ['/../secret.txt', '/%2e%2e/secret.txt', '/icons/../../secret.txt', '/link.txt', '/missing.js',
    '/icons/', '/yolkworks.wasm.br', '/index.html.gz', '/index.html%00.png']) {
    const r = await get(name);
    assert.equal(r.status, 404, name);
  }
});

test('the host logs each request with the bytes it sent over the wire', async () => {
  const before = host.requests.length;
  const r = await get('/page.js', { 'Accept-Encoding': 'br' });
  await new Promise((resolve) => setTimeout(resolve, 200));
  const logged = host.requests.slice(before).find((q) => q.path === '/page.js');
  assert.ok(logged, JSON.stringify(host.requests.slice(before)));
  assert.equal(logged.encoding, 'br');
  assert.ok(logged.bytes > r.body.length && logged.bytes < r.body.length + 1000, `${logged.bytes} bytes logged`);
});

test('the browser compiles the wasm while it streams in, from the compressed copy', async () => {
  const browser = await launch();
  try {
    const context = await browser.newContext({ viewport: VIEWPORT });
    await context.addInitScript(() => {
      const streaming = WebAssembly.instantiateStreaming;
      window.wasmStreaming = 'not called';
      WebAssembly.instantiateStreaming = (...args) => {
        window.wasmStreaming = 'called';
        return streaming.apply(WebAssembly, args).then(
          (result) => { window.wasmStreaming = 'compiled'; return result; },
          (error) => { window.wasmStreaming = 'failed: ' + error.message; throw error; });
      };
    });
    const log = [];
    const before = host.requests.length;
    const page = await openGame(context, host.url, log);
    assert.equal(await page.evaluate(() => window.wasmStreaming), 'compiled');
    assert.ok(!log.some((l) => l.includes('falling back to ArrayBuffer')), log.join('\n'));
    const wasm = host.requests.slice(before).find((q) => q.path === '/yolkworks.wasm');
    assert.equal(wasm?.encoding, 'br', JSON.stringify(host.requests.slice(before)));
    await context.close();
  } finally {
    await browser.close();
  }
});
