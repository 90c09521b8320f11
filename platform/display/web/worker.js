// The page's files kept in the browser, so that after the first visit the page opens offline.
// The build names the cache after its version and its files (web.mk puts them in for @BUILD@):
// a new build is a new worker, whose cache replaces the old one.
'use strict';
const cachename = 'wordshow-@BUILD@';
const files = ['./', 'index.html', 'page.js', 'page.css', 'wordshow.js', 'wordshow.wasm',
  'oddword.js', 'oddword.wasm', 'WORD.DAT', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(cachename).then((c) => c.addAll(files)).then(() => self.skipWaiting()));
});
self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== cachename).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});
// The page's own files from the cache, anything else as the network has it.
self.addEventListener('fetch', (e) => {
  if (e.request.method !== 'GET' || new URL(e.request.url).origin !== location.origin) return;
  e.respondWith(caches.open(cachename).then((c) => c.match(e.request, { ignoreSearch: true })
    .then((kept) => kept || fetch(e.request))));
});
