// The page on every screen it must fit: the canvas covers the viewport at the device pixel ratio (no bars),
// and the money bar, the Collect button and an open upgrade window lie inside the viewport minus the safe area
// and apart. The safe area is set through the page's test parameter ?safe-area=TOP,RIGHT,BOTTOM,LEFT (CSS
// pixels), which stands in for a notched phone's env(safe-area-inset-*). Then touch comfort: a long press
// opens no menu and selects nothing, a double tap does not zoom, and a hidden page is paused.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser, openGame, state, run, hidePage } from './support.mjs';

const shared = useBrowser();

const PORTRAIT_NOTCH = { top: 47, right: 0, bottom: 34, left: 0 };
const LANDSCAPE_NOTCH = { top: 0, right: 47, bottom: 21, left: 47 };

const SHAPES = [
  { width: 360, height: 640, ratio: 2, mobile: true },
  { width: 390, height: 844, ratio: 3, mobile: true },
  { width: 412, height: 915, ratio: 2.625, mobile: true },
  { width: 430, height: 932, ratio: 3, mobile: true },
  { width: 768, height: 1024, ratio: 2, mobile: true },
  { width: 1024, height: 1366, ratio: 2, mobile: true },
  { width: 844, height: 390, ratio: 3, mobile: true },
  { width: 1280, height: 720, ratio: 1, mobile: false },
];

const MONEY_BAR = 'Win_MainWindow/Root/moneybg';
const COLLECT_BUTTON = 'Win_MainWindow/Root/Collect/btnCollect';
const UPGRADE_WINDOW = 'Win_EggCollectionWindow/Root';

function contextOptions({ width, height, ratio, mobile }) {
  return { viewport: { width, height }, deviceScaleFactor: ratio, isMobile: mobile, hasTouch: mobile };
}

function safeAreaQuery(inset) {
  return `?safe-area=${inset.top},${inset.right},${inset.bottom},${inset.left}`;
}

const SLACK = 0.5;   // CSS pixels: the canvas's pixels are rounded to whole device pixels

function inside(r, area) {
  return r.left >= area.left - SLACK && r.top >= area.top - SLACK && r.right <= area.right + SLACK &&
    r.bottom <= area.bottom + SLACK;
}

function overlap(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

const show = (r) => `[${r.left.toFixed(1)}, ${r.top.toFixed(1)} .. ${r.right.toFixed(1)}, ${r.bottom.toFixed(1)}]`;

for (const shape of SHAPES) {
  const name = `${shape.width}x${shape.height}`;
  test(`on ${name} the canvas covers the viewport and the bars and an upgrade window stay inside the safe area`,
    async () => {
      const context = await shared.browser.newContext(contextOptions(shape));
      const inset = shape.width > shape.height ? LANDSCAPE_NOTCH : PORTRAIT_NOTCH;
      const log = [];
      const page = await openGame(context, shared.server.url + safeAreaQuery(inset), log);
      const canvas = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        const box = c.getBoundingClientRect();
        return { width: c.width, height: c.height, left: box.left, top: box.top, cssWidth: box.width,
          cssHeight: box.height, scrollable: document.scrollingElement.scrollHeight > innerHeight ||
            document.scrollingElement.scrollWidth > innerWidth };
      });
      const facts = JSON.stringify(canvas);
      assert.ok(Math.abs(canvas.left) < SLACK && Math.abs(canvas.top) < SLACK, facts);
      assert.ok(Math.abs(canvas.cssWidth - shape.width) < SLACK, `no bars at the sides: ${facts}`);
      assert.ok(Math.abs(canvas.cssHeight - shape.height) < SLACK, `no bars above or below: ${facts}`);
      assert.ok(Math.abs(canvas.width - shape.width * shape.ratio) <= 1, `drawn at the pixel ratio: ${facts}`);
      assert.ok(Math.abs(canvas.height - shape.height * shape.ratio) <= 1, `drawn at the pixel ratio: ${facts}`);
      assert.equal(canvas.scrollable, false, 'the page never scrolls');

      await run(page, ['wait 0.5', 'open EggCollectionWindow', 'wait 0.5']);
      const [money, collect, upgrade] = await page.evaluate((paths) => paths.map((p) => window.yolkworks.bounds(p)),
        [MONEY_BAR, COLLECT_BUTTON, UPGRADE_WINDOW]);
      assert.ok(money && collect && upgrade, 'all three are on screen');
      const safe = { left: inset.left, top: inset.top, right: shape.width - inset.right,
        bottom: shape.height - inset.bottom };
      for (const [what, r] of [['money bar', money], ['Collect button', collect], ['upgrade window', upgrade]])
        assert.ok(inside(r, safe), `the ${what} ${show(r)} lies outside the safe area ${show(safe)}`);
      assert.ok(!overlap(money, collect), `money bar ${show(money)} and Collect ${show(collect)}`);
      assert.ok(!overlap(money, upgrade), `money bar ${show(money)} and the window ${show(upgrade)}`);
      assert.ok(!overlap(collect, upgrade), `Collect ${show(collect)} and the window ${show(upgrade)}`);
      const s = await state(page);
      assert.equal(s.log.errors, 0, log.join('\n'));
      await context.close();
    });
}

test('without the test parameter the page reads the browser\'s own safe area, none on a desktop', async () => {
  const context = await shared.browser.newContext(contextOptions(SHAPES[0]));
  const page = await openGame(context, shared.server.url);
  const inset = await page.evaluate(() => ({ ...Module.safeArea }));
  assert.deepEqual(inset, { top: 0, right: 0, bottom: 0, left: 0 });
  const money = await page.evaluate((p) => window.yolkworks.bounds(p), MONEY_BAR);
  // 28 reference units below the top at 360 / 750 CSS pixels a unit.
  assert.ok(Math.abs(money.top - 28 * 360 / 750) < 1, show(money));
  await context.close();
});

test('a long press opens no menu and selects no text, and a double tap does not zoom the page', async () => {
  const context = await shared.browser.newContext(contextOptions(SHAPES[1]));
  const page = await openGame(context, shared.server.url);
  const pressed = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const menu = (target) => {
      const e = new MouseEvent('contextmenu', { bubbles: true, cancelable: true, clientX: 100, clientY: 100 });
      target.dispatchEvent(e);
      return e.defaultPrevented;
    };
    const style = getComputedStyle(document.body);
    return { canvasMenu: menu(canvas), pageMenu: menu(document.body), userSelect: style.userSelect,
      webkitUserSelect: style.webkitUserSelect, touchAction: getComputedStyle(canvas).touchAction,
      callout: style.webkitTouchCallout };
  });
  assert.equal(pressed.canvasMenu, true, 'a long press on the game opens no menu');
  assert.equal(pressed.pageMenu, true, 'nor anywhere else on the page');
  assert.equal(pressed.userSelect, 'none');
  assert.equal(pressed.touchAction, 'none');
  if (pressed.callout !== undefined) assert.equal(pressed.callout, 'none');
  assert.equal(await page.evaluate(() => String(window.getSelection())), '');

  const centre = { x: 195, y: 560 };
  await page.touchscreen.tap(centre.x, centre.y);
  await page.waitForTimeout(60);
  await page.touchscreen.tap(centre.x, centre.y);
  await page.waitForTimeout(600);
  const zoom = await page.evaluate(() => window.visualViewport.scale);
  assert.equal(zoom, 1, 'the page did not zoom');
  assert.equal(await page.evaluate(() => String(window.getSelection())), '', 'nothing got selected');
  await context.close();
});

test('the game is paused while the page is hidden and goes on when it shows again', async () => {
  const context = await shared.browser.newContext(contextOptions(SHAPES[1]));
  const page = await openGame(context, shared.server.url);
  await hidePage(page);
  const hidden = (await state(page)).frame;
  await page.waitForTimeout(700);
  assert.equal((await state(page)).frame, hidden, 'no frame steps while hidden');
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'visible' });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForFunction((f) => window.yolkworks.state().frame > f + 5, hidden, { timeout: 10000 });
  await context.close();
});
