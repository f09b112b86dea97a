// The game's offline copy. Every file of one build lives in one cache named after the build's
// content hash, fetched whole and checked against its hash before it is used, so a page is never
// served a mix of two builds. A page keeps the build it started with to its end; a build found
// during a visit runs from the next visit on. The save game lives in IndexedDB, which this
// worker never touches, so it outlives every update.
"use strict";

const VERSION = "@VERSION@";
const FILES = @FILES@;

const PREFIX = "gapdrive-";
const CACHE = PREFIX + VERSION;
// clientId -> the cache its page started with, kept where a restarted worker or the next
// build's worker finds it.
const PINS = "gapdrive-pins";

function pinUrl(clientId) {
  return new URL("__pin/" + encodeURIComponent(clientId), self.registration.scope).href;
}

async function sha256(buffer) {
  const digest = await crypto.subtle.digest("SHA-256", buffer);
  return Array.from(new Uint8Array(digest), byte => byte.toString(16).padStart(2, "0")).join("");
}

// Fetches every file (revalidated, so an unchanged file comes from the HTTP cache) and stores the set only when each one is the file this
// worker was built with: a server updated half way through fails the install, and the build
// already installed stays in use.
async function install() {
  const fetched = await Promise.all(Object.entries(FILES).map(async ([name, hash]) => {
    const response = await fetch(new Request(name, { cache: "no-cache" }));
    if (!response.ok) throw new Error(name + ": HTTP " + response.status);
    const body = await response.clone().arrayBuffer();
    if (await sha256(body) !== hash) throw new Error(name + " is not the file of build " + VERSION);
    return [name, response];
  }));
  const cache = await caches.open(CACHE);
  await Promise.all(fetched.map(([name, response]) => cache.put(name, response)));
}

self.addEventListener("install", event => {
  event.waitUntil(install().then(() => self.skipWaiting()));
});

// Drops the caches of builds no open page uses any more, and the pins of closed pages.
async function prune() {
  const pins = await caches.open(PINS);
  const inUse = new Set([CACHE]);
  for (const request of await pins.keys()) {
    const clientId = decodeURIComponent(request.url.slice(request.url.lastIndexOf("/") + 1));
    if (await self.clients.get(clientId)) {
      inUse.add(await (await pins.match(request)).text());
    } else {
      await pins.delete(request);
    }
  }
  for (const name of await caches.keys()) {
    if (name.startsWith(PREFIX) && name !== PINS && !inUse.has(name)) await caches.delete(name);
  }
}

self.addEventListener("activate", event => {
  event.waitUntil(self.clients.claim().then(prune));
});

// The file of the build a name asks for, "" being the page itself.
function fileName(url) {
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length) || "index.html";
  return Object.prototype.hasOwnProperty.call(FILES, name) ? name : null;
}

async function cacheOf(clientId) {
  if (!clientId) return CACHE;
  const pinned = await (await caches.open(PINS)).match(pinUrl(clientId));
  return pinned ? await pinned.text() : CACHE;
}

async function answer(event, name) {
  const navigating = event.request.mode === "navigate";
  const cacheName = navigating ? CACHE : await cacheOf(event.clientId);
  if (navigating && event.resultingClientId) {
    const pins = await caches.open(PINS);
    await pins.put(pinUrl(event.resultingClientId), new Response(CACHE));
    event.waitUntil(prune());
  }
  const cache = await caches.open(cacheName);
  const stored = await cache.match(name);
  return stored || fetch(event.request);
}

self.addEventListener("fetch", event => {
  if (event.request.method !== "GET") return;
  const name = fileName(new URL(event.request.url));
  if (name) event.respondWith(answer(event, name));
});

// A page that has started tells the worker, so the builds that pages closed since no longer
// hold their caches.
self.addEventListener("message", event => {
  if (event.data === "tidy") event.waitUntil(prune());
});
