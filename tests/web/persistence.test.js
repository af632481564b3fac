// Progress kept in the browser: moves survive a reload and a browser restart with the same
// profile, a page that is hidden writes its playing time at once, the time played survives the
// page going away however it goes, a browser that refuses storage, or holds a garbled journal,
// still plays, and each change is stored by itself.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { rmSync } from "node:fs";
import {
  startServer, launch, launchWithProfile, newProfileDir, openPage, waitForScene, dump, clickId,
  enterPuzzle, advance, documents, playMoves,
} from "./support.js";

let server;
before(async () => { server = await startServer(); });
after(async () => { await server.close(); });

// Opens the first puzzle and plays one move: gives the puzzle's tile and the saved game's name.
async function playOneMove(page) {
  const { tile, game } = await enterPuzzle(page);
  await playMoves(page, tile, game, 1);
  return { tile, game };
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
  await advance(page, 3200);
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

const JOURNAL = "brimble-binary.documents-journal";

// However the page goes away, the next start finds the time played, give or take two seconds:
// what the app saves as the page goes reaches IndexedDB too late, if at all.
const departures = {
  "a reload": async (session) => {
    await session.page.reload();
  },
  "a closed tab": async (session) => {
    await session.page.close();
    session.page = await session.context.newPage();
  },
  // DevTools' close of a browser skips the pages' unload handlers, as a crash would; a person
  // closing the window closes its tabs first.
  "a closed browser": async (session) => {
    for (const open of session.context.pages()) await open.close();
    await session.context.close();
    session.context = await launchWithProfile(session.profile);
    session.page = session.context.pages()[0] || (await session.context.newPage());
  },
};

for (const [how, leave] of Object.entries(departures)) {
  test(`the time played is kept across ${how}`, async (t) => {
    const session = { profile: newProfileDir() };
    try {
      session.context = await launchWithProfile(session.profile);
      session.page = session.context.pages()[0] || (await session.context.newPage());
      await openPage(session.page, server.origin);
      const { tile, game } = await enterPuzzle(session.page);
      const from = (await dump(session.page)).time_ms;
      await playMoves(session.page, tile, game, 1);
      await advance(session.page, 10000);
      const played = ((await dump(session.page)).time_ms - from) / 1000;

      await leave(session);
      await openPage(session.page, server.origin);
      const kept = JSON.parse((await documents(session.page))[game]).playtime;
      assert.ok(Math.abs(kept - played) <= 2, `${kept} s kept of ${played.toFixed(1)} s played`);
      t.diagnostic(`${kept} s kept of ${played.toFixed(1)} s played`);
      // Once IndexedDB holds everything the journal has served.
      assert.ok(await session.page.evaluate(() => window.brimble.persisted()));
      assert.equal(await session.page.evaluate((key) => localStorage.getItem(key), JOURNAL), null);
    } finally {
      await session.context?.close();
      rmSync(session.profile, { recursive: true, force: true });
    }
  });
}

// Without localStorage there is no journal, and what IndexedDB keeps is kept as before.
const refusals = {
  refused: () => {
    Object.defineProperty(window, "localStorage", {
      get() { throw new DOMException("refused", "SecurityError"); } });
  },
  full: () => {
    Storage.prototype.setItem = () => { throw new DOMException("full", "QuotaExceededError"); };
  },
};

for (const [what, init] of Object.entries(refusals)) {
  test(`with localStorage ${what} the game plays and keeps its moves`, () => withPage(async (page) => {
    const errors = [];
    page.on("pageerror", (error) => errors.push(String(error)));
    await openPage(page, server.origin);
    const { tile, game } = await playOneMove(page);
    const saved = (await documents(page))[game];
    await clickId(page, "btn_menu");
    await waitForScene(page, "scene.menu", `${tile}_resume`);
    assert.ok(await page.evaluate(() => window.brimble.persisted()));
    await page.reload();
    await waitForScene(page, "scene.menu", `${tile}_resume`);
    assert.equal(JSON.parse((await documents(page))[game]).puzzle_step, JSON.parse(saved).puzzle_step);
    assert.deepEqual(errors, []);
  }, init));
}

test("a garbled journal is dropped and changes nothing", () => withPage(async (page) => {
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  await openPage(page, server.origin);
  assert.ok(await page.evaluate(() => window.brimble.persisted()));
  const clean = Object.keys(await documents(page)).filter((n) => !/^(analytics|device)_/.test(n));
  const garbled = [
    "{\"files\":{\"settings.json\":\"{\"",  // cut short
    "{\"files\":[\"settings.json\"]}",
    "{\"files\":{\"../resources/data/puzzles.json\":\"\",\"/documents/x.json\":\"{}\",\"..\":null,\"settings.json\":7}}",
  ];
  for (const text of garbled) {
    await page.evaluate(([key, text]) => localStorage.setItem(key, text), [JOURNAL, text]);
    await page.reload();
    await waitForScene(page, "scene.menu", "btn_settings");
    assert.ok(await page.evaluate(() => window.brimble.persisted()), text);
    assert.equal(await page.evaluate((key) => localStorage.getItem(key), JOURNAL), null, text);
    const docs = await documents(page);
    assert.deepEqual(Object.keys(docs).filter((n) => !/^(analytics|device)_/.test(n)), clean, text);
    assert.equal(typeof JSON.parse(docs["settings.json"]), "object", text);
  }
  assert.ok(await page.evaluate(() => FS.readFile("/resources/data/puzzles.json").length > 1000));
  assert.deepEqual(errors, []);
}));

test("each change reaches IndexedDB by itself: written, rewritten and removed files read back so",
  () => withPage(async (page) => {
    await openPage(page, server.origin);
    const change = (files) => page.evaluate(async (files) => {
      for (const [name, text] of Object.entries(files)) {
        const path = `/documents/${name}`;
        if (text === null) FS.unlink(path);
        else FS.writeFile(path, text);
        Module.brimblePage.documentsChanged(path);
      }
      return window.brimble.persisted();
    }, files);
    assert.ok(await change({ "kept.txt": "one", "gone.txt": "two", "same.txt": "three" }));
    assert.ok(await change({ "kept.txt": "one, then four", "gone.txt": null }));
    // Read back from IndexedDB alone: no journal is left to lay over it.
    assert.equal(await page.evaluate((key) => localStorage.getItem(key), JOURNAL), null);
    await page.reload();
    await waitForScene(page, "scene.menu", "btn_settings");
    const docs = await documents(page);
    assert.equal(docs["kept.txt"], "one, then four");
    assert.equal(docs["same.txt"], "three");
    assert.ok(!("gone.txt" in docs), "the removed file stays removed");
    assert.equal(typeof JSON.parse(docs["settings.json"]), "object");
  }));
