// Tabs of one browser profile: one plays at a time, another waits behind a cover and may take
// the game over, both ways, and nothing either saved is lost; a tab that gave up stays still
// through its delivery pass; an owner that does not answer keeps the game until its tab
// closes; and a browser without Web Locks or BroadcastChannel plays in every tab as before.
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  useServerAndBrowser, openPage, waitForScene, clickId, enterPuzzle, settle, advance, documents,
  playMoves, visibleIds, dump,
} from "./support.js";

const shared = useServerAndBrowser();

async function newContext() {
  return shared.browser.newContext({ viewport: { width: 480, height: 800 } });
}

// A page of the context; its errors go to the list.
async function newPage(context, errors) {
  const page = await context.newPage();
  page.on("pageerror", (error) => errors.push(String(error)));
  return page;
}

const cover = (page) => page.locator("#elsewhere");

// Presses "Play here" in the page and waits until the owner has let go and the puzzle browser is
// drawn here; gives how long each took (the second includes the splash).
async function playHere(page, owner) {
  const from = Date.now();
  await page.locator("#play-here").click();
  await cover(owner).waitFor({ state: "visible" });
  const handed = Date.now() - from;
  await waitForScene(page, "scene.menu", "btn_settings");
  return `${handed} ms, drawn after ${Date.now() - from} ms`;
}

// Everything but the usage batches, which each visit adds to.
const progress = (docs) => Object.fromEntries(Object.entries(docs)
  .filter(([name]) => !/^(analytics|device)_/.test(name)));

const step = (docs, game) => JSON.parse(docs[game]).puzzle_step;

test("one tab plays at a time, Play here hands the game over both ways, and nothing is lost",
  async (t) => {
    const context = await newContext();
    const errors = [];
    const b = await newPage(context, errors);
    await openPage(b, shared.server.origin);
    // A, opened later, waits: its game has not started.
    const a = await newPage(context, errors);
    await a.goto(`${shared.server.origin}/`);
    await cover(a).waitFor({ state: "visible" });
    assert.equal(await a.evaluate(() => Module.calledRun === true), false);

    const took = await playHere(a, b);
    assert.ok(await b.locator("#closed").isHidden(), "B says the game is elsewhere, not closed");
    const first = await enterPuzzle(a);
    await playMoves(a, first.tile, first.game, 4);
    await advance(a, 3000);

    // B asks back while A is in the puzzle: A's exit writes the time before it lets go.
    const tookBack = await playHere(b, a);
    const handed = await documents(a);
    let seen = await documents(b);
    assert.equal(seen[first.game], handed[first.game]);
    assert.equal(step(seen, first.game), 4);
    assert.ok(JSON.parse(seen[first.game]).playtime >= 3, seen[first.game]);

    // B plays the same puzzle on, then another one.
    await clickId(b, first.tile);
    await waitForScene(b, "scene.game", "popup_resume_btn1");
    await settle(b);
    await clickId(b, "popup_resume_btn1");
    await b.waitForFunction(() => !window.brimble.dump().objects.some(
      (o) => o.id === "popup_resume" && o.visible));
    await settle(b);
    await playMoves(b, first.tile, first.game, 2);
    await clickId(b, "btn_menu");
    await waitForScene(b, "scene.menu", `${first.tile}_resume`);
    const tiles = visibleIds(await dump(b), "tile_").filter((id) => /^tile_\d+$/.test(id));
    const second = await enterPuzzle(b, tiles.find((id) => id !== first.tile));
    await playMoves(b, second.tile, second.game, 1);
    await clickId(b, "btn_menu");
    await waitForScene(b, "scene.menu", `${second.tile}_resume`);

    // A, whose game ended, loads anew to take it back, and finds all of B's.
    await playHere(a, b);
    seen = await documents(a);
    assert.deepEqual(progress(seen), progress(await documents(b)));
    assert.equal(step(seen, first.game), 6);
    assert.equal(step(seen, second.game), 1);

    // And a reload of the owner keeps it all, with no cover in the way.
    await a.reload();
    await waitForScene(a, "scene.menu", `${second.tile}_resume`);
    assert.ok(await cover(a).isHidden());
    assert.deepEqual(progress(await documents(a)), progress(seen));
    assert.deepEqual(errors, []);
    t.diagnostic(`Play here: the owner let go after ${took}; back (loaded anew) ${tookBack}`);
    await context.close();
  });

test("a tab that gave up stays still through its delivery pass", async () => {
  const context = await newContext();
  const errors = [];
  const endpoint = encodeURIComponent(shared.server.origin);
  const b = await newPage(context, errors);
  // An earlier visit left a usage batch, so that a pass in B would deliver and delete a file.
  const hourAgo = Math.floor(Date.now() / 1000) - 3600;
  await openPage(b, shared.server.origin, `?epoch=${hourAgo}&analytics-url=${endpoint}`);
  await b.waitForFunction(() => Object.keys(window.brimble.documents()).some((n) => n.startsWith("device_")));
  assert.ok(await b.evaluate(() => window.brimble.persisted()));
  const earlier = Object.keys(await documents(b)).filter((n) => n.startsWith("device_"));
  await openPage(b, shared.server.origin, `?analytics-url=${endpoint}`);

  const a = await newPage(context, errors);
  await a.goto(`${shared.server.origin}/?analytics-url=${endpoint}`);
  await cover(a).waitFor({ state: "visible" });
  await playHere(a, b);
  const { tile, game } = await enterPuzzle(a);
  await playMoves(a, tile, game, 4);
  await clickId(a, "btn_menu");
  await waitForScene(a, "scene.menu", `${tile}_resume`);
  assert.ok(await a.evaluate(() => window.brimble.persisted()));

  shared.server.posts.length = 0;
  await b.evaluate(() => window.brimble.advance(31000));
  await a.reload();
  await waitForScene(a, "scene.menu", `${tile}_resume`);
  const docs = await documents(a);
  assert.equal(step(docs, game), 4, "A's moves are all there");
  for (const name of earlier) assert.ok(name in docs, `${name} waits for the owner's pass`);
  assert.deepEqual(shared.server.posts, [], "B posted nothing");
  assert.deepEqual(errors, []);
  await context.close();
});

test("an owner that does not answer keeps the game until its tab closes", async () => {
  const context = await newContext();
  const errors = [];
  const a = await newPage(context, errors);
  // A hears nothing, as a hung tab would.
  await a.addInitScript(() => {
    window.BroadcastChannel = class {
      postMessage() {}
      close() {}
    };
  });
  await openPage(a, shared.server.origin);
  const b = await newPage(context, errors);
  // The page's clock, so that its wait for an answer passes at once.
  await b.clock.install();
  await b.goto(`${shared.server.origin}/`);
  await cover(b).waitFor({ state: "visible" });
  const before = await b.locator("#elsewhere-text").textContent();
  await b.locator("#play-here").click();
  await b.clock.fastForward(5000);
  await b.waitForFunction((text) => document.getElementById("elsewhere-text").textContent !== text,
    before);
  assert.match(await b.locator("#elsewhere-text").textContent(), /does not answer/);
  assert.equal(await b.evaluate(() => Module.calledRun === true), false);
  assert.equal((await dump(a)).scene, "scene.menu", "A plays on");

  await a.close();
  await waitForScene(b, "scene.menu", "btn_settings");
  assert.ok(await cover(b).isHidden());
  assert.deepEqual(errors, []);
  await context.close();
});

test("without Web Locks or BroadcastChannel every tab plays, as before", async () => {
  const context = await newContext();
  await context.addInitScript(() => {
    Object.defineProperty(Navigator.prototype, "locks", { get: () => undefined });
    delete window.BroadcastChannel;
  });
  const errors = [];
  const pages = [await newPage(context, errors), await newPage(context, errors)];
  for (const page of pages) await openPage(page, shared.server.origin);
  for (const page of pages) assert.ok(await cover(page).isHidden());
  const { tile, game } = await enterPuzzle(pages[1]);
  await playMoves(pages[1], tile, game, 1);
  assert.deepEqual(errors, []);
  await context.close();
});
