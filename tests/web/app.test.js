// The site as an app: installable from the browser, played offline after one visit from the
// service worker's copy, a new build taken at the next start and never mixed with the old one, a
// worker that cannot install leaving the page as it was, and a loading bar over both large files.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { spawnSync } from "node:child_process";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import {
  startServer, launch, launchWithProfile, newProfileDir, openPage, dump, clickId, enterPuzzle, siteDir,
  advance, holdBack,
} from "./support.js";

const packSite = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../scripts/web/pack-site.py");

const documents = (page) => page.evaluate(() => window.brimble.documents());
const batches = (docs) => Object.keys(docs).filter((n) => /^(analytics|device)_\d+\.json$/.test(n));

// Resolves with the version of the worker that is active for the page.
const activeVersion = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.ready;
  const worker = registration.active;
  if (worker.state !== "activated")
    await new Promise((resolve) => worker.addEventListener("statechange", () => worker.state === "activated" && resolve()));
  return (await caches.keys()).filter((name) => name.startsWith("brimble-site-"));
});

// A copy of the built site that a test may change; pack-site.py lists it again after a change.
function siteCopy() {
  const dir = mkdtempSync(path.join(tmpdir(), "brimble-site-"));
  cpSync(siteDir, dir, { recursive: true, preserveTimestamps: true });
  return dir;
}
function repack(dir) {
  const run = spawnSync("python3", [packSite, dir, path.resolve(siteDir, "../../src/backends/web/page/service-worker.js")],
    { encoding: "utf8" });
  assert.equal(run.status, 0, run.stderr);
}

// Taps cells of the open puzzle until one takes a picture: the saved game changes and so do the
// cell's pixels on screen.
async function playOneMove(page, game) {
  let before = (await documents(page))[game];
  for (let i = 1; i <= 64; i++) {
    const cell = (await dump(page)).objects.find((o) => o.id === `cell_${i}` && o.visible);
    const { x, y, scale } = (await dump(page)).canvas;
    const clip = { x: x + cell.bounds[0] * scale, y: y + cell.bounds[1] * scale,
                   width: (cell.bounds[2] - cell.bounds[0]) * scale, height: (cell.bounds[3] - cell.bounds[1]) * scale };
    const pixels = await page.screenshot({ clip });
    await clickId(page, `cell_${i}`);
    const now = (await documents(page))[game];
    if (now !== before) {
      // The frame that shows it may come a little after the save.
      let after = await page.screenshot({ clip });
      for (let k = 0; k < 100 && after.equals(pixels); k++) {
        await page.waitForTimeout(100);
        after = await page.screenshot({ clip });
      }
      if (!after.equals(pixels)) return;
      // The visit's own save (its first, as it opens) can land with a tap on a given: the
      // next cell is tried.
      before = now;
    }
  }
  throw new Error("no tapped cell was saved and shown");
}

// Two at a time: the offline visit waits half a minute for its delivery pass while the rest run.
describe("the site as an app", { concurrency: 2 }, () => {
  test("Chromium finds it installable, with its name, colours, icons and favicon", async () => {
    const server = await startServer();
    const profile = newProfileDir();
    const context = await launchWithProfile(profile);
    try {
      const page = context.pages()[0] || (await context.newPage());
      await openPage(page, server.origin);
      await activeVersion(page);
      const cdp = await context.newCDPSession(page);
      assert.deepEqual((await cdp.send("Page.getInstallabilityErrors")).installabilityErrors, []);
      const { url, errors, data } = await cdp.send("Page.getAppManifest");
      assert.deepEqual(errors, []);
      const manifest = JSON.parse(data);
      assert.equal(manifest.name, "Brimble Binary");
      assert.equal(manifest.display, "standalone");
      // Relative, so that the site works under any path.
      assert.equal(new URL(manifest.start_url, url).href, `${server.origin}/`);
      assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
      assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);

      // Every icon is a PNG of the size it claims; the page's own links hold real pictures.
      const size = async (href) => {
        const response = await page.request.get(new URL(href, url).href);
        assert.equal(response.status(), 200, href);
        return decodePngSize(await response.body());
      };
      for (const icon of manifest.icons) {
        const [w, h] = icon.sizes.split("x").map(Number);
        assert.deepEqual(await size(icon.src), [w, h], icon.src);
      }
      assert.deepEqual(manifest.icons.map((i) => i.sizes).sort(), ["192x192", "512x512", "512x512"]);
      assert.ok(manifest.icons.some((i) => i.purpose === "maskable"));
      const links = await page.evaluate(() => Object.fromEntries(
        [...document.querySelectorAll("link[rel~=icon], link[rel=apple-touch-icon]")].map((l) => [l.rel, l.href])));
      assert.deepEqual(await size(links["apple-touch-icon"]), [180, 180]);
      const favicon = await page.request.get(links.icon);
      assert.equal(favicon.status(), 200);
      assert.equal(favicon.headers()["content-type"], "image/x-icon");
      assert.deepEqual([...(await favicon.body()).subarray(0, 4)], [0, 0, 1, 0], "an icon file");
    } finally {
      await context.close();
      await server.close();
      rmSync(profile, { recursive: true, force: true });
    }
  });

  test("after one visit it starts and plays with the network off; usage batches wait", async () => {
    const server = await startServer();
    const profile = newProfileDir();
    const context = await launchWithProfile(profile);
    try {
      const page = context.pages()[0] || (await context.newPage());
      const endpoint = encodeURIComponent(server.origin);
      // A visit an hour ago leaves its device record in a batch.
      const hourAgo = Math.floor(Date.now() / 1000) - 3600;
      await openPage(page, server.origin, `?epoch=${hourAgo}&analytics-url=${endpoint}`);
      await page.waitForFunction(() => Object.keys(window.brimble.documents()).some((n) => n.startsWith("device_")));
      assert.ok(await page.evaluate(() => window.brimble.persisted()));
      await activeVersion(page);

      await context.setOffline(true);
      server.requests.length = 0;
      const failedPosts = [];
      page.on("requestfailed", (request) => {
        if (request.method() === "POST") failedPosts.push(request.url());
      });
      await page.reload();
      await openPage(page, server.origin, `?analytics-url=${endpoint}`);
      // The pictures that come after the first frame come from the worker's cache as well.
      await page.waitForFunction(() => Module.brimblePage.arriving().length === 0, null, { timeout: 10000 });
      const waiting = batches(await documents(page));
      assert.ok(waiting.length >= 1);
      const { game } = await enterPuzzle(page);
      // A cell tapped offline is saved and shown.
      await playOneMove(page, game);
      // The browser's own check for a newer worker is the one request that playwright's offline
      // mode lets through; nothing that the page or the worker asked for came from the server.
      assert.deepEqual(server.requests.filter((r) => r.path !== "/service-worker.js"), [],
        "nothing of the site came from the server");

      // The first delivery pass comes 30 s after the start, on the game's clock; its posts fail
      // and the files stay.
      await advance(page, 30000);
      for (let i = 0; i < 15 && failedPosts.length === 0; i++) await page.waitForTimeout(1000);
      assert.ok(failedPosts.some((u) => u.startsWith(`${server.origin}/v3/`)), "the pass tried to post");
      assert.deepEqual(server.posts, []);
      const docs = await documents(page);
      for (const name of waiting) assert.ok(name in docs, `${name} waits for the network`);
      assert.ok(await page.evaluate(() => window.brimble.persisted()));
    } finally {
      await context.close();
      await server.close();
      rmSync(profile, { recursive: true, force: true });
    }
  });

  test("a new build waits for the next start, and a visit never mixes two builds", async () => {
    const dir = siteCopy();
    const server = await startServer({ site: dir });
    const profile = newProfileDir();
    const context = await launchWithProfile(profile);
    try {
      let page = context.pages()[0] || (await context.newPage());
      await openPage(page, server.origin);
      const [first] = await activeVersion(page);
      const seen = () => page.evaluate(() => [self.brimbleSite.version,
        document.documentElement.outerHTML.includes("<!-- a later build -->")]);
      const oldVersion = first.slice("brimble-site-".length);
      assert.deepEqual(await seen(), [oldVersion, false]);

      // A later build on the server: the page changes, so do its list and its worker.
      const index = path.join(dir, "index.html");
      writeFileSync(index, readFileSync(index, "utf8").replace("</body>", "<!-- a later build -->\n</body>"));
      repack(dir);
      const newVersion = /"version": "([0-9a-f]+)"/.exec(readFileSync(path.join(dir, "site-files.js"), "utf8"))[1];
      assert.notEqual(newVersion, oldVersion);

      // A reload during the visit finds the new worker and installs it, but still runs the old build.
      await page.reload();
      await openPage(page, server.origin);
      await page.evaluate(async () => {
        for (;;) {
          const registration = await navigator.serviceWorker.getRegistration();
          if (registration && registration.waiting) return;
          await new Promise((resolve) => setTimeout(resolve, 100));
        }
      });
      assert.deepEqual(await seen(), [oldVersion, false], "the old page and the old list together");

      // The tab closed, the browser hands over to the waiting worker once the old one is idle;
      // the next start then runs the new build alone.
      await page.close();
      page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      const versions = new Map();
      const handedOver = new Promise((resolve) => cdp.on("ServiceWorker.workerVersionUpdated", ({ versions: list }) => {
        for (const v of list) versions.set(v.versionId, v.status);
        const states = [...versions.values()];
        if (states.length > 1 && states.includes("activated") && !states.some((v) => v.startsWith("install")))
          resolve();
      }));
      await cdp.send("ServiceWorker.enable");
      await handedOver;
      await openPage(page, server.origin);
      assert.deepEqual(await seen(), [newVersion, true]);
      assert.deepEqual(await activeVersion(page), [`brimble-site-${newVersion}`], "the old cache is gone");
    } finally {
      await context.close();
      await server.close();
      rmSync(profile, { recursive: true, force: true });
      rmSync(dir, { recursive: true, force: true });
    }
  });

  // A worker that cannot install: the cache is full, or a file on the server is not the one the
  // list names (a build half copied to the server). The page plays online as before, in silence.
  const faults = [
    { name: "a full cache", prepare: async (page, origin) => {
      const cdp = await page.context().newCDPSession(page);
      await cdp.send("Storage.overrideQuotaForOrigin", { origin, quotaSize: 1024 * 1024 });
    } },
    { name: "a file that differs from the list", change: (dir) => {
      const script = path.join(dir, "brimble-page.js");
      writeFileSync(script, readFileSync(script, "utf8") + "\n// changed after the build\n");
      rmSync(`${script}.gz`, { force: true });
      rmSync(`${script}.br`, { force: true });
    } },
  ];
  for (const fault of faults) {
    test(`${fault.name}: no offline copy, and the page plays online as before`, async () => {
      const dir = fault.change ? siteCopy() : siteDir;
      if (fault.change) fault.change(dir);
      const server = await startServer({ site: dir });
      const browser = await launch();
      try {
        const page = await browser.newPage({ viewport: { width: 480, height: 800 } });
        const errors = [];
        page.on("pageerror", (error) => errors.push(String(error)));
        if (fault.prepare) {
          await page.goto(`${server.origin}/manifest.webmanifest`);
          await fault.prepare(page, server.origin);
        }
        await openPage(page, server.origin);
        // The install ends without a worker in charge and without a cache.
        assert.equal(await page.evaluate(() => window.brimble.keptForOffline()), false);
        assert.equal(await page.evaluate(() => navigator.serviceWorker.controller), null);
        assert.deepEqual(await page.evaluate(() => caches.keys()), []);
        const { game } = await enterPuzzle(page);
        await playOneMove(page, game);
        assert.ok(await page.evaluate(() => window.brimble.persisted()), "the documents are stored");
        assert.ok(await page.locator("dialog#alert").isHidden(), "nothing is said to the child");
        assert.deepEqual(errors, []);
      } finally {
        await browser.close();
        await server.close();
        if (fault.change) rmSync(dir, { recursive: true, force: true });
      }
    });
  }

  test("a cold load comes compressed: the game's files in at most 55 % of their own sizes", async () => {
    const server = await startServer();
    const browser = await launch();
    try {
      const page = await browser.newPage({ viewport: { width: 480, height: 800 } });
      const cdp = await page.context().newCDPSession(page);
      await cdp.send("Network.enable");
      const responses = new Map();
      cdp.on("Network.responseReceived", ({ requestId, response }) =>
        responses.set(requestId, { url: response.url, headers: response.headers }));
      let transferred = 0, decoded = 0;
      const sizes = new Map();
      cdp.on("Network.dataReceived", ({ requestId, dataLength }) =>
        sizes.set(requestId, (sizes.get(requestId) || 0) + dataLength));
      // The pictures that come after the first frame are compressed already.
      const game = ["/brimble-binary.wasm", "/brimble-binary.data", "/brimble-binary.js"];
      cdp.on("Network.loadingFinished", ({ requestId, encodedDataLength }) => {
        const response = responses.get(requestId);
        if (!response || !game.includes(new URL(response.url).pathname)) return;
        transferred += encodedDataLength;
        decoded += sizes.get(requestId) || 0;
      });
      await openPage(page, server.origin);
      const whole = await page.evaluate((names) => names.reduce((sum, name) => sum + self.brimbleSite.files[name.slice(1)].size, 0), game);
      const byName = Object.fromEntries([...responses.values()].map((r) => [new URL(r.url).pathname, r.headers]));
      const header = (name, key) => byName[name][key] || byName[name][key.toLowerCase()];
      assert.equal(header("/brimble-binary.wasm", "Content-Type"), "application/wasm");
      for (const name of game) {
        assert.match(header(name, "Content-Encoding") || "", /^(br|gzip)$/, name);
        assert.equal(header(name, "Vary"), "Accept-Encoding", name);
      }
      assert.equal(decoded, whole, "the whole game arrived");
      assert.ok(transferred <= 0.55 * decoded, `${transferred} bytes for ${decoded}`);
    } finally {
      await browser.close();
      await server.close();
    }
  });

  test("the loading bar counts the .wasm as well as the .data", async () => {
    const server = await startServer();
    const browser = await launch();
    try {
      const page = await browser.newPage({ viewport: { width: 480, height: 800 } });
      // The bar's every value, as the page sets it.
      await page.addInitScript(() => {
        window.barValues = [];
        document.addEventListener("DOMContentLoaded", () => {
          const bar = document.getElementById("loading-bar");
          new MutationObserver(() => {
            const m = /scaleX\(([\d.]+)\)/.exec(bar.style.transform);
            if (m) window.barValues.push(Number(m[1]));
          }).observe(bar, { attributes: true, attributeFilter: ["style"] });
        });
      });
      // The .wasm is held back until the .data is in.
      let dataDone = false;
      page.on("requestfinished", (request) => { if (request.url().endsWith(".data")) dataDone = true; });
      const release = await holdBack(page, "**/brimble-binary.wasm");
      const opened = openPage(page, server.origin);
      while (!dataDone) await new Promise((resolve) => setTimeout(resolve, 50));
      await page.waitForTimeout(500);
      const whileHeld = await page.evaluate(() => window.barValues.at(-1) ?? 0);
      assert.ok(whileHeld < 0.5, `the bar is short of full while the .wasm is out (${whileHeld})`);
      assert.equal(await page.locator("#loading-text").textContent(), "Loading…");
      release();
      await opened;
      const values = await page.evaluate(() => window.barValues);
      assert.equal(values.at(-1), 1, "full once both are in");
      assert.deepEqual(values, [...values].sort((a, b) => a - b), "it never goes back");
    } finally {
      await browser.close();
      await server.close();
    }
  });
});

// The width and height of a PNG, from its header.
function decodePngSize(buffer) {
  assert.equal(buffer.toString("latin1", 1, 4), "PNG");
  return [buffer.readUInt32BE(16), buffer.readUInt32BE(20)];
}
