// The page side of the web backend: what C++ cannot reach through Emscripten's own html5
// and OpenAL libraries. Linked with --js-library; every function here is called from
// BrowserPage or LocalStorageStore.
mergeInto(LibraryManager.library, {
  // --- sound ---------------------------------------------------------------------------
  // Browsers start an audio context suspended and resume it only from a user gesture, and
  // they count touchend (not touchstart) as one. Every touchend, mousedown and keydown tries
  // again until the context runs; a page that is hidden suspends it, so the music stops
  // while the player is elsewhere, and a page that comes back resumes it.
  velmora_page_watch_audio__deps: ['$AL'],
  velmora_page_watch_audio: function() {
    var contexts = function() {
      var list = [];
      for (var id in AL.contexts) if (AL.contexts[id]) list.push(AL.contexts[id].audioCtx);
      return list;
    };
    var resume = function() {
      if (document.hidden) return;
      contexts().forEach(function(ctx) { if (ctx.state !== 'running') ctx.resume(); });
    };
    ['touchend', 'mousedown', 'keydown'].forEach(function(name) {
      document.addEventListener(name, resume, true);
    });
    document.addEventListener('visibilitychange', function() {
      if (document.hidden) {
        contexts().forEach(function(ctx) { if (ctx.state === 'running') ctx.suspend(); });
      } else if (navigator.userActivation ? navigator.userActivation.hasBeenActive : true) {
        resume();
      }
    });
    Module['audioState'] = function() {
      var list = contexts();
      return list.length ? list[0].state : 'none';
    };
  },

  // --- the page around the canvas --------------------------------------------------------
  // One line at the top of the page, for what the player should know but need not act on.
  velmora_page_notice: function(text) {
    var line = UTF8ToString(text);
    if (Module['notice']) Module['notice'](line);
    else console.warn(line);
  },

  // A line of the game's log, at its level (0 info, 1 warning, 2 error).
  velmora_page_console: function(level, text) {
    var line = UTF8ToString(text);
    if (level >= 2) console.error(line);
    else if (level === 1) console.warn(line);
    else console.info(line);
  },

  // The first frame is on the screen: the page drops its loading card and notes the time.
  velmora_page_first_frame: function() {
    if (Module['firstFrame']) Module['firstFrame']();
  },

  // Asks the browser to keep our storage under pressure (no prompt in most browsers).
  velmora_page_request_persistence: function() {
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then(function(granted) {
        if (!granted) console.info('velmora: storage may be cleared by the browser under pressure');
      }, function() {});
    }
  },

  // --- the settings store ------------------------------------------------------------------
  // Each key is one localStorage item, so each write is whole or absent. A browser that
  // refuses (quota, private mode, storage switched off) makes the call return 0.
  velmora_store_available: function() {
    try {
      var probe = '__velmora_probe__';
      window.localStorage.setItem(probe, '1');
      window.localStorage.removeItem(probe);
      return 1;
    } catch (e) {
      return 0;
    }
  },
  velmora_store_get: function(key) {
    try {
      var value = window.localStorage.getItem(UTF8ToString(key));
      if (value === null) return 0;
      var size = lengthBytesUTF8(value) + 1;
      var buffer = _malloc(size);
      stringToUTF8(value, buffer, size);
      return buffer;
    } catch (e) {
      return 0;
    }
  },
  velmora_store_set: function(key, value) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
      return 1;
    } catch (e) {
      return 0;
    }
  },
  velmora_store_remove: function(key) {
    try {
      window.localStorage.removeItem(UTF8ToString(key));
      return 1;
    } catch (e) {
      return 0;
    }
  },
  // Removes every item whose key starts with the prefix, and nothing of other pages.
  velmora_store_remove_prefixed: function(prefix) {
    try {
      var start = UTF8ToString(prefix);
      var doomed = [];
      for (var i = 0; i < window.localStorage.length; ++i) {
        var key = window.localStorage.key(i);
        if (key !== null && key.lastIndexOf(start, 0) === 0) doomed.push(key);
      }
      doomed.forEach(function(key) { window.localStorage.removeItem(key); });
      return 1;
    } catch (e) {
      return 0;
    }
  },
});
