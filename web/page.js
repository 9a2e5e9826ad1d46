// The page around the game: sizes the canvas, shows the loading progress, tells the player what cannot work,
// and exposes the test driver as window.yolkworks.
(function () {
  'use strict';
  const canvas = document.getElementById('canvas');
  const stage = document.getElementById('stage');
  const safeAreaProbe = document.getElementById('safe-area');
  const loading = document.getElementById('loading');
  const fill = loading.querySelector('.fill');
  const statusLine = loading.querySelector('.status');
  const notice = document.getElementById('notice');

  function fail(text) {
    loading.hidden = false;
    loading.classList.add('failed');
    statusLine.textContent = text;
  }

  function showNotice(text) {
    notice.textContent = text;
    notice.hidden = !text;
  }

  function setProgress(share) {
    const percent = Math.max(0, Math.min(100, Math.round(share * 100)));
    fill.style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
  }

  // Tests try a notched phone's safe area on any browser with ?safe-area=TOP,RIGHT,BOTTOM,LEFT (CSS pixels);
  // a player's page reads the browser's own env(safe-area-inset-*), through the hidden probe element.
  const testSafeArea = (() => {
    const text = new URLSearchParams(location.search).get('safe-area');
    const sides = text ? text.split(',').map(Number) : [];
    return sides.length === 4 && sides.every((v) => Number.isFinite(v) && v >= 0) ? sides : null;
  })();

  function readSafeArea() {
    if (testSafeArea) {
      const [top, right, bottom, left] = testSafeArea;
      return { top, right, bottom, left };
    }
    const style = getComputedStyle(safeAreaProbe);
    const px = (v) => parseFloat(v) || 0;
    return { top: px(style.paddingTop), right: px(style.paddingRight), bottom: px(style.paddingBottom),
      left: px(style.paddingLeft) };
  }

  let safeArea = { top: 0, right: 0, bottom: 0, left: 0 };

  // The canvas covers the whole viewport (the stage), drawn at the device pixel ratio; the game lays itself
  // out for that shape and keeps its bars inside the safe area, which it reads from Module.safeArea.
  function fitCanvas() {
    const box = stage.getBoundingClientRect();
    const cssWidth = Math.max(1, box.width);
    const cssHeight = Math.max(1, box.height);
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.max(1, Math.round(cssWidth * ratio));
    canvas.height = Math.max(1, Math.round(cssHeight * ratio));
    safeArea = readSafeArea();
    if (window.Module) window.Module.safeArea = safeArea;
  }

  function hasWebGl2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      return false;
    }
  }

  let resolveReady, rejectReady;
  const ready = new Promise((resolve, reject) => { resolveReady = resolve; rejectReady = reject; });
  ready.catch(() => {});

  // The test driver: the same state JSON as the desktop's --state, and the same script lines as --script.
  // Until the game runs, state() is null and the other calls throw.
  let running = false;
  function mustRun(what) {
    if (!running) throw new Error(`yolkworks.${what}: the game is not running yet`);
  }
  window.yolkworks = {
    ready,
    state() {
      return running ? JSON.parse(Module.ccall('yolk_state', 'string', [], [])) : null;
    },
    run(lines) {
      mustRun('run');
      const text = Array.isArray(lines) ? lines.join('\n') : String(lines);
      const error = Module.ccall('yolk_run', 'string', ['string'], [text]);
      if (error) throw new Error('yolkworks.run: ' + error);
    },
    // The centre of the UI node at `path` in the page's CSS pixels (for a real mouse or touch), or null.
    locate(path) {
      mustRun('locate');
      const b = this.bounds(path);
      return b && { x: b.left + b.width / 2, y: b.top + b.height / 2 };
    },
    // The page rectangle (CSS pixels, top down: left, top, right, bottom, width, height) that the UI node at
    // `path` covers on screen, or null.
    bounds(path) {
      mustRun('bounds');
      const r = JSON.parse(Module.ccall('yolk_locate', 'string', ['string'], [path]));
      if (!r) return null;
      const box = canvas.getBoundingClientRect();
      const sx = box.width / canvas.width;
      const sy = box.height / canvas.height;
      const left = box.left + r.x * sx;
      const top = box.top + (canvas.height - (r.y + r.height)) * sy;
      return { left, top, right: left + r.width * sx, bottom: top + r.height * sy, width: r.width * sx,
        height: r.height * sy };
    },
    frameTimes() {
      mustRun('frameTimes');
      return JSON.parse(Module.ccall('yolk_frames', 'string', [], []));
    },
    // The session's recording as a replay file's text (at least its last half hour of play), to replay with
    // `yolkworks --replay FILE`; it stays on this device unless the player hands it over.
    replay() {
      mustRun('replay');
      return Module.ccall('yolk_replay', 'string', [], []);
    },
    // What "Report a problem" does: the replay downloads as a file for the player to attach to a report.
    reportProblem() {
      mustRun('reportProblem');
      Module.ccall('yolk_report_problem', null, [], []);
    },
    // What the page plays: the audio context's state ('suspended', 'running', ...), its rate, the buffers the
    // game has mixed, the loudest sample of the last one (peak) and of all (loudest); null until the first
    // touch, click or key press.
    audio() {
      const a = Module.yolkAudio;
      if (!a || !a.context) return null;
      return { state: a.context.state, sampleRate: a.context.sampleRate, callbacks: a.callbacks, peak: a.peak,
        loudest: a.loudest };
    },
  };

  if (!hasWebGl2()) {
    fail('Yolkworks needs WebGL 2, which this browser does not offer (or has switched off). ' +
         'Try a current Chrome, Firefox, Safari or Edge, with hardware acceleration on.');
    rejectReady(new Error('no WebGL 2'));
    return;
  }

  fitCanvas();
  window.addEventListener('resize', fitCanvas);
  window.addEventListener('orientationchange', fitCanvas);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fitCanvas);
  // Pinch-zoom gestures of Safari and a double tap must not zoom the page.
  document.addEventListener('gesturestart', (e) => e.preventDefault());
  document.addEventListener('dblclick', (e) => e.preventDefault());
  // Ctrl and the wheel (a touchpad's pinch) zoom the page.
  document.addEventListener('wheel', (e) => { if (e.ctrlKey) e.preventDefault(); }, { passive: false });
  // A long press anywhere opens no menu (the canvas, the loading screen, a notice).
  document.addEventListener('contextmenu', (e) => e.preventDefault());

  let dependencies = 0;
  window.Module = {
    canvas,
    showNotice,
    // The safe area in CSS pixels, kept up to date by fitCanvas; the game reads it every frame.
    safeArea,
    print: (text) => console.log(text),
    // The game logs to standard error, warnings and errors included; the page's console shows them all.
    printErr: (text) => console.log(text),
    // emscripten reports the data download as "Downloading data... (done/total)".
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m && Number(m[2]) > 0) setProgress(0.9 * Number(m[1]) / Number(m[2]));
      if (text) statusLine.textContent = text.replace(/\s*\(.*\)\s*$/, '').replace('...', '…');
    },
    monitorRunDependencies(left) {
      dependencies = Math.max(dependencies, left);
      if (left === 0) {
        setProgress(0.95);
        statusLine.textContent = 'Starting…';
      }
    },
    onGameReady(ok) {
      if (!ok) {
        fail('Yolkworks could not start: this browser gave no WebGL 2 drawing context, or the game data is damaged.');
        rejectReady(new Error('the game did not start'));
        return;
      }
      setProgress(1);
      loading.hidden = true;
      running = true;
      resolveReady();
    },
    onAbort(what) {
      fail('Yolkworks stopped with an error: ' + what);
      rejectReady(new Error(String(what)));
    },
  };

  const script = document.createElement('script');
  script.src = 'yolkworks.js';
  script.onerror = () => fail('The game could not be downloaded. Check the connection and reload.');
  // offline.js may first start a newer build that its service worker has downloaded (the page then reloads).
  const offline = window.yolkworksOffline;
  (offline ? offline.beforeStart(ready) : Promise.resolve()).then(() => document.body.appendChild(script));
})();
