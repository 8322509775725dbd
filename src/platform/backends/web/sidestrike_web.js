// The page's side of the web back end: the canvas, pointer and key events, Web Audio, the stored
// save folder, fetch and text shaping. The C++ side (web_page.h) calls these; they call back into
// the game through the functions it exports (sidestrike_web_*).
mergeInto(LibraryManager.library, {
  $SidestrikePage__deps: ['$FS'],
  $SidestrikePage: {
    canvas: null,
    context: null,
    image: null,
    textCanvas: null,
    audio: null,
    syncing: false,
    syncAgain: false,
    measures: 0,  // "frame work" measures since they were last cleared
    // Canvas pixels for a CSS size: the device's pixels, but never more than a 1080p frame, which
    // is what the rasteriser is measured at.
    fit: function () {
      var c = SidestrikePage.canvas;
      var cssW = Math.max(1, c.clientWidth), cssH = Math.max(1, c.clientHeight);
      var ratio = window.devicePixelRatio || 1;
      var k = Math.min(ratio, 1920 / cssW, 1080 / cssH, Math.max(ratio, 1));
      k = Math.max(k, Math.min(1, 480 / cssW));
      var w = Math.max(1, Math.round(cssW * k)), h = Math.max(1, Math.round(cssH * k));
      if (c.width !== w || c.height !== h) {
        c.width = w;
        c.height = h;
        SidestrikePage.image = null;
      }
    },
    // A pointer event's position in canvas pixels, origin top left.
    at: function (e) {
      var c = SidestrikePage.canvas, r = c.getBoundingClientRect();
      return [(e.clientX - r.left) * c.width / Math.max(1, r.width),
              (e.clientY - r.top) * c.height / Math.max(1, r.height)];
    },
    // The numbers the game reads for keys and pointer events: the same table as web_codes.h's
    // WebKey and WebPointer; change both together.
    WebKey: { None: 0, LeftArrow: 1, RightArrow: 2, UpArrow: 3, DownArrow: 4, Escape: 5, Space: 6, Enter: 7,
              Digit1: 8, Digit2: 9, Digit3: 10, LetterA: 11 },
    WebPointer: { Down: 0, Move: 1, Up: 2, Cancel: 3 },
    keyCode: function (e) {
      var K = SidestrikePage.WebKey;
      switch (e.key) {
        case 'ArrowLeft': return K.LeftArrow;
        case 'ArrowRight': return K.RightArrow;
        case 'ArrowUp': return K.UpArrow;
        case 'ArrowDown': return K.DownArrow;
        case 'Escape': case 'GoBack': case 'BrowserBack': return K.Escape;
        case ' ': return K.Space;
        case 'Enter': return K.Enter;
        case '1': return K.Digit1;
        case '2': return K.Digit2;
        case '3': return K.Digit3;
        default:
          // A letter, either case: the keys a player may put a strike on (LetterA to LetterA + 25).
          // With Ctrl, Alt or Meta it is the browser's shortcut, not ours.
          if (e.key.length === 1 && !e.ctrlKey && !e.altKey && !e.metaKey) {
            var letter = e.key.toLowerCase().charCodeAt(0) - 97;
            if (letter >= 0 && letter < 26) return K.LetterA + letter;
          }
          return K.None;
      }
    },
    unlockAudio: function () {
      var a = SidestrikePage.audio;
      if (a && a.state !== 'running') a.resume().catch(function () {});
    },
    synced: [],  // callbacks for when every write so far has reached the browser's storage
    flush: function (done) {
      var P = SidestrikePage;
      if (done) P.synced.push(done);
      if (P.syncing) {
        P.syncAgain = true;  // one more pass once this one ends covers every write until then
        return;
      }
      P.syncing = true;
      FS.syncfs(false, function (err) {
        P.syncing = false;
        if (err) console.error("warning: the save could not be written to the browser's storage: " + err);
        if (P.syncAgain) {
          P.syncAgain = false;
          P.flush();
          return;
        }
        var waiting = P.synced;
        P.synced = [];
        waiting.forEach(function (f) { f(!err); });
      });
    },
    // The store file's text, as "export save" hands it out.
    exportSave: function () {
      var ptr = _sidestrike_web_store_export();
      if (!ptr) return '';
      var text = UTF8ToString(ptr);
      _free(ptr);
      return text;
    },
    downloadSave: function () {
      SidestrikePage.download(SidestrikePage.exportSave(), 'application/json', 'sidestrike-save.json');
    },
    // The last run kept this visit as its replay file's text ('' before any), which the desktop
    // game plays with --replay.
    lastReplay: function () {
      var ptr = _sidestrike_web_replay_last();
      if (!ptr) return '';
      var text = UTF8ToString(ptr);
      _free(ptr);
      return text;
    },
    // False when no run has been kept yet.
    downloadReplay: function () {
      var text = SidestrikePage.lastReplay();
      if (text) SidestrikePage.download(text, 'text/plain', 'sidestrike-run.replay');
      return !!text;
    },
    download: function (text, type, name) {
      var blob = new Blob([text], { type: type });
      var a = document.createElement('a');
      a.href = URL.createObjectURL(blob);
      a.download = name;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function () { URL.revokeObjectURL(a.href); }, 1000);
    },
    // A picked save file read by the store's own rules: resolves with '' once it is the stored save
    // (the page then reloads into it), or with why it was refused.
    importSave: function (text) {
      var P = SidestrikePage;
      var arg = allocateUTF8(String(text));
      var ptr = _sidestrike_web_store_import(arg);
      _free(arg);
      var why = ptr ? UTF8ToString(ptr) : 'the game could not read it';
      if (ptr) _free(ptr);
      if (why) return Promise.resolve(why);
      return new Promise(function (ok) {
        P.flush(function () {
          ok('');
          setTimeout(function () { location.reload(); }, 50);
        });
      });
    },
    // The page is a game surface: no browser gesture (zoom, scroll, pull to refresh, the long
    // press's menu, selection) acts on it. Elements of the page's own menu still take their taps.
    holdGestures: function () {
      var ours = function (e) { return e.target && e.target.closest && e.target.closest('[data-page-ui]'); };
      var stop = function (e) {
        if (!ours(e) && e.cancelable) e.preventDefault();
      };
      ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (name) {
        document.addEventListener(name, stop, { passive: false });
      });
      // iOS's sound starts only inside a touch's end; its pinch comes as gesture events.
      document.addEventListener('touchend', SidestrikePage.unlockAudio, { passive: true });
      ['gesturestart', 'gesturechange', 'dblclick', 'selectstart', 'dragstart', 'contextmenu'].forEach(function (name) {
        document.addEventListener(name, stop);
      });
      document.addEventListener('wheel', function (e) { if (e.ctrlKey) e.preventDefault(); }, { passive: false });
    },
    askedFullscreen: false,
    landscape: function () {
      // Phones play in landscape: full screen first (browsers lock the orientation only then).
      // Asked on the first tap only: a player who leaves full screen is not pulled back.
      var P = SidestrikePage;
      if (P.askedFullscreen || !matchMedia('(pointer: coarse)').matches || document.fullscreenElement) return;
      P.askedFullscreen = true;
      var root = document.documentElement;
      if (!root.requestFullscreen) return;
      root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      }).catch(function () {});
    },
  },

  sidestrike_page_start__deps: ['$SidestrikePage', 'malloc', 'free'],
  sidestrike_page_start: function () {
    var P = SidestrikePage;
    var c = P.canvas = Module['canvas'] || document.getElementById('canvas');
    P.context = c.getContext('2d', { alpha: false });
    P.fit();
    window.addEventListener('resize', P.fit);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', P.fit);
    var pointer = function (kind) {
      return function (e) {
        var p = P.at(e);
        if (kind === P.WebPointer.Down) {
          P.unlockAudio();
          P.landscape();
          if (c.setPointerCapture) try { c.setPointerCapture(e.pointerId); } catch (err) {}
        }
        _sidestrike_web_pointer(kind, e.pointerId, e.pointerType === 'touch' ? 1 : 0, p[0], p[1]);
        e.preventDefault();
      };
    };
    // Pointer events carry every finger with its own id, and the mouse as one more pointer.
    c.addEventListener('pointerdown', function (e) {
      if (e.pointerType === 'mouse' && e.button !== 0) return;
      pointer(P.WebPointer.Down)(e);
    });
    c.addEventListener('pointermove', pointer(P.WebPointer.Move));
    c.addEventListener('pointerup', pointer(P.WebPointer.Up));
    c.addEventListener('pointercancel', pointer(P.WebPointer.Cancel));
    c.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    P.holdGestures();
    Module['exportSave'] = P.exportSave;
    Module['downloadSave'] = P.downloadSave;
    Module['importSave'] = P.importSave;
    Module['lastReplay'] = P.lastReplay;
    Module['downloadReplay'] = P.downloadReplay;
    var key = function (down) {
      return function (e) {
        if (down && e.key === 'F11') return;  // the browser's own full screen
        var code = P.keyCode(e);
        if (!code) return;
        if (down) P.unlockAudio();
        if (!(down && e.repeat)) _sidestrike_web_key(code, down ? 1 : 0);
        e.preventDefault();
      };
    };
    window.addEventListener('keydown', key(true));
    window.addEventListener('keyup', key(false));
    // A phone's back button walks the page's history: one entry of our own turns it into the
    // game's back key instead of leaving the page.
    if (history.pushState) {
      history.pushState({ sidestrike: 1 }, '');
      window.addEventListener('popstate', function () {
        _sidestrike_web_key(P.WebKey.Escape, 1);
        _sidestrike_web_key(P.WebKey.Escape, 0);
        history.pushState({ sidestrike: 1 }, '');
      });
    }
    // The game holds while the page is out of sight, and while a phone is held upright behind the
    // page's turn cover; it goes on the moment neither is so, the turn included.
    var upright = matchMedia('(orientation: portrait) and (pointer: coarse)');
    var hold = function () {
      _sidestrike_web_hidden(document.visibilityState === 'hidden' || upright.matches ? 1 : 0);
    };
    document.addEventListener('visibilitychange', hold);
    if (upright.addEventListener) upright.addEventListener('change', hold);
    else if (upright.addListener) upright.addListener(hold);
    window.addEventListener('pagehide', function () { _sidestrike_web_hidden(1); });
    window.addEventListener('pageshow', hold);
    if (upright.matches) hold();
  },

  sidestrike_page_size__deps: ['$SidestrikePage'],
  sidestrike_page_size: function (w, h) {
    var c = SidestrikePage.canvas;
    HEAP32[w >> 2] = c ? c.width : 1280;
    HEAP32[h >> 2] = c ? c.height : 720;
  },

  sidestrike_page_present__deps: ['$SidestrikePage'],
  sidestrike_page_present: function (pixels, w, h) {
    var P = SidestrikePage;
    if (!P.context || P.canvas.width !== w || P.canvas.height !== h) return 0;
    if (!P.image || P.image.width !== w || P.image.height !== h) P.image = P.context.createImageData(w, h);
    P.image.data.set(HEAPU8.subarray(pixels, pixels + w * h * 4));
    P.context.putImageData(P.image, 0, 0);
    return 1;
  },

  // A frame's own update and drawing as a User Timing measure named "frame work", for a profiler
  // or a PerformanceObserver (the page test reads them); cleared every 600 so the page's timeline
  // does not grow for as long as the game runs.
  sidestrike_page_frame_work__deps: ['$SidestrikePage'],
  sidestrike_page_frame_work: function (startMs, endMs) {
    if (typeof performance === 'undefined' || !performance.measure) return;
    try {
      performance.measure('frame work', { start: startMs, end: endMs });
    } catch (e) {
      return;  // a browser without measures between given times
    }
    if (++SidestrikePage.measures >= 600) {
      SidestrikePage.measures = 0;
      performance.clearMeasures('frame work');
    }
  },

  sidestrike_page_loaded: function () {
    if (Module['onGameShown']) Module['onGameShown']();
  },

  sidestrike_page_closed: function () {
    if (Module['onGameClosed']) Module['onGameClosed']();
  },

  sidestrike_page_query: function () {
    var q = location.search.length > 1 ? location.search.substring(1) : '';
    return allocateUTF8(q);
  },

  // One line of white text at `px` pixels; its coverage is copied out as one byte a pixel.
  sidestrike_page_text__deps: ['$SidestrikePage', 'malloc'],
  sidestrike_page_text: function (textPtr, px, wPtr, hPtr) {
    var P = SidestrikePage;
    var text = UTF8ToString(textPtr);
    var c = P.textCanvas || (P.textCanvas = document.createElement('canvas'));
    var g = c.getContext('2d', { willReadFrequently: true });
    var font = 'bold ' + px + 'px "DejaVu Sans", Verdana, "Helvetica Neue", Arial, sans-serif';
    g.font = font;
    var w = Math.max(1, Math.ceil(g.measureText(text).width)), h = Math.max(1, Math.ceil(px * 1.164));
    if (c.width < w || c.height < h) {
      c.width = Math.max(c.width, w);
      c.height = Math.max(c.height, h);
    }
    g.clearRect(0, 0, w, h);
    g.font = font;
    g.fillStyle = '#fff';
    g.textBaseline = 'alphabetic';
    g.fillText(text, 0, Math.round(px * 0.928));
    var data = g.getImageData(0, 0, w, h).data;
    var out = _malloc(w * h);
    if (!out) return 0;
    for (var i = 0, n = w * h; i < n; ++i) HEAPU8[out + i] = data[i * 4 + 3];
    HEAP32[wPtr >> 2] = w;
    HEAP32[hPtr >> 2] = h;
    return out;
  },

  // The save folder lives in the browser's IndexedDB: read back once before the game starts,
  // written back after each save and when the page is hidden.
  sidestrike_page_store_mount__deps: ['$SidestrikePage', '$FS', '$IDBFS'],
  sidestrike_page_store_mount: function (folderPtr) {
    var folder = UTF8ToString(folderPtr);
    try { FS.mkdir(folder); } catch (e) {}
    FS.mount(IDBFS, {}, folder);
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
    FS.syncfs(true, function (err) {
      _sidestrike_web_store_ready(err ? 0 : 1);
    });
  },

  sidestrike_page_store_flush__deps: ['$SidestrikePage', '$FS'],
  sidestrike_page_store_flush: function () {
    SidestrikePage.flush();
  },

  sidestrike_page_fetch__deps: ['malloc', 'free'],
  sidestrike_page_fetch: function (id, urlPtr, methodPtr, headersPtr, bodyPtr, bodyLength, timeoutMs, maxBytes) {
    var url = UTF8ToString(urlPtr);
    var method = UTF8ToString(methodPtr);
    var headers = {};
    UTF8ToString(headersPtr).split('\n').forEach(function (line) {
      var at = line.indexOf(': ');
      if (at > 0) headers[line.substring(0, at)] = line.substring(at + 2);
    });
    var sent = method !== 'GET' ? HEAPU8.slice(bodyPtr, bodyPtr + bodyLength) : undefined;
    var done = false;
    var deliver = function (status, bytes, error, retryAfter) {
      if (done) return;
      done = true;
      var body = 0, length = 0;
      if (bytes && bytes.length) {
        length = bytes.length;
        body = _malloc(length);
        HEAPU8.set(bytes, body);
      }
      var err = error ? allocateUTF8(error) : 0;
      _sidestrike_web_fetched(id, status, body, length, err, retryAfter);
      if (body) _free(body);
      if (err) _free(err);
    };
    var abort = typeof AbortController !== 'undefined' ? new AbortController() : null;
    var timer = setTimeout(function () {
      if (abort) abort.abort();
      deliver(0, null, 'timed out', -1);
    }, timeoutMs);
    fetch(url, { method: method, headers: headers, body: sent, redirect: 'follow', credentials: 'omit',
                 signal: abort ? abort.signal : undefined })
      .then(function (r) {
        var wait = parseInt(r.headers.get('Retry-After') || '', 10);
        return r.arrayBuffer().then(function (buf) {
          clearTimeout(timer);
          if (buf.byteLength > maxBytes) deliver(0, null, 'answer too long', -1);
          else deliver(r.status, new Uint8Array(buf), '', isNaN(wait) || wait < 0 ? -1 : Math.min(wait, 86400));
        });
      })
      .catch(function () {
        clearTimeout(timer);
        deliver(0, null, 'network down', -1);
      });
  },

  // The browser's share sheet with the picture where it takes files, with the text alone where it
  // takes only that; 0 where there is none (the game then saves the picture and says where).
  sidestrike_page_share: function (pngPtr, size, namePtr, messagePtr) {
    if (!navigator.share) return 0;
    var data = { text: UTF8ToString(messagePtr) };
    try {
      var file = new File([HEAPU8.slice(pngPtr, pngPtr + size)], UTF8ToString(namePtr) + '.png', { type: 'image/png' });
      if (navigator.canShare && navigator.canShare({ files: [file] })) data.files = [file];
    } catch (e) {}
    navigator.share(data).catch(function () {});
    return 1;
  },

  sidestrike_page_open_url: function (urlPtr) {
    var opened = window.open(UTF8ToString(urlPtr), '_blank', 'noopener');
    return opened === null ? 0 : 1;
  },

  // Web Audio pulls the game's mixer: a processor node asks for each block as it plays.
  sidestrike_page_audio_start__deps: ['$SidestrikePage', 'malloc'],
  sidestrike_page_audio_start: function (rate) {
    var P = SidestrikePage;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var a;
    try { a = new Context({ sampleRate: rate }); } catch (e) { return 0; }
    if (a.sampleRate !== rate) {
      a.close();
      return 0;
    }
    var frames = 2048;
    var node = a.createScriptProcessor(frames, 0, 2);
    var scratch = _malloc(frames * 8);
    node.onaudioprocess = function (e) {
      var left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
      var n = left.length;
      _sidestrike_web_mix(scratch, n);
      Module['audioBlocks'] = (Module['audioBlocks'] || 0) + 1;  // blocks played, for the page's test
      var mixed = HEAPF32.subarray(scratch >> 2, (scratch >> 2) + n * 2);
      for (var i = 0; i < n; ++i) {
        left[i] = mixed[2 * i];
        right[i] = mixed[2 * i + 1];
      }
    };
    node.connect(a.destination);
    P.audio = a;
    return 1;
  },

  sidestrike_page_vibrate: function (ms) {
    if (!navigator.vibrate) return;
    try { navigator.vibrate(ms); } catch (e) {}
  },

  // The game's own "export save" and "import save" keys: the same download and the same import as
  // the page's save menu. The picker is one hidden input of the page's ("gamesavefile"); a refused
  // file's reason goes back to the game, which says it in its own words.
  sidestrike_page_save_download__deps: ['$SidestrikePage'],
  sidestrike_page_save_download: function () {
    SidestrikePage.downloadSave();
  },
  sidestrike_page_save_pick__deps: ['$SidestrikePage'],
  sidestrike_page_save_pick: function () {
    var P = SidestrikePage;
    var file = document.getElementById('gamesavefile');
    if (!file) {
      file = document.createElement('input');
      file.id = 'gamesavefile';
      file.type = 'file';
      file.accept = '.json,application/json';
      file.hidden = true;
      file.setAttribute('data-page-ui', '');
      file.addEventListener('change', function () {
        var picked = file.files && file.files[0];
        file.value = '';
        if (!picked) return;
        picked.text().then(P.importSave).then(function (why) {
          if (!why) return;
          var arg = allocateUTF8(why);
          _sidestrike_web_save_refused(arg);
          _free(arg);
        });
      });
      document.body.appendChild(file);
    }
    file.click();
  },

  sidestrike_page_scene: function (namePtr) {
    if (Module['onScene']) Module['onScene'](UTF8ToString(namePtr));
  },

  sidestrike_page_audio_pause__deps: ['$SidestrikePage'],
  sidestrike_page_audio_pause: function (paused) {
    var a = SidestrikePage.audio;
    if (!a) return;
    if (paused) a.suspend().catch(function () {});
    else a.resume().catch(function () {});
  },
});
