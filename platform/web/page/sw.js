// The page's offline copy: a service worker that keeps every file of one build, by the
// build's content, in a cache of its own. Made by `make web` (platform/web/publier.cmake):
// VERSION is a hash of every file below, so a new build is a new worker with a new cache,
// and the old cache goes once it takes over. The files are answered from the cache first:
// a second visit, and one without a network, start at once.
var VERSION = "@VERSION@";
var FICHIERS = [@FICHIERS@];
var CACHE = "kestravel-" + VERSION;
// Kept at install: the page itself (a few kilobytes). The program and the pack are kept as
// the page downloads them through this worker, so that the first visit downloads them once.
var PAGE = ["./", "index.html", "page.js", "page.css", "kestravel.webmanifest", "kestravel.png"];

self.addEventListener("install", function (e) {
  e.waitUntil(caches.open(CACHE).then(function (c) { return c.addAll(PAGE); }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener("activate", function (e) {
  e.waitUntil(caches.keys().then(function (noms) {
    return Promise.all(noms.filter(function (n) { return n.indexOf("kestravel-") === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (e) {
  var requete = e.request;
  if (requete.method !== "GET") return;
  var url = new URL(requete.url);
  var portee = new URL(self.registration.scope);
  if (url.origin !== portee.origin || url.pathname.indexOf(portee.pathname) !== 0) return;
  var nom = url.pathname.slice(portee.pathname.length);
  var page = requete.mode === "navigate" && (nom === "" || nom === "index.html");
  if (!page && (url.search || FICHIERS.indexOf(nom) < 0)) return;  // not the build's: the network's
  var cle = page ? "./" : nom;
  e.respondWith(caches.open(CACHE).then(function (c) {
    return c.match(cle).then(function (gardee) {
      if (gardee) return gardee;
      return fetch(page ? "./" : requete).then(function (r) {
        if (r.ok && r.status === 200) c.put(cle, r.clone());
        return r;
      });
    });
  }));
});
