// The offline copy of the game: every file of one build, cached together under the build's
// version and served from the cache first. The build script fills in the version and the
// file list. A new build installs beside the old one and takes over when the page asks (the
// player taps "Restart" on "A new version is ready."), so nobody is served an old copy
// forever and nobody loses a level in the middle.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'velmora-' + VERSION;

self.addEventListener('install', (event) => {
  // Fresh from the server, never from the HTTP cache: the files must belong to this version.
  event.waitUntil(
    caches.open(CACHE).then((cache) =>
      cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys
        .filter((key) => key.startsWith('velmora-') && key !== CACHE)
        .map((key) => caches.delete(key))))
      .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
  // The running version answers before a new one is asked to take over (see index.html).
  if (event.data === 'ready?' && event.ports[0]) event.ports[0].postMessage('ready');
});

// The build's own files, as paths from the worker's folder ('./' is the page).
const OWN = new Set(FILES.map((file) => new URL(file, self.location).pathname));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  // Only the build's own files are served here. Anything else (the game's calls to its
  // servers, the browser's own requests) goes to the network untouched: a request this worker
  // held open would also hold back a new version's take-over until it ended.
  if (request.method !== 'GET' || url.origin !== self.location.origin || !OWN.has(url.pathname))
    return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((hit) => hit || fetch(request)));
});
