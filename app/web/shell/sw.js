// The page offline: every file of this build is kept in a cache named after the build, and served from
// there first. A new build is a new version of this file; it fills a cache of its own (checking every
// file against the build's hash, so a half-deployed server cannot mix two builds), then drops the old.
'use strict';
const VERSION = '@VERSION@';
const CACHE = 'pinfall-' + VERSION;
const FILES = @FILES@;  // name: SHA-256 of its bytes

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), function (b) { return b.toString(16).padStart(2, '0'); }).join('');
}

// Revalidated with the server rather than re-downloaded: the page has just fetched most of them.
function fetchChecked(name) {
  return fetch(new Request(name, { cache: 'no-cache' })).then(function (response) {
    if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
    return response.clone().arrayBuffer().then(function (bytes) { return crypto.subtle.digest('SHA-256', bytes); })
      .then(function (digest) {
        if (hex(digest) !== FILES[name]) throw new Error(name + ' is not the one of build ' + VERSION);
        return response;
      });
  });
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(Object.keys(FILES).map(function (name) {
      return fetchChecked(name).then(function (response) { return cache.put(name, response); });
    }));
  }).then(function () { return self.skipWaiting(); }).catch(function (error) {
    // An incomplete cache must not take over: the build that works stays.
    return caches.delete(CACHE).then(function () { throw error; });
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('pinfall-') === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // Any address of the page (?level=3, the bare folder) opens the one page.
  const key = request.mode === 'navigate' ? 'index.html' : request;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key, { ignoreSearch: true });
  }).then(function (cached) { return cached || fetch(request); }));
});
