// The site kept for offline play. At install every file of self.brimbleSite (written above by the
// build) is fetched as the server has it now, checked against its SHA-256 and stored in a cache of
// this version; one file that fails (network, a newer build on the server, a full disk) fails the
// install, and the version before stays in charge. A waiting version takes over only once no page
// of the site is open, so a visit never mixes the files of two builds, and on activation the
// caches of other versions go. Only GET requests for the site's own files are answered, from this
// version's cache alone; everything else (the usage endpoint, other hosts) goes to the network as
// if there were no worker.
"use strict";

const site = self.brimbleSite;
const CACHE_PREFIX = "brimble-site-";
const cacheName = CACHE_PREFIX + site.version;
const scope = new URL(self.registration.scope);

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");
}

async function fetchChecked(name, expected) {
  // Checked with the server, so the page's own download of a moment ago serves when unchanged.
  const response = await fetch(new URL(name, scope), { cache: "no-cache", credentials: "same-origin" });
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  const body = await response.arrayBuffer();
  if (body.byteLength !== expected.size || hex(await crypto.subtle.digest("SHA-256", body)) !== expected.sha256)
    throw new Error(`${name}: not the file of version ${site.version}`);
  const headers = new Headers({ "Content-Type": response.headers.get("Content-Type") || "" });
  return new Response(body, { status: 200, headers });
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const entries = Object.entries(site.files);
    const responses = await Promise.all(entries.map(([name, expected]) => fetchChecked(name, expected)));
    const cache = await caches.open(cacheName);
    try {
      for (let i = 0; i < entries.length; i++) await cache.put(new URL(entries[i][0], scope), responses[i]);
    } catch (error) {
      // A half-filled cache of a version that never ran is of no use to anyone.
      await caches.delete(cacheName);
      throw error;
    }
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(CACHE_PREFIX) && name !== cacheName) await caches.delete(name);
    }
  })());
});

// The site's file that a request names, or null: the scope itself is the page.
function siteFile(request) {
  if (request.method !== "GET") return null;
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = decodeURIComponent(url.pathname.slice(scope.pathname.length)) || "index.html";
  return Object.prototype.hasOwnProperty.call(site.files, name) ? name : null;
}

self.addEventListener("fetch", (event) => {
  const name = siteFile(event.request);
  if (!name) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    // The page's address carries the game's options; the file is the same for all of them.
    const kept = await cache.match(new URL(name, scope));
    return kept || fetch(event.request);
  })());
});
