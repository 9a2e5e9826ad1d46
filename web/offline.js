// The game as an installed app: registers the service worker (sw.js) that keeps the build for offline play,
// tells the player when a new build has been downloaded, and starts that build at the next start of the game.
// page.js calls yolkworksOffline.beforeStart(gameReady) and loads the game when the promise it returns settles.
(function () {
  'use strict';
  const NOTICE_SECONDS = 8;
  const UPDATE_CHECK_MS = 60 * 60 * 1000;   // a game kept open for days still hears of new builds
  const TAKE_OVER_WAIT_MS = 3000;
  const TAKE_OVER_ASK_MS = 250;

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

  // A waiting build takes over when this is the only page of the game, and the page loads again from it.
  // The page asks more than once: the document a reload replaced may still count as a page for a moment.
  // Whenever the worker changes before the game runs, the page loads again (the game's files load before it
  // runs, so nothing of two builds mixes); once the game runs it keeps what it loaded, and the next start is
  // the new build's. Without a take-over in time, this start plays the old build.
  function startWaitingBuild(waiting, gameReady) {
    const reload = () => location.reload();
    navigator.serviceWorker.addEventListener('controllerchange', reload);
    gameReady.finally(() => navigator.serviceWorker.removeEventListener('controllerchange', reload)).catch(() => {});
    return new Promise((resolve) => {
      let answer = null;
      const hear = (event) => {
        if (event.data && 'tookOver' in event.data) answer = event.data;
        if (answer && answer.tookOver) clearInterval(ask);
      };
      navigator.serviceWorker.addEventListener('message', hear);
      const ask = setInterval(() => waiting.postMessage('take-over'), TAKE_OVER_ASK_MS);
      waiting.postMessage('take-over');
      setTimeout(() => {
        clearInterval(ask);
        navigator.serviceWorker.removeEventListener('message', hear);
        if (answer && !answer.tookOver)
          console.log(`The new version of the game waits: ${answer.windows.length} pages of it are open.`);
        else
          console.log('The new version of the game did not take over in time; it starts next time.');
        resolve();
      }, TAKE_OVER_WAIT_MS);
    });
  }

  async function beforeStart(gameReady) {
    // No worker on an insecure origin (a LAN address over plain http) or in an old browser: the game just
    // plays online.
    if (!('serviceWorker' in navigator)) return;
    try {
      const registration = await navigator.serviceWorker.getRegistration();
      if (registration && registration.waiting && navigator.serviceWorker.controller)
        await startWaitingBuild(registration.waiting, gameReady);
    } catch (e) {
      console.log('The offline copy of the game could not be checked: ' + e.message);
    }
    // Registering after the game runs lets the worker's first install take the files from the HTTP cache
    // that the start has just filled, instead of downloading the build twice. Then this start asks for a new
    // build itself: the browser's own check after a navigation comes seconds later, or not at all.
    gameReady.then(async () => {
      try {
        const registration = await navigator.serviceWorker.register('sw.js');
        watchForUpdates(registration);
        if (navigator.serviceWorker.controller) await registration.update();
      } catch (e) {
        console.log('The game cannot be kept for offline play in this browser: ' + e.message);
      }
    }, () => {});
  }

  window.yolkworksOffline = { beforeStart };
})();
