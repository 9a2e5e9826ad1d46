// The browser records the session from its start: a session played with real clicks, drags and the wheel
// replays in the desktop build, headless, to the same final state; "Report a problem" downloads the same file
// and sends nothing anywhere.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser, machine, openGame, seedSave, state, waitFor, VIEWPORT } from './support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const NATIVE = process.env.YOLK_NATIVE || path.resolve(here, '../../build/default/yolkworks');
const ARM_BUY = 'Factory_1(Clone)/EggCollect/Arms/Arm_2/UnlockUI/Canvas/btnUnlock';
const RATE_LATER = 'Win_RateWindow/Root/BG/btnNo';
const RICH_SAVE = JSON.stringify({ int: { TutorialID: 3 }, float: {}, string: { Gold: '1000000' } });

const shared = useBrowser();

async function click(page, nodePath) {
  const at = await page.evaluate((p) => window.yolkworks.locate(p), nodePath);
  assert.ok(at, `${nodePath} is not on the screen`);
  await page.mouse.click(at.x, at.y);
}

// Plays `file` in the desktop build, headless; its exit code and what it printed.
function replayNatively(text) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'yolkworks-web-replay-'));
  const file = path.join(folder, 'session.replay');
  fs.writeFileSync(file, text);
  const run = spawnSync(NATIVE, ['--replay', file, '--headless'], { encoding: 'utf8', timeout: 120000 });
  fs.rmSync(folder, { recursive: true, force: true });
  return { status: run.status, output: `${run.stdout}${run.stderr}` };
}

test('a session played with real clicks replays natively to the same final state', async (t) => {
  if (!fs.existsSync(NATIVE)) {
    t.skip(`no desktop build at ${NATIVE} (make build, or set YOLK_NATIVE)`);
    return;
  }
  const context = await shared.browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: 1 });
  await seedSave(context, shared.server.url, RICH_SAVE);
  const page = await openGame(context, shared.server.url + '?seed=5');
  await page.waitForTimeout(500);
  await click(page, ARM_BUY);
  await waitFor(page, (s) => s.windows.includes('RateWindow'), 'the rating prompt opens');
  await click(page, RATE_LATER);
  await waitFor(page, (s) => !s.windows.includes('RateWindow'), 'the prompt closes');
  await page.mouse.move(400, 700);
  await page.mouse.down();
  await page.mouse.move(250, 520, { steps: 12 });
  await page.mouse.up();
  await page.mouse.wheel(0, 300);
  await page.waitForTimeout(700);
  const played = await state(page);
  assert.equal(machine(played, 'CollectArm', 2).unlocked, true, 'the click bought the arm');

  const text = await page.evaluate(() => window.yolkworks.replay());
  const lines = text.split('\n');
  assert.ok(lines.includes('replay 1') && lines.includes('seed 5'), lines.slice(0, 12).join('\n'));
  assert.ok(lines.some((l) => /^build .* web$/.test(l)), 'the browser build names itself');
  assert.ok(lines.some((l) => /^frames 1 0\.\d+$/.test(l)), 'the animation frames keep their own steps');
  assert.ok(lines.some((l) => l.startsWith('mouse down 0 ')), 'the real presses are in it');
  assert.ok(lines.some((l) => l.startsWith('mouse wheel ')), 'and the wheel');
  const run = replayNatively(text);
  assert.equal(run.status, 0, run.output);
  assert.match(run.output, /the final state matches the recording/);
  await context.close();
});

test('"Report a problem" downloads the replay and sends nothing', async () => {
  const context = await shared.browser.newContext({ viewport: VIEWPORT, acceptDownloads: true });
  const page = await openGame(context, shared.server.url);
  const requests = [];
  page.on('request', (r) => requests.push(r.url()));
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    page.evaluate(() => window.yolkworks.reportProblem()),
  ]);
  assert.match(download.suggestedFilename(), /^yolkworks-\d{8}-\d{6}\.replay$/);
  const file = await download.path();
  const text = fs.readFileSync(file, 'utf8');
  assert.ok(text.split('\n').includes('replay 1'), text.slice(0, 200));
  assert.match(text, /\ndigest [0-9a-f]{16}\nstate \{/);
  assert.deepEqual(requests.filter((u) => !u.startsWith('blob:')), [], 'nothing leaves the page');
  await context.close();
});
