// The page around the game: sizes the canvas, shows the loading progress, tells the player what cannot work,
// and exposes the test driver as window.yolkworks.
(function () {
  'use strict';
  const REFERENCE_WIDTH = 750;
  const REFERENCE_HEIGHT = 1334;
  const canvas = document.getElementById('canvas');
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

  // The largest portrait rectangle of the game's shape in the viewport, drawn at the device pixel ratio.
  function fitCanvas() {
    const viewport = window.visualViewport;
    const width = viewport ? viewport.width : window.innerWidth;
    const height = viewport ? viewport.height : window.innerHeight;
    const scale = Math.min(width / REFERENCE_WIDTH, height / REFERENCE_HEIGHT);
    const cssWidth = Math.max(1, Math.floor(REFERENCE_WIDTH * scale));
    const cssHeight = Math.max(1, Math.floor(REFERENCE_HEIGHT * scale));
    const ratio = window.devicePixelRatio || 1;
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
    canvas.width = Math.round(cssWidth * ratio);
    canvas.height = Math.round(cssHeight * ratio);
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
      const r = JSON.parse(Module.ccall('yolk_locate', 'string', ['string'], [path]));
      if (!r) return null;
      const box = canvas.getBoundingClientRect();
      const x = (r.x + r.width / 2) * box.width / canvas.width;
      const y = (canvas.height - (r.y + r.height / 2)) * box.height / canvas.height;
      return { x: box.left + x, y: box.top + y };
    },
    frameTimes() {
      mustRun('frameTimes');
      return JSON.parse(Module.ccall('yolk_frames', 'string', [], []));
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
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fitCanvas);
  // Pinch-zoom gestures of Safari and a double tap must not zoom the page.
  document.addEventListener('gesturestart', (e) => e.preventDefault());
  document.addEventListener('dblclick', (e) => e.preventDefault());
  // Ctrl and the wheel (a touchpad's pinch) zoom the page, even over the margins beside the canvas.
  document.addEventListener('wheel', (e) => { if (e.ctrlKey) e.preventDefault(); }, { passive: false });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  let dependencies = 0;
  window.Module = {
    canvas,
    showNotice,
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
  document.body.appendChild(script);
})();
