// Usage records from the page: a batch of an earlier visit reaches the endpoint at the first
// delivery pass, as a POST without a Content-Type, and is then deleted from the documents and
// from IndexedDB; an endpoint that cannot be reached leaves the batch for a later pass; a page
// whose address and build name no endpoint records and sends nothing.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { useServerAndBrowser, openPage, advance } from "./support.js";

const shared = useServerAndBrowser();

const batches = (docs) => Object.keys(docs).filter((n) => /^(analytics|device)_\d+\.json$/.test(n));

// The names IndexedDB holds for the documents folder.
function storedNames(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open("/documents");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const keys = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").getAllKeys();
      keys.onsuccess = () => resolve(keys.result.map((k) => k.split("/").pop()));
      keys.onerror = () => reject(keys.error);
    };
  }));
}

describe("usage batches", () => {
  test("an earlier visit's batch is posted without Content-Type and then deleted everywhere",
    async () => {
      const context = await shared.browser.newContext({ viewport: { width: 480, height: 800 } });
      const page = await context.newPage();
      // The endpoint is the collection host; the game posts to its path "/v3/".
      const endpoint = shared.server.origin;
      // A first visit an hour ago leaves its device record in a batch file.
      const hourAgo = Math.floor(Date.now() / 1000) - 3600;
      await openPage(page, shared.server.origin, `?epoch=${hourAgo}&analytics-url=${encodeURIComponent(endpoint)}`);
      await page.waitForFunction(() => Object.keys(window.brimble.documents()).some((n) => n.startsWith("device_")));
      assert.ok(await page.evaluate(() => window.brimble.persisted()));
      const left = batches(await page.evaluate(() => window.brimble.documents()));
      assert.ok(left.length >= 1, "the first visit left a batch");

      // The next visit sends it with its first pass, 30 s after the start.
      shared.server.posts.length = 0;
      await openPage(page, shared.server.origin, `?analytics-url=${encodeURIComponent(endpoint)}`);
      await advance(page, 30000);
      await page.waitForFunction((names) => {
        const docs = window.brimble.documents();
        return names.every((n) => !(n in docs));
      }, left, { polling: 50 });
      assert.ok(await page.evaluate(() => window.brimble.persisted()));

      const sent = shared.server.posts.filter((p) => p.body.includes(`"analytics_type":"device"`));
      assert.ok(sent.length >= 1, "the batch reached the endpoint: " + JSON.stringify(shared.server.posts).slice(0, 600));
      for (const post of shared.server.posts) {
        assert.equal(post.method, "POST");
        assert.equal(post.headers["content-type"], undefined, "no Content-Type on the web");
        assert.equal(JSON.parse(post.body).times !== undefined, true);
      }
      const record = Object.values(JSON.parse(sent[0].body).times)[0];
      assert.equal(record.os, "html5");
      assert.match(record.name, /Mozilla\/5\.0/, "the device is the browser's own description");
      const stored = await storedNames(page);
      for (const name of left) assert.ok(!stored.includes(name), `${name} is gone from IndexedDB`);
      assert.ok(stored.includes("settings.json"), "and the rest is still there");
      await context.close();
    });

  test("without an endpoint no batch is made and nothing is posted", async () => {
    const context = await shared.browser.newContext({ viewport: { width: 480, height: 800 } });
    const page = await context.newPage();
    const posts = [];
    page.on("request", (request) => {
      if (request.method() !== "GET") posts.push(`${request.method()} ${request.url()}`);
    });
    // Two visits, the second past the time of its first delivery pass.
    const hourAgo = Math.floor(Date.now() / 1000) - 3600;
    await openPage(page, shared.server.origin, `?epoch=${hourAgo}`);
    await page.waitForTimeout(1000);
    assert.ok(await page.evaluate(() => window.brimble.persisted()));
    await openPage(page, shared.server.origin);
    // Past the first pass on the game's clock, then a moment for a request that it would start.
    await advance(page, 33000);
    await page.waitForTimeout(1000);
    const docs = await page.evaluate(() => window.brimble.documents());
    assert.ok("settings.json" in docs, "the visits kept their settings");
    assert.deepEqual(batches(docs), []);
    assert.deepEqual(posts, []);
    await context.close();
  });

  test("a batch whose endpoint cannot be reached stays for a later pass", async () => {
    const context = await shared.browser.newContext({ viewport: { width: 480, height: 800 } });
    const page = await context.newPage();
    const hourAgo = Math.floor(Date.now() / 1000) - 3600;
    // Port 9 on loopback refuses every connection.
    const endpoint = encodeURIComponent("http://127.0.0.1:9");
    await openPage(page, shared.server.origin, `?epoch=${hourAgo}&analytics-url=${endpoint}`);
    await page.waitForFunction(() => Object.keys(window.brimble.documents()).some((n) => n.startsWith("device_")));
    const earlier = await page.evaluate(() => window.brimble.documents());
    const left = batches(earlier);
    // A post of one of those files, refused.
    const refused = () => page.waitForEvent("requestfailed", (request) =>
      request.url().startsWith("http://127.0.0.1:9/") &&
      left.some((name) => request.postData() === earlier[name]));
    let failed = refused();
    await openPage(page, shared.server.origin, `?analytics-url=${endpoint}`);
    await advance(page, 30000);
    assert.equal((await failed).method(), "POST", "the pass tried to post the batch");
    // The pass after it sends the file again: it was kept.
    failed = refused();
    await advance(page, 30000);
    assert.equal((await failed).method(), "POST", "and the next one again");
    const docs = await page.evaluate(() => window.brimble.documents());
    for (const name of left) assert.ok(name in docs, `${name} waits for the next pass`);
    await context.close();
  });
});
