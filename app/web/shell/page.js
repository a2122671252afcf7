// The page around the game: it sizes the canvas to the screen, fetches the game's packages, sends the
// pointer (mouse, touch or pen) to the game, pauses it while the page is hidden, passes its vibrations
// to the device, installs the service worker that keeps the page offline, and offers the browser test
// a few read-outs.
'use strict';
(function () {
  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');
  var started = false, lastError = '';
  // Sharper than one pixel per CSS pixel, but not a phone's full 3x: the game stays light to draw.
  var MAX_PIXEL_RATIO = 2;
  var pixelRatio = Math.min(window.devicePixelRatio || 1, MAX_PIXEL_RATIO);

  // The page's own texts in the browser's language (the game picks its own the same way); the table
  // comes from the catalogues (page-texts.js), English where it has no entry.
  var SHIPPED = ['en'].concat(Object.keys(window.PINFALL_PAGE_TEXTS || {}));
  function pageLanguage() {
    var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
    for (var i = 0; i < list.length; i++) {
      var parts = String(list[i]).toLowerCase().split(/[-_.@]/), lang = parts[0];
      if (lang === 'pt') return 'pt_BR';
      if (lang === 'zh') {
        // The first of script or region decides: Simplified (hans, cn, sg) or Traditional (no catalogue).
        var simplified = true;
        for (var k = parts.length - 1; k >= 1; k--) {
          if (['hans', 'cn', 'sg'].indexOf(parts[k]) >= 0) simplified = true;
          if (['hant', 'tw', 'hk', 'mo'].indexOf(parts[k]) >= 0) simplified = false;
        }
        if (simplified) return 'zh_CN';
        continue;
      }
      if (SHIPPED.indexOf(lang) >= 0) return lang;
    }
    return 'en';
  }
  var language = pageLanguage();
  function t(text) {
    var table = (window.PINFALL_PAGE_TEXTS || {})[language];
    return (table && table[text]) || text;
  }
  document.documentElement.lang = language.replace('_', '-');

  function show(text) {
    status.textContent = text;
    status.classList.toggle('hidden', !text);
  }
  show(t('Loading…'));

  // The page's address gives the game's window flags: ?level=3&consent=accept&verbose is
  // "--level 3 --consent accept --verbose".
  function argumentsFromAddress() {
    var args = [];
    new URLSearchParams(location.search).forEach(function (value, key) {
      args.push('--' + key);
      if (value !== '') args.push(value);
    });
    return args;
  }

  function canvasSize() {
    var r = canvas.getBoundingClientRect();
    return [Math.max(1, Math.round(r.width * pixelRatio)), Math.max(1, Math.round(r.height * pixelRatio))];
  }

  function fit() {
    var size = canvasSize();
    if (started) Module._pinfall_resize(size[0], size[1]);
    else { canvas.width = size[0]; canvas.height = size[1]; }
  }

  // Client coordinates to canvas pixels, origin top-left.
  function toCanvas(e) {
    var r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) * canvas.width / r.width, (e.clientY - r.top) * canvas.height / r.height];
  }

  function pointer(phase) {
    return function (e) {
      if (!started || !e.isPrimary) return;
      if (phase === 0) canvas.setPointerCapture(e.pointerId);
      if (phase !== 1) startSound();
      var p = toCanvas(e);
      Module._pinfall_pointer(phase, p[0], p[1]);
      e.preventDefault();
    };
  }

  // Browsers let a page make sound only after a tap: a mouse press counts, a finger only once lifted.
  function startSound() {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
  }

  canvas.addEventListener('pointerdown', pointer(0));
  canvas.addEventListener('pointermove', pointer(1));
  canvas.addEventListener('pointerup', pointer(2));
  canvas.addEventListener('pointercancel', pointer(2));
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  window.addEventListener('resize', function () {
    pixelRatio = Math.min(pixelRatio, window.devicePixelRatio || 1);
    fit();
  });
  // The safe area can change without a resize of the window (a rotation, a bar that slides in).
  if (window.ResizeObserver) new ResizeObserver(function () { fit(); }).observe(canvas);

  // Where most frames of a second and a half come late (no fast graphics chip, a browser drawing in
  // software), the canvas steps down towards one pixel per CSS pixel: smooth play first, then sharpness.
  // Single slow frames (loading a level, a hidden page) do not count.
  var frames = 0, late = 0, watched = 0, previous = 0;
  function watchFrames(now) {
    var interval = now - previous;
    previous = now;
    if (started && document.visibilityState === 'visible' && interval < 250) {
      frames++;
      watched += interval;
      if (interval > 1000 / 45) late++;
      if (watched >= 1500) {
        if (late > frames * 2 / 3 && pixelRatio > 1) {
          pixelRatio = Math.max(1, pixelRatio - 0.5);
          fit();
          console.log('pinfall: frames come late; drawing at ' + pixelRatio + ' pixels per CSS pixel');
        }
        frames = late = watched = 0;
      }
    }
    requestAnimationFrame(watchFrames);
  }
  requestAnimationFrame(watchFrames);
  // Hidden, the game holds (the app-pause notification of the desktop) and the browser's sound output
  // stops as well, so nothing is heard and no battery is spent; it resumes only if a tap had started it.
  var soundWasRunning = false;
  function setHidden(hidden) {
    if (!started) return;
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (hidden) {
      soundWasRunning = soundWasRunning || (audio && audio.state === 'running');
      if (audio && audio.state === 'running') audio.suspend();
    } else if (audio && soundWasRunning) {
      soundWasRunning = false;
      audio.resume();
    }
    Module._pinfall_hidden(hidden ? 1 : 0);
  }
  document.addEventListener('visibilitychange', function () { setHidden(document.visibilityState === 'hidden'); });
  window.addEventListener('pagehide', function () { setHidden(true); });
  window.addEventListener('pageshow', function (e) { if (e.persisted) setHidden(document.visibilityState === 'hidden'); });

  // The game's vibrations, where the device has a vibrator and the browser lets the page use it.
  var vibrations = 0;
  function vibrate(milliseconds) {
    if (!navigator.vibrate) return;
    try {
      if (navigator.vibrate(milliseconds)) vibrations++;
    } catch (e) { /* a browser that refuses it (no tap yet) only says false */ }
  }

  // Once the game runs, the page is kept for offline play (sw.js); a failure costs only that.
  var worker = '';
  function keepOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) { worker = 'unsupported'; return; }
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).then(function () {
      worker = 'registered';
    }, function (error) {
      worker = 'failed: ' + error;
      console.warn('pinfall: the page cannot be kept for offline play (' + error + ')');
    });
  }
  fit();

  // The game package (the board's art and sounds, all the boot does without) is fetched as soon as the
  // code is ready, while the loading screen runs; once the game has started it is mounted (the
  // packager's loader finds its bytes here) and the game scene loads. A package that cannot come stops
  // the page with a message: the loading screen would wait for it for ever.
  var game = 'none', gameBytes = null, gameLoader = null;
  function fetchGame() {
    if (game !== 'none') return;
    game = 'fetching';
    function failed(why) {
      if (game === 'failed') return;
      game = 'failed';
      console.error('pinfall: the game package cannot be fetched (' + why + ')');
      show(t('Pinfall cannot start: {}').replace('{}', t('see the console')));
    }
    var xhr = new XMLHttpRequest();
    xhr.open('GET', 'pinfall-game.data');
    xhr.responseType = 'arraybuffer';
    xhr.onload = function () {
      if (xhr.status !== 200 || !xhr.response) return failed('HTTP ' + xhr.status);
      gameBytes = xhr.response;
      mountGame();
    };
    xhr.onerror = function () { failed('no answer'); };
    xhr.send();
    fetch('pinfall-game.js').then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.text();
    }).then(function (text) { gameLoader = text; mountGame(); }, failed);
  }
  function mountGame() {
    if (!started || game !== 'fetching' || !gameBytes || gameLoader === null) return;
    game = 'mounting';
    (0, eval)(gameLoader);  // global code, as a script of its own would be
  }

  // What level 1 does without (the music) is fetched once the game package is in, so it never takes
  // bandwidth from it; the game picks it up when it has landed (its loader holds a run dependency meanwhile).
  var later = 'none';
  function fetchLater() {
    later = 'fetching';
    var script = document.createElement('script');
    script.src = 'pinfall-later.js';
    script.onerror = function () {
      later = 'failed';
      console.warn('pinfall: the music cannot be fetched; playing without it');
    };
    document.body.appendChild(script);
  }

  window.Module = {
    canvas: canvas,
    arguments: argumentsFromAddress(),
    print: function (text) { console.log(text); },
    printErr: function (text) {
      if (/^pinfall: /.test(text)) lastError = text.replace(/^pinfall: /, '');
      console.error(text);
    },
    preRun: [fetchGame],
    getPreloadedPackage: function (name) {
      if (name !== 'pinfall-game.data' || !gameBytes) return null;
      var bytes = gameBytes;
      gameBytes = null;
      return bytes;
    },
    monitorRunDependencies: function (left) {
      if (left !== 0) return;
      if (game === 'mounting') {
        game = 'arrived';
        performance.mark('pinfall-game-mounted');
        Module._pinfall_assets_arrived(1);
        fetchLater();
      } else if (later === 'fetching') {
        later = 'arrived';
        Module._pinfall_assets_arrived(0);
      }
    },
    setStatus: function (text) {
      if (!started && text) show(t('Loading…'));
    },
    // The game calls these when it starts and when it cannot.
    pinfallStarted: function () {
      performance.mark('pinfall-started');
      started = true;
      show('');
      fit();
      if (document.visibilityState === 'hidden') setHidden(true);
      keepOffline();
      mountGame();
    },
    pinfallVibrate: vibrate,
    pinfallFailed: function () { show(t('Pinfall cannot start: {}').replace('{}', lastError || t('see the console'))); },
    onAbort: function (what) { show(t('Pinfall stopped: {}').replace('{}', what)); }
  };

  // Canvas pixels (a JSON point from the game, origin top-left) to client coordinates.
  function toClient(text) {
    if (!text) return null;
    var p = JSON.parse(text), r = canvas.getBoundingClientRect();
    return { x: r.left + p.x * r.width / canvas.width, y: r.top + p.y * r.height / canvas.height };
  }

  // Read-outs for the browser test and for anyone curious in the console.
  window.Pinfall = {
    started: function () { return started; },
    state: function () {
      if (!started) return null;
      var text = Module.UTF8ToString(Module._pinfall_state());
      return text ? JSON.parse(text) : null;
    },
    // Where the game's own bot would tap now, in client coordinates; null to wait.
    botTap: function () {
      return started ? toClient(Module.UTF8ToString(Module._pinfall_bot_tap())) : null;
    },
    // The centre of the button of that name on the screen, in client coordinates; null when none shows.
    button: function (name) {
      if (!started) return null;
      var text = Module.ccall('pinfall_button_point', 'number', ['string'], [name]);
      return toClient(Module.UTF8ToString(text));
    },
    clearTimes: function () { if (started) Module._pinfall_clear_times(); },
    // The game's own layout as the last frame drew it: screw diameters, touch targets and text sizes
    // in canvas pixels (docs/phone-layout.md); divide by pixelRatio() for CSS pixels.
    layout: function () {
      if (!started) return null;
      var text = Module.UTF8ToString(Module._pinfall_layout());
      return text ? JSON.parse(text) : null;
    },
    pixelRatio: function () { return pixelRatio; },
    // The browser's sound output: "running" once a tap has started it, "suspended" before, "" without.
    audioState: function () {
      var audio = Module.SDL2 && Module.SDL2.audioContext;
      return audio ? audio.state : '';
    },
    syncs: function () { return Module.pinfallSyncs || 0; },
    vibrations: function () { return vibrations; },
    // The service worker: '' before the game starts, then 'registered', 'unsupported' or 'failed: ...'.
    worker: function () { return worker; },
    // The game package: 'none', 'fetching', 'mounting', 'arrived' or 'failed'.
    game: function () { return game; },
    // The music fetched after the game package: 'none', 'fetching', 'arrived' or 'failed'.
    later: function () { return later; },
    syncing: function () { return !!(Module.pinfallSyncing && Module.pinfallSyncing()); }
  };
})();
