// The page as an installable app, served by the game's own host: the manifest parses and its icons are what it
// says; after one visit the game starts and plays with the network off and keeps its save; a new build is
// downloaded in the background (only what changed), announced, and started at the next start, save untouched.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { serveAsHost, copyBuild, launch, openGame, waitReady, state, run, machine, waitDurable, seedSave,
  readSave, REPO_ROOT, VIEWPORT } from './support.mjs';

const ARM_BUY = 'Factory_1(Clone)/EggCollect/Arms/Arm_2/UnlockUI/Canvas/btnUnlock';
const RICH_SAVE = JSON.stringify({ int: {}, float: {}, string: { Gold: '100000' } });
const CACHE_PREFIX = 'yolkworks-build-';
const ARM_BOUGHT = /"Factory_1_CollectArm_2": 1/;

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// A copy of build/web behind the game's host, for one test: a test that deploys a new build changes it.
async function deployment() {
  const build = copyBuild();
  const host = await serveAsHost(build.folder);
  return { ...build, host, close: async () => { await host.close(); build.remove(); } };
}

// Waits until the service worker has kept the whole build and answers this page.
async function waitOffline(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
}

const cacheNames = (page) => page.evaluate(() => caches.keys());
const buildVersion = (folder) => /"version": "([0-9a-f]+)"/.exec(fs.readFileSync(path.join(folder, 'sw.js'), 'utf8'))[1];

// Buys the second collecting arm with the seeded gold and waits until the purchase is in IndexedDB.
async function buyArm(page) {
  await run(page, ['wait 0.5', `click ${ARM_BUY}`, 'wait 0.5', 'focus lost', 'focus gained']);
  assert.equal(machine(await state(page), 'CollectArm', 2).unlocked, true);
  await waitDurable(page, 1);
  assert.match((await readSave(page)).text, ARM_BOUGHT);
}

test('the manifest parses with its name, display and icons, and each icon is the size it says', async () => {
  const site = await deployment();
  const context = await browser.newContext({ viewport: VIEWPORT });
  try {
    const page = await openGame(context, site.host.url);
    const cdp = await context.newCDPSession(page);
    const { url, errors, data } = await cdp.send('Page.getAppManifest');
    assert.equal(url, new URL('manifest.webmanifest', site.host.url).href);
    assert.deepEqual(errors, [], 'chromium reads the manifest without complaint');
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, 'Yolkworks');
    assert.ok(manifest.short_name && manifest.short_name.length <= 12, manifest.short_name);
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.orientation, 'portrait');
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/i);
    assert.match(manifest.background_color, /^#[0-9a-f]{6}$/i);

    const icons = [];
    for (const icon of manifest.icons) {
      const seen = await page.evaluate(async (src) => {
        const response = await fetch(src);
        const bitmap = await createImageBitmap(await response.blob());
        return { type: response.headers.get('content-type'), size: `${bitmap.width}x${bitmap.height}` };
      }, new URL(icon.src, url).href);
      assert.equal(seen.type, icon.type, icon.src);
      assert.equal(seen.size, icon.sizes, `${icon.src} is ${seen.size}`);
      icons.push(`${icon.sizes} ${icon.purpose || 'any'}`);
    }
    for (const wanted of ['192x192 any', '512x512 any', '512x512 maskable'])
      assert.ok(icons.includes(wanted), `no ${wanted} icon in ${icons.join(', ')}`);

    const links = await page.evaluate(() => Promise.all(
      [...document.querySelectorAll('link[rel=icon], link[rel=apple-touch-icon]')]
        .map(async (l) => ({ href: l.href, status: (await fetch(l.href)).status }))));
    assert.ok(links.length >= 2, JSON.stringify(links));
    for (const link of links) assert.equal(link.status, 200, link.href);

    // Once the worker runs the page, chromium has nothing against installing it but the test profile itself.
    await waitOffline(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    const reasons = installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito');
    assert.deepEqual(reasons, []);
  } finally {
    await context.close();
    await site.close();
  }
});

test('after one visit the game starts with the network off, keeps its save and plays', async () => {
  const site = await deployment();
  const context = await browser.newContext({ viewport: VIEWPORT });
  try {
    await seedSave(context, site.host.url, RICH_SAVE);
    const page = await openGame(context, site.host.url);
    await buyArm(page);
    await waitOffline(page);
    assert.deepEqual(await cacheNames(page), [CACHE_PREFIX + buildVersion(site.folder)]);

    await context.setOffline(true);
    const served = site.host.requests.length;
    const log = [];
    page.on('console', (m) => log.push(m.text()));
    const navigation = await page.reload();
    assert.ok(navigation.fromServiceWorker(), 'the page itself came from the worker');
    await waitReady(page, log);
    const s = await state(page);
    assert.equal(machine(s, 'CollectArm', 2).unlocked, true, 'the purchase is still there offline');
    assert.equal(s.storage.ownsSave, true);
    await run(page, ['wait 2']);
    assert.ok((await state(page)).time >= s.time + 2, 'the game plays');
    assert.deepEqual(site.host.requests.slice(served), [], 'nothing reached the host while offline');
    assert.match((await readSave(page)).text, ARM_BOUGHT, 'IndexedDB still holds the purchase');
  } finally {
    await context.close();
    await site.close();
  }
});

// The next release: one script changes, so the build has a new version and a new worker. Returns the version.
function releaseSecondBuild(folder) {
  fs.appendFileSync(path.join(folder, 'page.js'), '\nwindow.yolkworksRelease = "second";\n');
  execFileSync('python3', [path.join(REPO_ROOT, 'tools/finish_web_build.py'), folder,
    '--cache', path.join(REPO_ROOT, 'build/web-build/compressed')]);
  return buildVersion(folder);
}

const release = (page) => page.evaluate(() => window.yolkworksRelease);

// Waits for the page to run the second build. Taking it over reloads the page once more, and an evaluation
// that a navigation cuts short is simply asked again.
async function waitSecondBuild(page) {
  const end = Date.now() + 60000;
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  while (Date.now() < end) {
    if (await release(page).catch(() => undefined) === 'second') return;
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  const seen = await page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return { waiting: r?.waiting?.state, active: r?.active?.state, controlled: !!navigator.serviceWorker.controller,
      caches: await caches.keys() };
  }).catch((e) => e.message);
  throw new Error(`the second build did not start: ${JSON.stringify(seen)}\n${log.filter((l) => /version/.test(l)).join('\n')}`);
}
const hasWaitingBuild = (page) => page.evaluate(async () => !!(await navigator.serviceWorker.getRegistration()).waiting);

test('a new build is downloaded in the background, only what changed, and starts at the next start; the save stays',
  async () => {
    const site = await deployment();
    const context = await browser.newContext({ viewport: VIEWPORT });
    try {
      await seedSave(context, site.host.url, RICH_SAVE);
      const page = await openGame(context, site.host.url);
      await buyArm(page);
      await waitOffline(page);
      const firstVersion = buildVersion(site.folder);

      const secondVersion = releaseSecondBuild(site.folder);
      assert.notEqual(secondVersion, firstVersion);

      // The next start still plays the first build and downloads the second behind it.
      const served = site.host.requests.length;
      await page.reload();
      await waitReady(page);
      assert.equal(await release(page), undefined, 'this start is the old build');
      const notice = page.locator('#update-notice');
      await notice.waitFor({ state: 'visible', timeout: 60000 });
      assert.match(await notice.textContent(), /new version .* next time/);
      assert.equal(await hasWaitingBuild(page), true);
      const downloaded = site.host.requests.slice(served).filter((q) => q.status === 200).map((q) => q.path);
      assert.ok(downloaded.includes('/page.js'), downloaded.join(' '));
      for (const unchanged of ['/yolkworks.wasm', '/yolkworks.data', '/index.html'])
        assert.ok(!downloaded.includes(unchanged), `${unchanged} was downloaded again: ${downloaded.join(' ')}`);
      assert.ok(machine(await state(page), 'CollectArm', 2).unlocked);

      // The start after that (the game closed and opened again) takes the new build; the old build's cache
      // goes, the save does not.
      await page.close();
      const next = await openGame(context, site.host.url);
      await waitSecondBuild(next);
      await waitReady(next);
      assert.deepEqual(await cacheNames(next), [CACHE_PREFIX + secondVersion]);
      const s = await state(next);
      assert.equal(machine(s, 'CollectArm', 2).unlocked, true, 'the new build plays the same save');
      assert.equal(s.storage.ownsSave, true);
      assert.match((await readSave(next)).text, ARM_BOUGHT);

      // And the new build is the one kept offline.
      await context.setOffline(true);
      await next.reload();
      await waitReady(next);
      assert.equal(await release(next), 'second');
    } finally {
      await context.close();
      await site.close();
    }
  });

test('a new build waits while another tab still plays the old one, and starts once that tab is gone', async () => {
  const site = await deployment();
  const context = await browser.newContext({ viewport: VIEWPORT });
  try {
    const playing = await openGame(context, site.host.url);
    await waitOffline(playing);
    releaseSecondBuild(site.folder);

    const other = await openGame(context, site.host.url);
    await other.waitForFunction(async () => !!(await navigator.serviceWorker.getRegistration()).waiting, null,
      { timeout: 60000, polling: 200 });
    await other.reload();
    await waitReady(other);
    assert.equal(await release(other), undefined, 'with the first tab open, the old build starts');
    assert.equal(await release(playing), undefined);
    const frame = (await state(playing)).frame;
    await playing.waitForFunction((f) => window.yolkworks.state().frame > f, frame, { timeout: 10000 });

    await playing.close();
    await other.close();
    const next = await openGame(context, site.host.url);
    await waitSecondBuild(next);
    await waitReady(next);
  } finally {
    await context.close();
    await site.close();
  }
});
