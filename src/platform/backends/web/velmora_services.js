// The page side of the online services: web pages opened in a new tab, the share sheet,
// requests through fetch(), and the adverts' videos. Linked with --js-library; called from
// WebUrlOpener, WebShareSheet, FetchHttpBackend, WebVideoDecoder and the page's main.
mergeInto(LibraryManager.library, {
  // A text for the game, in memory it frees.
  $velmoraText: function(value) {
    var size = lengthBytesUTF8(value) + 1;
    var at = _malloc(size);
    stringToUTF8(value, at, size);
    return at;
  },

  // The configuration server the hosting page names (window.velmoraServer), or 0.
  velmora_page_server__deps: ['$velmoraText'],
  velmora_page_server: function() {
    var server = window.velmoraServer;
    return typeof server === 'string' && server ? velmoraText(server) : 0;
  },

  // A tab of its own with no way back to the game's page (the address may come from a list
  // the server sent; the game has already refused every scheme but http and https).
  velmora_open_page: function(url) {
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
  },

  // Reads the picture from the page's file system and offers it; answers what it did
  // (0 unreadable, 1 share sheet, 2 download). navigator.share needs the player's recent
  // touch, which the share button gives.
  velmora_share_file: function(path, name, title, text) {
    var bytes;
    try {
      bytes = FS.readFile(UTF8ToString(path));
    } catch (e) {
      return 0;
    }
    var file = new File([bytes], UTF8ToString(name), {type: 'image/png'});
    var data = {files: [file], title: UTF8ToString(title), text: UTF8ToString(text)};
    if (navigator.share && navigator.canShare && navigator.canShare(data)) {
      navigator.share(data).catch(function(e) { console.info('velmora: share: ' + e); });
      return 1;
    }
    var link = document.createElement('a');
    link.href = URL.createObjectURL(file);
    link.download = file.name;
    link.style.display = 'none';
    document.body.appendChild(link);
    link.click();
    setTimeout(function() {
      URL.revokeObjectURL(link.href);
      link.remove();
    }, 1000);
    return 2;
  },

  // Fetches the address and reports back to the game through the exports of
  // FetchHttpBackend.cpp: each piece of the body as it arrives, then the status, the headers
  // and the failure if any. The connect timeout runs until the answer's headers are in, the
  // total one until its last byte.
  velmora_fetch_start__deps: ['$velmoraText'],
  velmora_fetch_start: function(pending, url, connectMs, totalMs) {
    var controller = new AbortController();
    var why = '';
    var status = 0;
    var headers = '';
    var over = false;
    var stop = function(reason) {
      if (!why) why = reason;
      controller.abort();
    };
    var connect = setTimeout(function() { stop('connect timed out'); }, connectMs);
    var total = setTimeout(function() { stop('timed out'); }, totalMs);
    var finish = function(error) {
      if (over) return;
      over = true;
      clearTimeout(connect);
      clearTimeout(total);
      _velmora_fetch_done(pending, status, velmoraText(headers), velmoraText(error));
    };
    // False when the game takes no more (canceled, too big, disk full).
    var deliver = function(bytes) {
      var room = _velmora_fetch_room(pending, bytes.length);
      if (!room) return false;
      HEAPU8.set(bytes, room);
      return _velmora_fetch_chunk(pending) !== 0;
    };
    var fail = function(e) {
      finish(why || ('fetch failed: ' + (e && e.message ? e.message : e)));
    };
    // Never the browser's HTTP cache: every answer is the server's own, as on the desktop.
    fetch(UTF8ToString(url), {signal: controller.signal, credentials: 'omit', redirect: 'follow',
                              cache: 'no-store'})
      .then(function(response) {
        clearTimeout(connect);
        status = response.status;
        response.headers.forEach(function(value, name) { headers += name + ': ' + value + '\n'; });
        if (!response.body) return finish('');
        var reader = response.body.getReader();
        var pump = function() {
          return reader.read().then(function(part) {
            if (part.done) return finish('');
            if (!deliver(part.value)) {
              stop('stopped by the game');
              return finish(why);
            }
            return pump();
          });
        };
        return pump();
      })
      .catch(fail);
  },

  // --- videos ---------------------------------------------------------------------------------
  // Hidden, muted <video> elements playing files of the page's file system, by number, and a
  // canvas each to read their pictures back from. State: -1 failed, 0 loading, 1 showing,
  // 2 ended.
  $velmoraVideos: {next: 1, open: {}},
  velmora_video_open__deps: ['$velmoraVideos'],
  velmora_video_open: function(path) {
    var bytes;
    try {
      bytes = FS.readFile(UTF8ToString(path));
    } catch (e) {
      return 0;
    }
    var entry = {state: 0, error: '', video: document.createElement('video'),
                 canvas: document.createElement('canvas')};
    entry.url = URL.createObjectURL(new Blob([bytes], {type: 'video/mp4'}));
    var video = entry.video;
    video.muted = true;
    video.playsInline = true;
    video.preload = 'auto';
    video.addEventListener('playing', function() { if (entry.state === 0) entry.state = 1; });
    video.addEventListener('ended', function() { entry.state = 2; });
    video.addEventListener('error', function() {
      entry.state = -1;
      entry.error = 'the browser cannot play this video' +
          (video.error && video.error.message ? ': ' + video.error.message : '');
    });
    video.src = entry.url;
    video.play().catch(function(e) {
      if (entry.state === 0 && e && e.name !== 'AbortError') {
        entry.state = -1;
        entry.error = 'the browser will not play this video: ' + e.message;
      }
    });
    var id = velmoraVideos.next++;
    velmoraVideos.open[id] = entry;
    return id;
  },
  velmora_video_state__deps: ['$velmoraVideos'],
  velmora_video_state: function(id) {
    var entry = velmoraVideos.open[id];
    return entry ? entry.state : -1;
  },
  velmora_video_width__deps: ['$velmoraVideos'],
  velmora_video_width: function(id) {
    var entry = velmoraVideos.open[id];
    return entry ? entry.video.videoWidth : 0;
  },
  velmora_video_height__deps: ['$velmoraVideos'],
  velmora_video_height: function(id) {
    var entry = velmoraVideos.open[id];
    return entry ? entry.video.videoHeight : 0;
  },
  velmora_video_duration__deps: ['$velmoraVideos'],
  velmora_video_duration: function(id) {
    var entry = velmoraVideos.open[id];
    var seconds = entry ? entry.video.duration : 0;
    return isFinite(seconds) ? seconds : 0;
  },
  // The picture shown now, as RGBA rows from the top, into width x height x 4 bytes at rgba.
  velmora_video_read__deps: ['$velmoraVideos'],
  velmora_video_read: function(id, rgba) {
    var entry = velmoraVideos.open[id];
    var width = entry.video.videoWidth, height = entry.video.videoHeight;
    if (entry.canvas.width !== width) entry.canvas.width = width;
    if (entry.canvas.height !== height) entry.canvas.height = height;
    var context = entry.context ||
        (entry.context = entry.canvas.getContext('2d', {willReadFrequently: true}));
    context.drawImage(entry.video, 0, 0, width, height);
    HEAPU8.set(context.getImageData(0, 0, width, height).data, rgba);
  },
  velmora_video_rewind__deps: ['$velmoraVideos'],
  velmora_video_rewind: function(id) {
    var entry = velmoraVideos.open[id];
    if (!entry || entry.state < 0) return;
    entry.state = 1;
    entry.video.currentTime = 0;
    entry.video.play().catch(function() {});
  },
  velmora_video_error__deps: ['$velmoraVideos', '$velmoraText'],
  velmora_video_error: function(id) {
    var entry = velmoraVideos.open[id];
    return velmoraText(entry && entry.error ? entry.error : 'the browser cannot play this video');
  },
  velmora_video_close__deps: ['$velmoraVideos'],
  velmora_video_close: function(id) {
    var entry = velmoraVideos.open[id];
    if (!entry) return;
    entry.video.pause();
    entry.video.removeAttribute('src');
    entry.video.load();
    URL.revokeObjectURL(entry.url);
    delete velmoraVideos.open[id];
  },
});
