// Saves while the game is played reach IndexedDB on their own: a phone may end the page without hiding it first
// (a reload, the browser's tab killer, a crash), and then neither visibilitychange nor pagehide comes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser, openGame, waitReady, state, readSave, waitFor } from './support.mjs';

const COLLECT = 'Win_MainWindow/Root/Collect/btnCollect';
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

const shared = useBrowser();

// From here on the game hears of no hiding and no leaving, as when the browser ends the page without a word.
async function silenceUnloadEvents(page) {
  await page.evaluate(() => {
    const swallow = (e) => e.stopImmediatePropagation();
    for (const type of ['pagehide', 'visibilitychange', 'beforeunload', 'unload']) window.addEventListener(type, swallow, true);
    Module._yolk_focus = () => {};
  });
}

test('a collection is kept by a reload 3 s later that never hid the page', async () => {
  const context = await shared.browser.newContext(PHONE);
  const log = [];
  const page = await openGame(context, shared.server.url, log);
  await page.waitForTimeout(20000);   // twenty seconds of play, in real time
  const played = await state(page);
  assert.ok(played.factories[0].coin > 0, `the factory earned nothing in 20 s\n${log.join('\n')}`);

  const at = await page.evaluate((p) => window.yolkworks.locate(p), COLLECT);
  assert.ok(at, 'the Collect button is on the screen');
  await page.touchscreen.tap(at.x, at.y);
  const collected = await waitFor(page, (s) => s.gold > 0, 'the tap on Collect is seen');
  await silenceUnloadEvents(page);
  await page.waitForTimeout(3000);

  const before = await state(page);
  assert.equal(before.gold, collected.gold, 'nothing else changed the gold');
  // The check of the set-up: a hiding now reaches the game no more, so no save of its own follows.
  await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false })));
  await page.waitForTimeout(200);
  assert.equal((await state(page)).storage.commits, before.storage.commits, 'the page\'s hiding is not heard');
  const saved = await readSave(page);
  assert.ok(saved, 'IndexedDB holds a save');
  assert.equal(JSON.parse(saved.text).string.Gold, String(collected.gold), 'the save holds the collected gold');

  await page.reload();
  await waitReady(page, log);
  const reloaded = await state(page);
  assert.equal(reloaded.gold, collected.gold, `the reload keeps the gold\n${log.join('\n')}`);
  assert.equal(reloaded.tutorial, before.tutorial, 'and the tutorial step');
  assert.equal(reloaded.log.errors, 0, log.join('\n'));
  await context.close();
});

test('the saves of play ride the one-copy-at-a-time queue to IndexedDB', async () => {
  const context = await shared.browser.newContext(PHONE);
  const page = await openGame(context, shared.server.url);
  // Purchases and collections of a quick player: many requests within a second are one save, and a save made
  // while a copy runs is carried by one more copy after it.
  await page.evaluate(() => window.yolkworks.run(['wait 40', 'click Win_MainWindow/Root/Collect/btnCollect',
    'wait 0.2', 'click Win_MainWindow/Root/Collect/btnCollect', 'wait 1.2',
    'click Win_MainWindow/Root/Collect/btnCollect', 'wait 0.1']));
  const s = await state(page);
  assert.equal(s.saves.soon, 2, JSON.stringify(s.saves));
  assert.equal(s.saves.periodic, 1, JSON.stringify(s.saves));
  assert.equal(s.storage.commits, 3, 'every save is a commit of the folder');
  assert.equal(s.saves.toDisk, 3);
  await page.waitForFunction(() => {
    const st = window.yolkworks.state().storage;
    return !st.copying && st.durableSaves === st.commits;
  }, null, { timeout: 20000, polling: 50 });
  const storage = (await state(page)).storage;
  assert.equal(storage.copies, 2, 'the two saves made while the first copy ran went in one more copy');
  assert.equal(storage.failedCopies, 0);
  await context.close();
});
