'use strict';
// Keeps the game playable with no network. Installing precaches the build the page runs (the
// threaded one, or sliced/ for a page without shared memory: the page names it in this script's
// address), with what streams in after the first frame and the small CJK faces, under the build's
// content hash; every request for one of those files is then answered from that cache. The whole
// CJK collection, fetched only when needed, is kept in a cache of its own once fetched, across
// versions. A new build, a new hash: its worker installs beside the running one
// and takes over at once, while the page that runs keeps the files it has loaded, so the new
// version is the one the next start runs; the old version's cache goes.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const BUILD = new URL(self.location).searchParams.get('build') === 'sliced' ? 'sliced' : 'threads';
const BUILD_CACHE = `tessellary-${BUILD}-${VERSION}`;
const FONT_CACHE = 'tessellary-fonts';

self.addEventListener('install', event => {
  event.waitUntil(caches.open(BUILD_CACHE)
    .then(cache => cache.addAll(FILES.common.concat(FILES[BUILD])))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys
      .filter(key => key.startsWith(`tessellary-${BUILD}-`) && key !== BUILD_CACHE)
      .map(key => caches.delete(key))))
    .then(() => self.clients.claim()));
});

// The build's own files (the small CJK faces among them) come from its cache; the whole CJK
// collection, fetched only when a text needs it, from a cache of its own, kept once fetched.
function fromCache(cacheName, request, keep) {
  return caches.open(cacheName).then(cache => cache.match(request, { ignoreSearch: true })
    .then(hit => hit || fetch(request).then(response => {
      if (keep && response.ok) cache.put(request, response.clone());
      return response;
    })));
}

self.addEventListener('fetch', event => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (/\.ttc$/.test(url.pathname)) {
    event.respondWith(fromCache(FONT_CACHE, request, true));
    return;
  }
  event.respondWith(fromCache(BUILD_CACHE, request, false));
});
