// The service worker: keeps every file of one build of the game in a cache named after that build, so the game
// starts and plays without the network once it has been opened, and answers the page from that cache.
//
// A new build arrives as a new sw.js (its BUILD differs): the browser installs it in the background while the
// old build plays on. Installing fetches only the files whose content changed (a file is kept under its
// content hash, so an unchanged one is copied from the old build's cache) and checks every download against
// its hash. The new build waits for the next start of the game: until no page of the old build is open, or
// until a page that is the only one asks at its start, before the game loads (web/offline.js). So a running
// game never gets files of another build.
//
// The save is not ours: it lives in IndexedDB (the game's /save folder), which nothing here opens or clears.
'use strict';

// tools/finish_web_build.py writes the build's version (a hash of all its files) and its file list here.
const BUILD = /* BUILD */ { version: 'unstamped', files: [] } /* BUILD */;

const CACHE_PREFIX = 'yolkworks-build-';
const CACHE = CACHE_PREFIX + BUILD.version;
const SCOPE_PATH = new URL('./', self.location.href).pathname;
const FILES = new Map(BUILD.files.map((file) => [file.path, file]));

// The cache key of a file's content: the same content has the same key in every build's cache.
function keyOf(file) {
  return new URL(file.path + '?sha256=' + file.sha256, self.location.href).href;
}

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

async function download(file) {
  // no-cache: a copy in the HTTP cache is asked after (a 304 costs next to nothing), never taken blindly.
  const response = await fetch(new URL(file.path, self.location.href), { cache: 'no-cache' });
  if (!response.ok) throw new Error(`${file.path}: the server answered ${response.status}`);
  const body = await response.arrayBuffer();
  const sha256 = hex(await crypto.subtle.digest('SHA-256', body));
  // A host caught half-way through replacing the build would otherwise mix two builds in one cache.
  if (sha256 !== file.sha256) throw new Error(`${file.path}: the server sent other bytes than this build's`);
  return new Response(body, { headers: { 'Content-Type': response.headers.get('Content-Type') || '' } });
}

async function precache(cache, file) {
  const key = keyOf(file);
  if (await cache.match(key)) return;            // an install cut short goes on where it stopped
  const kept = await caches.match(key);          // unchanged since an earlier build
  await cache.put(key, kept || await download(file));
}

async function install() {
  const cache = await caches.open(CACHE);
  await Promise.all(BUILD.files.map((file) => precache(cache, file)));
}

async function dropOtherBuilds() {
  const names = await caches.keys();
  await Promise.all(names.filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE)
    .map((name) => caches.delete(name)));
}

// The page asks at its start, before the game loads: a waiting build takes over when no other tab still
// plays the old one (that tab would otherwise get the new build's files under its running game).
async function takeOverIfAlone(asker) {
  const windows = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
  const alone = windows.length <= 1;
  asker?.postMessage({ tookOver: alone, windows: windows.map((w) => w.url) });
  if (alone) await self.skipWaiting();
}

function fileOf(request) {
  const url = new URL(request.url);
  if (url.origin !== self.location.origin || !url.pathname.startsWith(SCOPE_PATH)) return null;
  const path = url.pathname.slice(SCOPE_PATH.length);
  // The page's address carries the game's options in its query ("?seed=7"): every form of it is the page.
  if (request.mode === 'navigate' && (path === '' || path === 'index.html')) return FILES.get('index.html');
  return FILES.get(path) || null;
}

async function answer(file, request) {
  const cache = await caches.open(CACHE);
  const cached = await cache.match(keyOf(file));
  // The browser may have evicted the cache under storage pressure: the network still serves the build.
  return cached || fetch(request);
}

self.addEventListener('install', (event) => event.waitUntil(install()));

self.addEventListener('activate', (event) => event.waitUntil(dropOtherBuilds().then(() => self.clients.claim())));

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') event.waitUntil(takeOverIfAlone(event.source));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const file = fileOf(event.request);
  if (file) event.respondWith(answer(file, event.request));
});
