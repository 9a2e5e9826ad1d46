// Sound and vibration in a real browser: nothing plays before the player has touched the page; a tap starts
// the audio context, the music loop is heard and a collection buzzes the phone (navigator.vibrate is wrapped
// by an init script so the test sees each call); with the switches off neither happens; a hidden page goes
// quiet and comes back.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser, openGame, state, seedSave, hidePage } from './support.mjs';

const COLLECT = 'Win_MainWindow/Root/Collect/btnCollect';
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// The tutorial behind us (the saves below add coin waiting to be collected).
const WITH_COIN = { TutorialID: 3 };
const SWITCHES_OFF = { TutorialID: 3, OpenMusic: 0, OpenSound: 0, OpenVirate: 0 };

const shared = useBrowser();

async function phoneGame(ints) {
  const context = await shared.browser.newContext(PHONE);
  await context.addInitScript(() => {
    window.buzzes = [];
    navigator.vibrate = (pattern) => { window.buzzes.push(pattern); return true; };
  });
  await seedSave(context, shared.server.url,
    JSON.stringify({ int: ints, string: { Factory_FACTORY_COIN_KEY1: '500' } }));
  const log = [];
  const page = await openGame(context, shared.server.url, log);
  return { context, page, log };
}

const audio = (page) => page.evaluate(() => window.yolkworks.audio());
const buzzes = (page) => page.evaluate(() => window.buzzes);

async function tapCollect(page) {
  const at = await page.evaluate((p) => window.yolkworks.locate(p), COLLECT);
  assert.ok(at, 'the collect button is on the screen');
  await page.touchscreen.tap(at.x, at.y);
}

// Until the page has mixed `buffers` more buffers than now (the mixer runs in the page's audio callback).
async function waitBuffers(page, buffers, log) {
  const from = (await audio(page))?.callbacks ?? 0;
  try {
    await page.waitForFunction(([n]) => {
      const a = window.yolkworks.audio();
      return a && a.state === 'running' && a.callbacks >= n;
    }, [from + buffers], { timeout: 15000, polling: 50 });
  } catch (e) {
    throw new Error(`the audio context did not run: ${e.message}\n${log.join('\n')}`);
  }
  return audio(page);
}

test('a tap starts the sound: the music loop is heard and a collection buzzes', async () => {
  const { context, page, log } = await phoneGame(WITH_COIN);
  assert.equal(await audio(page), null, 'no audio context before the player touches the page');
  assert.equal((await state(page)).audio.device, false);

  await tapCollect(page);
  // About a second: the tap's click and the coin's sound have ended, the music goes on.
  const heard = await waitBuffers(page, 24, log);
  assert.ok(heard.peak > 0.01, `the music is heard: ${JSON.stringify(heard)}`);
  const s = await state(page);
  assert.equal(s.audio.device, true);
  assert.equal(s.audio.music.playing, true);
  assert.ok(s.audio.played.coin >= 1, JSON.stringify(s.audio));
  assert.deepEqual(await buzzes(page), [25], 'the collection buzzes once');
  await context.close();
});

test('with the switches off a tap runs the context, and nothing is heard or felt', async () => {
  const { context, page, log } = await phoneGame(SWITCHES_OFF);
  await tapCollect(page);
  // The collection happens (its coin becomes gold) but neither sounds nor buzzes.
  await page.waitForFunction(() => window.yolkworks.state().gold > 0, null, { timeout: 10000 });
  const heard = await waitBuffers(page, 6, log);
  assert.equal(heard.loudest, 0, `silence from the first buffer on: ${JSON.stringify(heard)}`);
  const s = await state(page);
  assert.equal(s.audio.music.playing, false);
  assert.deepEqual(s.audio.played, {});
  assert.deepEqual(await buzzes(page), []);
  await context.close();
});

test('a hidden page suspends its sound and a page shown again resumes it', async () => {
  const { context, page, log } = await phoneGame(WITH_COIN);
  await tapCollect(page);
  await waitBuffers(page, 2, log);
  await hidePage(page);
  await page.waitForFunction(() => window.yolkworks.audio().state === 'suspended', null, { timeout: 5000 });
  assert.equal((await state(page)).audio.music.playing, false);
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'visible' });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const back = await waitBuffers(page, 4, log);
  assert.ok(back.peak > 0.01, JSON.stringify(back));
  await context.close();
});

test('a browser without Web Audio plays on silently after one warning', async () => {
  const context = await shared.browser.newContext(PHONE);
  await context.addInitScript(() => { delete window.AudioContext; delete window.webkitAudioContext; });
  await seedSave(context, shared.server.url, JSON.stringify({ int: WITH_COIN, string: { Factory_FACTORY_COIN_KEY1: '500' } }));
  const log = [];
  const page = await openGame(context, shared.server.url, log);
  await tapCollect(page);
  await page.waitForFunction(() => window.yolkworks.state().gold > 0, null, { timeout: 10000 });
  await tapCollect(page);
  const s = await state(page);
  assert.equal(s.audio.device, false);
  assert.equal(log.filter((l) => l.includes('No sound')).length, 1, log.join('\n'));
  assert.equal(s.log.warnings, 1);
  await context.close();
});
