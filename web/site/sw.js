// Offline play: every file of the game is kept in the cache when the page is installed, and
// each request is answered from the network when it can be (so a new build arrives at once)
// and from the cache when it cannot.
const CACHE = 'knockout-gym';

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const files = await (await fetch('files.json', {cache: 'no-store'})).json();
    const cache = await caches.open(CACHE);
    await cache.addAll(files);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const response = await fetch(request);
      if (response.ok) cache.put(request, response.clone());
      return response;
    } catch (e) {
      const kept = await cache.match(request, {ignoreSearch: true});
      if (kept) return kept;
      throw e;
    }
  })());
});
