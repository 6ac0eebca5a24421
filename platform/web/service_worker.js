// The site kept in the browser, so that the game starts and plays without the
// network after one visit. scripts/build_web.sh writes it into the site as
// sw.js, with the build's name and its files (each with its SHA-256) in place
// of BUILD and FILES. One cache per build and folder of the site: a build's
// files are kept only when every one of them is the build's, and a new build
// takes over only when the page that found it has all its own files (the
// page says so), so a page never gets files of two builds. The cache of the
// build before is deleted when the new one takes over.
'use strict';
var build = BUILD;
var files = FILES;
var scope = self.registration.scope;
var prefix = 'Tarnzahl ' + scope + ' ';
var cacheName = prefix + build;

function hex(digest) {
  return Array.prototype.map.call(new Uint8Array(digest), function (b) {
    return (b < 16 ? '0' : '') + b.toString(16);
  }).join('');
}

self.addEventListener('install', function (event) {
  // Past any cache of the browser's: a file it kept from the build before
  // would not be this build's (and is refused below).
  var fetched = Object.keys(files).map(function (name) {
    return fetch(new Request(name, {cache: 'no-cache'})).then(function (response) {
      if (!response.ok) throw new Error(name + ': ' + response.status);
      return response.clone().arrayBuffer().then(function (bytes) {
        return crypto.subtle.digest('SHA-256', bytes);
      }).then(function (digest) {
        if (hex(digest) !== files[name]) throw new Error(name + ' is not of the build ' + build);
        return [name, response];
      });
    });
  });
  var kept = Promise.all(fetched).then(function (all) {
    return caches.open(cacheName).then(function (cache) {
      var puts = [];
      all.forEach(function (entry) {
        // The folder itself is kept as its page too, for the routes below.
        if (entry[0] === 'index.html') puts.push(cache.put('./', entry[1].clone()));
        puts.push(cache.put(entry[0], entry[1]));
      });
      return Promise.all(puts);
    });
  }).catch(function (e) {
    return caches.delete(cacheName).then(function () { throw e; });
  });
  event.waitUntil(Promise.all([kept, route(event)]));
});

// Where the browser can (Chromium's static routes), the site's files come
// from the cache without the worker started first for each visit; the
// folder with a query, and anything the cache lacks, still comes through
// the worker's fetch below.
function route(event) {
  if (!event.addRoutes || typeof URLPattern !== 'function') return null;
  var folder = new URL(scope).pathname;
  var names = Object.keys(files).filter(function (name) { return !/[*:?()+{}\\]/.test(name); });
  var rules = names.concat(['']).map(function (name) {
    return {
      condition: {urlPattern: new URLPattern({pathname: folder + name, search: ''}), requestMethod: 'get'},
      source: {cacheName: cacheName}
    };
  });
  try {
    return event.addRoutes(rules).catch(function (e) { console.warn('Tarnzahl: no routes: ' + e); });
  } catch (e) {
    console.warn('Tarnzahl: no routes: ' + e);
    return null;
  }
}

// The page that found a new build has its files: the new build takes over.
self.addEventListener('message', function (event) {
  if (event.data === 'Tarnzahl: weiter') self.skipWaiting();
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf(prefix) === 0 && name !== cacheName;
    }).map(function (name) { return caches.delete(name); }));
  }));
});

// Opened once for the worker's life: the page's files come one after the other.
var opened = null;
function openCache() {
  if (!opened) opened = caches.open(cacheName);
  return opened;
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var address = request.url.replace(/[?#].*$/, '');
  if (address.indexOf(scope) !== 0) return;
  // The folder itself is its page, whatever the query says.
  var name = address.substring(scope.length) || 'index.html';
  if (!Object.prototype.hasOwnProperty.call(files, name)) return;
  event.respondWith(openCache().then(function (cache) {
    return cache.match(name);
  }).then(function (kept) {
    return kept || fetch(request);
  }));
});
