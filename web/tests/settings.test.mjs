// The settings window in a real browser: an exported save is a download (and on the clipboard); importing it
// from a file in another browser profile, after the confirm step, reloads the page with that progress; a
// pasted text that is no save changes nothing and says why; "Report a problem" downloads the recorder's text
// when the page has one.
import fs from 'node:fs';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser, openGame, state, seedSave, waitReady, VIEWPORT } from './support.mjs';

const MID_SAVE = fs.readFileSync(new URL('../../bench/fixtures/mid/prefs.json', import.meta.url), 'utf8');
const TIP = 'Win_TolvMsgTipWindow/Root/imgBG/txtTitle';
const QUESTION = 'Win_SettingsWindow/Root/Confirm/txtQuestion';

const shared = useBrowser();

async function newGame(save) {
  const context = await shared.browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: 1, acceptDownloads: true });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: shared.server.url });
  if (save) await seedSave(context, shared.server.url, save);
  const log = [];
  const page = await openGame(context, shared.server.url, log);
  return { context, page, log };
}

async function click(page, path) {
  const at = await page.evaluate((p) => window.yolkworks.locate(p), path);
  assert.ok(at, `${path} is not on the screen`);
  await page.mouse.click(at.x, at.y);
}

async function waitText(page, path, pattern) {
  await page.waitForFunction(([p, source]) => new RegExp(source).test(window.yolkworks.state().texts[p] || ''),
    [path, pattern.source], { timeout: 10000, polling: 50 });
  return (await state(page)).texts[path];
}

async function openSettings(page) {
  await click(page, 'Win_MainWindow/Root/btnSettings');
  await page.waitForFunction(() => window.yolkworks.state().windows.includes('SettingsWindow'), null, { timeout: 5000 });
  await page.waitForTimeout(400);   // the window scales in
}

async function downloadedText(download) {
  const chunks = [];
  for await (const chunk of await download.createReadStream()) chunks.push(chunk);
  return Buffer.concat(chunks).toString('utf8');
}

test('an exported save imported from its file in a fresh browser reloads the page with its progress', async () => {
  const first = await newGame(MID_SAVE);
  await openSettings(first.page);
  const downloading = first.page.waitForEvent('download');
  await click(first.page, 'Win_SettingsWindow/Root/BG/btnExport');
  const download = await downloading;
  assert.match(download.suggestedFilename(), /^yolkworks-save-\d{8}-\d{6}\.json$/);
  const exported = await downloadedText(download);
  assert.equal(JSON.parse(exported).string.Gold, '25000');
  assert.match(await waitText(first.page, TIP, /downloaded as/), /copied to the clipboard/);
  assert.equal(await first.page.evaluate(() => navigator.clipboard.readText()), exported);
  await first.context.close();

  const second = await newGame(null);
  assert.equal((await state(second.page)).gold, 0);
  await openSettings(second.page);
  const choosing = second.page.waitForEvent('filechooser');
  await click(second.page, 'Win_SettingsWindow/Root/BG/btnImportFile');
  await (await choosing).setFiles({ name: download.suggestedFilename(), mimeType: 'application/json',
    buffer: Buffer.from(exported) });
  assert.match(await waitText(second.page, QUESTION, /Replace/), /Gold 25K/);
  assert.equal((await state(second.page)).gold, 0, 'nothing changes before the yes');
  const reloaded = second.page.waitForEvent('load', { timeout: 20000 });
  await click(second.page, 'Win_SettingsWindow/Root/Confirm/btnYes');
  await reloaded;
  await waitReady(second.page, second.log);
  const s = await state(second.page);
  assert.equal(s.gold, 25000, 'the page plays the imported progress');
  assert.equal(s.factories[0].machines.find((m) => m.type === 'EggProcessing' && m.id === 1).unlocked, true);
  await second.context.close();
});

test('a pasted text that is no save imports nothing and says why', async () => {
  const { context, page } = await newGame(MID_SAVE);
  await page.evaluate(() => navigator.clipboard.writeText('{"name": "a shopping list", "items": ["eggs"]}'));
  await openSettings(page);
  await click(page, 'Win_SettingsWindow/Root/BG/btnPaste');
  assert.match(await waitText(page, TIP, /save/), /no Yolkworks save/);
  const s = await state(page);
  assert.equal(s.texts[QUESTION], undefined, 'no confirm step');
  assert.equal(s.gold, 25000);
  await context.close();
});

test('"Report a problem" downloads the session\'s recording and says so', async () => {
  const { context, page } = await newGame(MID_SAVE);
  await openSettings(page);
  const downloading = page.waitForEvent('download');
  await click(page, 'Win_SettingsWindow/Root/BG/btnReport');
  const download = await downloading;
  assert.match(download.suggestedFilename(), /^yolkworks-\d{8}-\d{6}\.replay$/);
  const text = await downloadedText(download);
  assert.match(text, /^replay 1$/m);
  assert.match(text, /^digest [0-9a-f]{16}$/m);
  assert.match(await waitText(page, TIP, /report/i), /downloaded/);
  await context.close();
});
