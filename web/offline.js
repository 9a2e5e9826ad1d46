// The game as an installed app: registers the service worker (sw.js) that keeps the build for offline play,
// tells the player when a new build has been downloaded, and starts that build at the next start of the game.
// page.js calls yolkworksOffline.beforeStart(gameReady) and loads the game when the promise it returns settles.
(function () {
  'use strict';
  const NOTICE_SECONDS = 8;
  const UPDATE_CHECK_MS = 60 * 60 * 1000;   // a game kept open for days still hears of new builds
  const TAKE_OVER_WAIT_MS = 3000;

  function showUpdateNotice(text) {
    const notice = document.getElementById('update-notice');
    if (!notice) return;
    notice.textContent = text;
    notice.hidden = false;
    setTimeout(() => { notice.hidden = true; }, NOTICE_SECONDS * 1000);
  }

  const READY_TEXT = 'A new version of Yolkworks has been downloaded: it starts the next time you open the game.';

  function noticeWhenInstalled(incoming) {
    incoming.addEventListener('statechange', () => {
      if (incoming.state === 'installed') showUpdateNotice(READY_TEXT);
    });
  }

  // A build installed while a page of the old one is open waits; it is ours from the next start on. The
  // browser's own check at the page's start may have found it before this page listened.
  function watchForUpdates(registration) {
    const isUpdate = () => !!navigator.serviceWorker.controller;   // the first install is no update
    if (isUpdate() && registration.waiting) showUpdateNotice(READY_TEXT);
    else if (isUpdate() && registration.installing) noticeWhenInstalled(registration.installing);
    registration.addEventListener('updatefound', () => {
      if (isUpdate() && registration.installing) noticeWhenInstalled(registration.installing);
    });
    let lastCheck = Date.now();
    document.addEventListener('visibilitychange', () => {
      if (document.hidden || Date.now() - lastCheck < UPDATE_CHECK_MS) return;
      lastCheck = Date.now();
      registration.update().catch(() => {});   // offline: the next check tries again
    });
  }

  // The waiting build takes over and the page loads again from it; if it cannot (another tab plays the old
  // build) or does not answer in time, this start plays the old build.
  function startWaitingBuild(waiting) {
    return new Promise((resolve) => {
      navigator.serviceWorker.addEventListener('controllerchange', () => location.reload());
      setTimeout(resolve, TAKE_OVER_WAIT_MS);
      waiting.postMessage('take-over');
    });
  }

  async function beforeStart(gameReady) {
    // No worker on an insecure origin (a LAN address over plain http) or in an old browser: the game just
    // plays online.
    if (!('serviceWorker' in navigator)) return;
    try {
      const registration = await navigator.serviceWorker.getRegistration();
      if (registration && registration.waiting && navigator.serviceWorker.controller)
        await startWaitingBuild(registration.waiting);
    } catch (e) {
      console.log('The offline copy of the game could not be checked: ' + e.message);
    }
    // Registering after the game runs lets the worker's first install take the files from the HTTP cache
    // that the start has just filled, instead of downloading the build twice.
    gameReady.then(async () => {
      try {
        watchForUpdates(await navigator.serviceWorker.register('sw.js'));
      } catch (e) {
        console.log('The game cannot be kept for offline play in this browser: ' + e.message);
      }
    }, () => {});
  }

  window.yolkworksOffline = { beforeStart };
})();
