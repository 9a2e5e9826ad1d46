// Real browser input reaches the game: a mouse click and a touch tap on the canvas (at the device pixel ratio
// of a desktop and of a phone), a two-finger pinch, the mouse wheel, and the local ad service's panel, which opens on the page and
// closes by its button.
import fs from 'node:fs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser, machine, openGame, state, run, seedSave, VIEWPORT, waitFor } from './support.mjs';

const ARM_BUY = 'Factory_1(Clone)/EggCollect/Arms/Arm_2/UnlockUI/Canvas/btnUnlock';
const ROOST_BUY = 'Factory_1(Clone)/EggCollect/HenRoost/Henroost_2/bottom/UnlockUI/Canvas/btnUnlock';
const MID_SAVE = fs.readFileSync(new URL('../../bench/fixtures/mid/prefs.json', import.meta.url), 'utf8');
const RICH_SAVE = JSON.stringify({ int: {}, float: {}, string: { Gold: '1000000' } });

const shared = useBrowser();

async function richGame(options) {
  const context = await shared.browser.newContext(options);
  await seedSave(context, shared.server.url, RICH_SAVE);
  const page = await openGame(context, shared.server.url);
  await run(page, 'wait 0.5');
  return { context, page };
}

async function locate(page, path) {
  const at = await page.evaluate((p) => window.yolkworks.locate(p), path);
  assert.ok(at, `${path} is not on the screen`);
  return at;
}

const PAGES = [
  { name: 'a desktop at pixel ratio 1', options: { viewport: VIEWPORT, deviceScaleFactor: 1 } },
  { name: 'a phone at pixel ratio 3', options: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
    isMobile: true, hasTouch: true } },
];

for (const { name, options } of PAGES) {
  test(`on ${name} the canvas covers the viewport at the pixel ratio`, async () => {
    const { context, page } = await richGame(options);
    const size = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const box = c.getBoundingClientRect();
      return { width: c.width, height: c.height, cssWidth: box.width, cssHeight: box.height,
        scrollable: document.scrollingElement.scrollHeight > innerHeight };
    });
    const ratio = options.deviceScaleFactor;
    assert.ok(Math.abs(size.width - size.cssWidth * ratio) <= 1, JSON.stringify(size));
    assert.ok(Math.abs(size.height - size.cssHeight * ratio) <= 1, JSON.stringify(size));
    assert.ok(Math.abs(size.cssWidth - options.viewport.width) < 0.5 &&
      Math.abs(size.cssHeight - options.viewport.height) < 0.5, `the canvas covers the viewport: ${JSON.stringify(size)}`);
    assert.equal(size.scrollable, false, 'the page never scrolls');
    await context.close();
  });

  test(`on ${name} a mouse click on a buy button buys the machine`, async () => {
    const { context, page } = await richGame(options);
    const at = await locate(page, ARM_BUY);
    await page.mouse.click(at.x, at.y);
    await waitFor(page, (s) => machine(s, 'CollectArm', 2).unlocked, 'the arm is bought');
    await context.close();
  });
}

test('a touch tap buys a machine, and a tap beside the buttons buys nothing', async () => {
  const { context, page } = await richGame(PAGES[1].options);
  const roost = await locate(page, ROOST_BUY);
  const arm = await locate(page, ARM_BUY);
  await page.touchscreen.tap(roost.x, roost.y);
  await waitFor(page, (s) => machine(s, 'HenRoost', 2).unlocked, 'the roost is bought');
  const s = await state(page);
  assert.equal(machine(s, 'CollectArm', 2).unlocked, false, 'only the tapped machine');
  assert.ok(Math.abs(arm.x - roost.x) > 20 || Math.abs(arm.y - roost.y) > 20);
  await context.close();
});

test('two fingers spreading on a touch screen zoom the factory in', async () => {
  // A save past the tutorial, so that only the fingers move the camera.
  const context = await shared.browser.newContext(PAGES[1].options);
  await seedSave(context, shared.server.url, MID_SAVE);
  const page = await openGame(context, shared.server.url);
  const button = 'Factory_1(Clone)/EggCollect/Arms/Arm_4/UnlockUI/Canvas/btnUnlock';
  const size = async () => (await page.evaluate((p) => JSON.parse(Module.ccall('yolk_locate', 'string', ['string'],
    [p])), button)).width;
  await page.waitForTimeout(500);
  const before = await size();
  const cdp = await context.newCDPSession(page);
  const fingers = (apart) => [{ x: 195 - apart / 2, y: 500, id: 1 }, { x: 195 + apart / 2, y: 500, id: 2 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(60) });
  for (let i = 1; i <= 10; ++i) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(60 + i * 20) });
    await page.waitForTimeout(30);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForTimeout(500);
  const after = await size();
  assert.ok(after > before * 1.5, `a world-space button ${before.toFixed(0)} px wide is ${after.toFixed(0)} px after the pinch`);
  await context.close();
});

test('a mouse wheel notch over the canvas zooms out one step, as the script\'s wheel does', async () => {
  const context = await shared.browser.newContext({ viewport: VIEWPORT });
  await seedSave(context, shared.server.url, MID_SAVE);
  const page = await openGame(context, shared.server.url);
  const zoom = async () => (await state(page)).camera.orthographicSize;
  await page.waitForTimeout(300);
  const start = await zoom();
  await page.mouse.move(375, 667);
  await page.mouse.wheel(0, 100);   // one notch of a mouse wheel, turned towards the player
  await page.waitForTimeout(800);   // the camera glides to its new size in a quarter of a second
  const afterWheel = await zoom();
  assert.ok(afterWheel > start, `the wheel zooms out: ${start} -> ${afterWheel}`);
  assert.equal(await page.evaluate(() => window.scrollY + window.visualViewport.scale), 1, 'the page did not move');

  await run(page, ['wheel 1', 'wait 0.5']);
  const afterScript = await zoom();
  assert.ok(Math.abs((afterScript - afterWheel) - (afterWheel - start)) < 1e-3,
    `a scripted notch is the same step: ${start} -> ${afterWheel} -> ${afterScript}`);
  await context.close();
});

test('a wheel event of any size zooms at most to the limit on its own side and the wheel keeps working', async () => {
  const context = await shared.browser.newContext({ viewport: VIEWPORT });
  await seedSave(context, shared.server.url, MID_SAVE);
  const page = await openGame(context, shared.server.url);
  const zoom = async () => (await state(page)).camera.orthographicSize;
  // A made-up event, so that the delta reaches the game exactly as given (1e20 pixels are 1e18 notches).
  const wheel = (deltaY) => page.evaluate((d) => document.getElementById('canvas').dispatchEvent(
    new WheelEvent('wheel', { deltaY: d, deltaMode: WheelEvent.DOM_DELTA_PIXEL, clientX: 375, clientY: 667,
      bubbles: true, cancelable: true })), deltaY);
  await page.waitForTimeout(300);
  const sizes = [await zoom()];
  for (const deltaY of [1e20, -1e20, 100]) {
    await wheel(deltaY);
    await page.waitForTimeout(800);   // the glide takes a quarter of a second
    sizes.push(await zoom());
  }
  // Towards the player zooms out to the largest size, away zooms in to the smallest, then one notch is one step.
  assert.deepEqual(sizes.slice(1), [16, 4, 5], `sizes from ${sizes[0]}: ${sizes.slice(1).join(' -> ')}`);
  assert.equal((await state(page)).log.errors, 0);
  await context.close();
});

test('the local ad service\'s panel plays on the page, counts down and closes by its button', async () => {
  const { context, page } = await richGame({ viewport: VIEWPORT });
  // Confirming a new product plays an interstitial advertisement: the local service's panel.
  await run(page, ['open NewProductWindow', 'wait 0.5']);
  const ok = await locate(page, 'Win_NewProductWindow/Root/btnOK');
  await page.mouse.click(ok.x, ok.y);
  const playing = await waitFor(page, (s) => s.windows.includes('AdOverlayWindow'), 'the ad panel opens');
  assert.equal(playing.texts['Win_AdOverlayWindow/Root/txtTitle'], 'Ad');
  assert.match(playing.texts['Win_AdOverlayWindow/Root/txtCountdown'], /^[12]$/);
  assert.equal(playing.ads.interstitialShown, 1);
  assert.equal(playing.windows.includes('NewProductWindow'), false);

  const close = await locate(page, 'Win_AdOverlayWindow/Root/btnClose');
  await page.mouse.click(close.x, close.y);
  const closed = await waitFor(page, (s) => !s.windows.includes('AdOverlayWindow'), 'the panel closes');
  assert.equal(closed.log.errors, 0);
  await context.close();
});
