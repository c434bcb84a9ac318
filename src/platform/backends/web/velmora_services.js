// The page side of the online services: web pages opened in a new tab, the share sheet, and
// requests through fetch(). Linked with --js-library; called from WebUrlOpener, WebShareSheet,
// FetchHttpBackend and the page's main.
mergeInto(LibraryManager.library, {
  // The configuration server the hosting page names (window.velmoraServer), or 0.
  velmora_page_server: function() {
    var server = window.velmoraServer;
    if (typeof server !== 'string' || !server) return 0;
    var size = lengthBytesUTF8(server) + 1;
    var at = _malloc(size);
    stringToUTF8(server, at, size);
    return at;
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
    var text = function(value) {
      var size = lengthBytesUTF8(value) + 1;
      var at = _malloc(size);
      stringToUTF8(value, at, size);
      return at;
    };
    var finish = function(error) {
      if (over) return;
      over = true;
      clearTimeout(connect);
      clearTimeout(total);
      _velmora_fetch_done(pending, status, text(headers), text(error));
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
    fetch(UTF8ToString(url), {signal: controller.signal, credentials: 'omit', redirect: 'follow'})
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
});
