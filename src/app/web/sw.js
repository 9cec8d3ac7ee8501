// The service worker: keeps one whole version of the site (tools/web/finish_site.py writes its version
// and its files in here) so the game loads and plays without a network, and never mixes two versions:
// every version lives in a cache of its own, and the page is answered only from the cache of the version
// that controls it. A new version is fetched in the background and waits until the page, at its main
// screen, asks for it ("activate").
const VERSION = 'PLATEFUL_VERSION';
const PRECACHE = /*PLATEFUL_PRECACHE*/[];
const CACHE = 'plateful-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Straight from the server, past the browser's HTTP cache. Each body is read as it arrives: a
    // response left unread holds its connection, and over HTTP/1.1 the later files would wait for ever.
    const responses = await Promise.all(PRECACHE.map(async (file) => {
      const response = await fetch(new Request(file, { cache: 'reload' }));
      if (!response.ok) throw new Error(file + ': HTTP ' + response.status);
      const body = await response.blob();
      return [file, body, { status: response.status, headers: response.headers }];
    }));
    // A page from a deployment half done belongs to another version: try again at the next visit.
    const [, page] = responses.find(([file]) => file === 'index.html');
    if (!(await page.text()).includes(VERSION)) throw new Error('index.html is of another version');
    await Promise.all(responses.map(([file, body, init]) => cache.put(file, new Response(body, init))));
    // The first version there is takes over at once; later ones wait for the page to ask.
    if (!(await hasOtherVersion())) await self.skipWaiting();
  })());
});

async function hasOtherVersion() {
  const keys = await caches.keys();
  return keys.some((key) => key.startsWith('plateful-') && key !== CACHE);
}

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const keys = await caches.keys();
    await Promise.all(keys.filter((key) => key.startsWith('plateful-') && key !== CACHE)
                          .map((key) => caches.delete(key)));
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'activate') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page with any query (?seed=, ?autoplay=) is the one page.
    const kept = request.mode === 'navigate' ? await cache.match('index.html')
                                             : await cache.match(request, { ignoreSearch: true });
    return kept || fetch(request);
  })());
});
