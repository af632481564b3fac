// Progress kept in the browser: moves survive a reload and a browser restart with the same
// profile, a page that is hidden writes its playing time at once, and a browser that refuses
// storage still plays.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { rmSync } from "node:fs";
import {
  startServer, launch, launchWithProfile, newProfileDir, openPage, waitForScene, dump, clickId,
  enterPuzzle,
} from "./support.js";

let server;
before(async () => { server = await startServer(); });
after(async () => { await server.close(); });

async function documents(page) {
  return page.evaluate(() => window.brimble.documents());
}

// Opens the first puzzle and taps its cells until one takes a picture: gives the puzzle's tile
// and the saved game's name.
async function playOneMove(page) {
  const { tile, game } = await enterPuzzle(page);
  const before = (await documents(page))[game];
  for (let i = 1; i <= 64; i++) {
    await clickId(page, `cell_${i}`);
    const now = (await documents(page))[game];
    if (now !== before) return { tile, game };
  }
  throw new Error("no move was saved");
}

test("moves survive a reload and a browser restart", async () => {
  const profile = newProfileDir();
  let context;
  try {
    context = await launchWithProfile(profile);
    let page = context.pages()[0] || (await context.newPage());
    await openPage(page, server.origin);
    const { tile, game } = await playOneMove(page);
    // Back in the browser, so that leaving the page writes nothing more.
    await clickId(page, "btn_menu");
    await waitForScene(page, "scene.menu", `${tile}_resume`);
    const before = await documents(page);
    assert.ok(await page.evaluate(() => window.brimble.persisted()), "stored in IndexedDB");

    // Each visit adds its own usage batch; everything else comes back as it was.
    const kept = (docs) => Object.keys(docs).filter((n) => !/^(analytics|device)_/.test(n)).sort();
    const assertKept = (after, when) => {
      assert.deepEqual(kept(after), kept(before), when);
      for (const name of kept(before)) assert.equal(after[name], before[name], `${name} ${when}`);
    };
    await page.reload();
    await waitForScene(page, "scene.menu", `${tile}_resume`);
    assertKept(await documents(page), "after the reload");
    assert.ok(before[game]);

    await context.close();
    context = await launchWithProfile(profile);
    page = context.pages()[0] || (await context.newPage());
    await openPage(page, server.origin);
    assertKept(await documents(page), "after the browser was restarted");
    await waitForScene(page, "scene.menu", `${tile}_resume`);
  } finally {
    await context?.close();
    rmSync(profile, { recursive: true, force: true });
  }
});

// A fresh browser for one test, closed whatever the test does.
async function withPage(body, init) {
  const browser = await launch();
  try {
    const page = await browser.newPage({ viewport: { width: 480, height: 800 } });
    if (init) await page.addInitScript(init);
    await body(page);
  } finally {
    await browser.close();
  }
}

test("a page that becomes hidden writes its playing time at once", () => withPage(async (page) => {
  await openPage(page, server.origin);
  const { game } = await playOneMove(page);
  const atMove = JSON.parse((await documents(page))[game]).playtime;
  await page.waitForTimeout(3200);
  await page.evaluate(() => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  const hidden = JSON.parse((await documents(page))[game]).playtime;
  assert.ok(hidden >= atMove + 3, `playing time ${hidden} written on hiding (was ${atMove})`);
  assert.ok(await page.evaluate(() => window.brimble.persisted()));
}));

test("without IndexedDB the game plays on from memory", () => withPage(async (page) => {
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  await openPage(page, server.origin);
  const { game } = await playOneMove(page);
  assert.ok((await documents(page))[game]);
  assert.equal(await page.evaluate(() => window.brimble.persisted()), false, "storing failed");
  assert.ok(await page.locator("dialog#alert").isHidden(), "and nothing was said to the child");
  assert.deepEqual(errors, []);
}, () => {
  Object.defineProperty(window, "indexedDB", {
    get() { throw new DOMException("refused", "SecurityError"); } });
}));
