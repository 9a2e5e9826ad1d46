// The browser build in Debian's chromium: it boots and draws, the driver sees the same state as the desktop's
// --state and refuses a bad script line, a purchase is saved to IndexedDB and survives a reload, hiding or
// leaving the page saves, a failed copy to IndexedDB is retried by the next save, a second tab of the game
// never writes the save, and the page shows its progress bar and its message for a browser without WebGL 2.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser, machine, openGame, waitReady, state, run, waitDurable, seedSave, readSave, canvasColours,
  hidePage, VIEWPORT } from './support.mjs';

const ARM_BUY = 'Factory_1(Clone)/EggCollect/Arms/Arm_2/UnlockUI/Canvas/btnUnlock';
const RICH_SAVE = JSON.stringify({ int: {}, float: {}, string: { Gold: '100000' } });

const shared = useBrowser();

async function freshContext() {
  return shared.browser.newContext({ viewport: VIEWPORT });
}

test('the page boots, draws the factory and shows the main window', async () => {
  const context = await freshContext();
  const log = [];
  const page = await openGame(context, shared.server.url, log);
  await page.waitForTimeout(500);
  const colours = await canvasColours(page);
  assert.ok(colours > 20, `the canvas shows ${colours} colours: blank or nearly so\n${log.join('\n')}`);
  assert.equal(await page.locator('#loading').isVisible(), false, 'the progress bar goes once the game runs');

  const s = await state(page);
  assert.deepEqual(s.windows, ['MainWindow']);
  assert.equal(s.texts['Win_MainWindow/Root/Collect/btnCollect/Text'], 'Collect');
  assert.equal(s.texts['Win_MainWindow/Root/moneybg/Text'], '0');
  assert.ok(s.frame > 0 && s.time > 0, 'the game runs in real time');
  assert.equal(s.log.errors, 0, log.join('\n'));
  assert.equal(s.storage.ownsSave, true);

  // The bench splits each frame's work into the game's step and its draw calls.
  const times = await page.evaluate(() => window.yolkworks.frameTimes());
  assert.equal(times.stepMs.length, times.workMs.length);
  assert.ok(times.stepMs.every((step, i) => step >= 0 && step <= times.workMs[i]), JSON.stringify(times));
  await context.close();
});

test('a bad script line is refused with its line number and changes nothing', async () => {
  const context = await freshContext();
  const page = await openGame(context, shared.server.url);
  const frame = (await state(page)).frame;
  await assert.rejects(run(page, ['wait 0.1', 'tap 10']), /line 2: tap takes X Y/);
  const after = await state(page);
  assert.ok(after.frame - frame < 30, 'the good first line must not have run');
  await context.close();
});

test('a buy button clicked through the driver buys the machine; the purchase is durable and survives a reload',
  async () => {
    const context = await freshContext();
    await seedSave(context, shared.server.url, RICH_SAVE);
    const page = await openGame(context, shared.server.url);
    assert.equal(machine(await state(page), 'CollectArm', 2).unlocked, false);

    await run(page, ['wait 0.5', `click ${ARM_BUY}`, 'wait 0.5', 'focus lost', 'focus gained']);
    const bought = await state(page);
    assert.equal(machine(bought, 'CollectArm', 2).unlocked, true, 'the arm is bought');
    assert.ok(Number(bought.gold) < 100000, 'the arm cost gold');
    const storage = await waitDurable(page, 1);
    assert.equal(storage.failedCopies, 0);
    const saved = await readSave(page);
    assert.match(saved.text, /"Factory_1_CollectArm_2": 1/, 'IndexedDB holds the purchase');

    await page.reload();
    await waitReady(page);
    const reloaded = await state(page);
    assert.equal(machine(reloaded, 'CollectArm', 2).unlocked, true, 'the reload keeps the purchase');
    assert.equal(reloaded.storage.ownsSave, true, 'a reloaded tab is no second tab');
    assert.equal(reloaded.gold, bought.gold);
    await context.close();
  });

test('the page going hidden is a focus loss, and it saves to IndexedDB', async () => {
  const context = await freshContext();
  const page = await openGame(context, shared.server.url);
  assert.equal(await readSave(page), null, 'a first start has no save yet');
  await hidePage(page);
  const storage = await waitDurable(page, 1);
  assert.equal(storage.commits, 1);
  const saved = await readSave(page);
  assert.ok(saved && JSON.parse(saved.text).int, 'prefs.json reached IndexedDB');
  await context.close();
});

test('a copy to IndexedDB that fails is logged, not counted, and the next save copies again', async () => {
  const context = await freshContext();
  const log = [];
  const page = await openGame(context, shared.server.url, log);
  // The browser refuses the next write, as a full disk or quota would.
  await page.evaluate(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      IDBObjectStore.prototype.put = put;
      throw new DOMException('the disk is full', 'QuotaExceededError');
    };
  });
  await run(page, ['focus lost', 'focus gained']);
  await page.waitForFunction(() => window.yolkworks.state().storage.failedCopies === 1, null, { timeout: 20000 });
  const failed = (await state(page)).storage;
  assert.equal(failed.durableSaves, 0, 'a save whose copy failed does not count');
  assert.match(failed.lastError, /full|Quota/);
  assert.equal(await readSave(page), null);
  assert.ok(log.some((l) => l.includes('The save could not be made durable')), log.join('\n'));
  assert.match(await page.locator('#notice').textContent(), /could not be saved in this browser/);

  await run(page, ['focus lost', 'focus gained']);
  const storage = await waitDurable(page, 2);
  assert.equal(storage.failedCopies, 1);
  assert.ok(await readSave(page), 'the next save carried the progress to IndexedDB');
  assert.equal(await page.locator('#notice').isVisible(), false, 'the notice goes once saving works again');
  await context.close();
});

test('pagehide saves too', async () => {
  const context = await freshContext();
  const page = await openGame(context, shared.server.url);
  await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false })));
  await waitDurable(page, 1);
  assert.ok(await readSave(page));
  await context.close();
});

test('a second tab tells the player and never writes the save', async () => {
  const context = await freshContext();
  await seedSave(context, shared.server.url, RICH_SAVE);
  const first = await openGame(context, shared.server.url);
  await run(first, ['wait 0.5', `click ${ARM_BUY}`, 'wait 0.2', 'focus lost', 'focus gained']);
  await waitDurable(first, 1);
  const before = await readSave(first);

  const log = [];
  const second = await openGame(context, shared.server.url, log);
  const s = await state(second);
  assert.equal(s.storage.ownsSave, false);
  assert.equal(machine(s, 'CollectArm', 2).unlocked, true, 'the second tab reads the progress');
  await second.locator('#notice').waitFor({ state: 'visible' });
  assert.match(await second.locator('#notice').textContent(), /another tab/);

  await run(second, ['wait 0.5', 'focus lost', 'focus gained', 'wait 0.2']);
  await hidePage(second);
  await second.waitForTimeout(500);
  const after = await state(second);
  assert.equal(after.storage.commits, 0, 'the second tab committed nothing');
  assert.equal(after.storage.copies, 0, 'the second tab copied nothing to IndexedDB');
  assert.deepEqual(await readSave(first), before, 'IndexedDB still holds the first tab\'s save');
  assert.ok(log.some((l) => l.includes('PlayerPrefs did not save: another tab of the game owns the save')));

  // The first tab still saves as before.
  await run(first, ['wait 0.2', 'focus lost', 'focus gained']);
  await waitDurable(first, 2);
  await context.close();
});

test('without WebGL 2 the page says so plainly and loads nothing', async () => {
  const context = await freshContext();
  await context.addInitScript(() => {
    const original = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
    };
  });
  const page = await context.newPage();
  const requests = [];
  page.on('request', (r) => requests.push(new URL(r.url()).pathname));
  await page.goto(shared.server.url);
  await page.locator('#loading.failed').waitFor();
  assert.match(await page.locator('#loading .status').textContent(), /needs WebGL 2/);
  await assert.rejects(page.evaluate(() => window.yolkworks.ready), /no WebGL 2/);
  assert.ok(!requests.some((p) => p.endsWith('.wasm') || p.endsWith('.data')), requests.join(' '));
  await context.close();
});

test('a progress bar shows while the game data loads, and goes when the game runs', async () => {
  const context = await freshContext();
  const page = await context.newPage();
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await page.route('**/yolkworks.data', async (route) => {
    await held;
    await route.continue();
  });
  await page.goto(shared.server.url);
  const bar = page.locator('#loading[role=progressbar]');
  await bar.waitFor({ state: 'visible' });
  assert.equal(await page.evaluate(() => window.yolkworks.state()), null, 'no game while the data loads');
  assert.ok(Number(await bar.getAttribute('aria-valuenow')) < 100);
  release();
  await waitReady(page);
  assert.equal(await bar.isVisible(), false);
  assert.equal(await bar.getAttribute('aria-valuenow'), '100');
  await context.close();
});

test('a scripted quit saves once more and stops the frames; the page going hidden afterwards writes nothing', async () => {
  const context = await freshContext();
  const page = await openGame(context, shared.server.url);
  await run(page, ['wait 0.2', 'quit']);
  const quit = await waitDurable(page, 1);
  const frame = (await state(page)).frame;
  await hidePage(page);
  await page.waitForTimeout(300);
  const after = await state(page);
  assert.equal(after.frame, frame, 'no frame runs after the quit');
  assert.equal(after.storage.commits, quit.commits);
  await assert.rejects(run(page, 'wait 1'), /the game is not running/);
  await context.close();
});
