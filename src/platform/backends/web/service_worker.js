// The page's offline copy. Each build has a cache of its own, named by its version; the page asks
// for every file under that version (index.js?v=…), so a page is answered by the files of its own
// build and never by a mix. A new build's worker fetches all of its files and checks each against
// the hash it was stamped with before it takes over; only then are older builds' caches deleted.
// tools/web/stamp-page writes sw.js from this file, filling in the version and the files.
const Version = '@VERSION@';
const Files = JSON.parse('@FILES@');  // [{ "path": "index.js", "sha256": "…" }, …]
const Prefix = 'sidestrike-';
const Cache = Prefix + Version;
const NavigationWaitMs = 4000;  // a network that does not answer by then is taken for none

const scope = () => new URL(self.registration.scope);
const keyOf = (path) => new URL(path + '?v=' + Version, scope()).href;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// Every file of this build, checked against its stamped hash: a server that has moved on to
// another build meanwhile fails the install, and the copy the page has stays as it was.
async function fill() {
  const cache = await caches.open(Cache);
  try {
    for (const { path, sha256, type } of Files) {
      const answer = await fetch(keyOf(path), { cache: 'no-cache' });
      if (!answer.ok) throw new Error(`${path}: ${answer.status}`);
      const bytes = await answer.arrayBuffer();
      const got = hex(await crypto.subtle.digest('SHA-256', bytes));
      if (got !== sha256) throw new Error(`${path} is not the file of build ${Version}`);
      await cache.put(keyOf(path), new Response(bytes, { headers: { 'Content-Type': type } }));
    }
  } catch (err) {
    // Told to the pages too, whose console a player (or a test) reads.
    const why = `the offline copy of build ${Version} was not kept: ${err.message}`;
    console.warn(`warning: ${why}`);
    for (const client of await self.clients.matchAll({ includeUncontrolled: true })) client.postMessage({ offlineCopy: why });
    await caches.delete(Cache);
    throw err;
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(fill().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(Prefix) && name !== Cache) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The page itself comes from the network while there is one (so a new build is seen on the next
// visit), else from the copy of this build.
async function page(request) {
  const network = fetch(request, { cache: 'no-cache' });
  const late = new Promise((ok) => setTimeout(() => ok(null), NavigationWaitMs));
  try {
    const answer = await Promise.race([network, late]);
    if (answer && answer.ok) return answer;
  } catch {}
  const kept = await caches.match(keyOf('index.html'), { cacheName: Cache });
  return kept || network;
}

// A file asked for under a version: from that version's copy where there is one, else from the
// network (a page of a newer build than this worker's, on its first visit).
async function file(request, url) {
  const version = url.searchParams.get('v');
  if (await caches.has(Prefix + version)) {
    const kept = await caches.match(request.url, { cacheName: Prefix + version });
    if (kept) return kept;
  }
  return fetch(request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(page(request));
    return;
  }
  if (url.searchParams.has('v')) event.respondWith(file(request, url));
});
