// The page as a player meets it: the first frame, the splash and the browser, a puzzle opened
// with the mouse, the quit dialog, a window that changes size, a phone's touch screen, and an
// address with options the page cannot use, mouse presses that came without a move, and the
// audio that runs only around sounds.
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  useServerAndBrowser, openPage, waitForScene, dump, clickId, tapId, firstTile, enterPuzzle,
  decodePng, drawnShare, settle, puzzleOf, pointOf, documents,
} from "./support.js";

const shared = useServerAndBrowser();

async function freshPage(options = { viewport: { width: 480, height: 800 } }) {
  const context = await shared.browser.newContext(options);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  return { context, page, errors };
}

test("the first frame is drawn, then the splash and the puzzle browser appear", async () => {
  const { context, page, errors } = await freshPage();
  await page.goto(`${shared.server.origin}/`);
  await waitForScene(page, null, "launch_logo");
  const splash = decodePng(await page.screenshot());
  assert.equal(splash.width, 480);
  assert.ok(drawnShare(splash) > 0.9, "the splash covers the screen");
  assert.ok(await page.locator("#loading").isHidden(), "the loading cover has gone");

  await waitForScene(page, "scene.menu", "btn_settings");
  const d = await dump(page);
  assert.ok(d.objects.some((o) => o.visible && /^tile_\d+$/.test(o.id)), "puzzle tiles on screen");
  assert.ok(drawnShare(decodePng(await page.screenshot())) > 0.9);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a tile clicked with the mouse opens its puzzle, and the menu button leads back", async () => {
  const { context, page, errors } = await freshPage();
  await openPage(page, shared.server.origin);
  const { tile } = await enterPuzzle(page);
  const d = await dump(page);
  assert.ok(d.objects.filter((o) => /^cell_\d+$/.test(o.id || "")).length >= 36);
  await clickId(page, "btn_menu");
  await waitForScene(page, "scene.menu", tile);
  assert.deepEqual(errors, []);
  await context.close();
});

test("Escape in the browser opens the quit dialog; its first button stays, its second closes",
  async () => {
    const { context, page } = await freshPage();
    await openPage(page, shared.server.origin);
    const dialog = page.locator("dialog#alert");
    await page.keyboard.press("Escape");
    await dialog.waitFor({ state: "visible" });
    const buttons = dialog.locator("button");
    assert.equal(await buttons.count(), 2);
    assert.ok((await page.locator("#alert-title").textContent()).length > 0);
    assert.ok(await buttons.nth(0).evaluate((b) => b === document.activeElement),
      "the first button has the keyboard");

    // Keyboard: Enter on the focused first button answers it and the game runs on.
    await page.keyboard.press("Enter");
    await dialog.waitFor({ state: "hidden" });
    await page.waitForTimeout(200);
    assert.ok(await page.locator("#closed").isHidden());
    assert.equal((await dump(page)).scene, "scene.menu");

    // Escape inside the dialog dismisses it without an answer.
    await page.keyboard.press("Escape");
    await dialog.waitFor({ state: "visible" });
    await page.keyboard.press("Escape");
    await dialog.waitFor({ state: "hidden" });
    assert.ok(await page.locator("#closed").isHidden());

    await page.keyboard.press("Escape");
    await dialog.waitFor({ state: "visible" });
    await buttons.nth(1).click();
    await page.locator("#closed").waitFor({ state: "visible" });
    assert.ok(await page.locator("#restart").evaluate((b) => b === document.activeElement));
    await page.locator("#restart").click();
    await waitForScene(page, "scene.menu", "btn_settings");
    await context.close();
  });

test("the canvas follows the window's size and its pixel ratio", async () => {
  const { context, page } = await freshPage({ viewport: { width: 480, height: 800 },
                                              deviceScaleFactor: 2 });
  await openPage(page, shared.server.origin);
  const size = () => page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(await size(), [960, 1600]);
  assert.equal((await dump(page)).canvas.scale, 1);

  await page.setViewportSize({ width: 800, height: 600 });
  // Once the size has settled, the content area reaches every edge of the wider window.
  await page.waitForFunction(() => Module.canvas.width === 1600 &&
    window.brimble.dump().canvas.scale === 0.75 && window.brimble.dump().canvas.x === 0);
  assert.deepEqual(await size(), [1600, 1200]);
  assert.deepEqual((await dump(page)).content.size, [1066.67, 800]);
  // The test interface turns the page as the harness's "resize" does, and gives it back.
  await page.evaluate(() => window.brimble.resize(400, 700));
  await page.waitForFunction(() => window.brimble.dump().content.pixels.join() === "400,700" &&
    window.brimble.dump().content.origin.join() === "0,0");
  assert.deepEqual((await dump(page)).content.size, [480, 840]);
  await page.evaluate(() => window.brimble.resize());
  await page.waitForFunction(() => window.brimble.dump().content.pixels.join() === "800,600" &&
    window.brimble.dump().content.origin.join() === "0,0");
  // A tile is still where the dump says it is.
  const tile = await firstTile(page);
  await clickId(page, tile);
  await waitForScene(page, "scene.game", "cell_1");
  const shot = decodePng(await page.screenshot());
  assert.equal(shot.width, 1600, "drawn at the device's pixels");
  await context.close();
});

test("a phone: a tall viewport at three pixels per point, played by touch", async () => {
  const { context, page, errors } = await freshPage({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  await openPage(page, shared.server.origin);
  assert.deepEqual(await page.evaluate(() => [Module.canvas.width, Module.canvas.height]), [1170, 2532]);
  assert.ok(Math.abs((await dump(page)).canvas.scale - 390 / 480) < 1e-6);
  const tile = await firstTile(page);
  await tapId(page, tile);
  await waitForScene(page, "scene.game", "popup_explanation_btn_close");
  await settle(page);
  await tapId(page, "popup_explanation_btn_close");
  await page.waitForFunction(() => !window.brimble.dump().objects.some(
    (o) => o.id === "popup_explanation_btn_close" && o.visible));
  assert.deepEqual(errors, []);
  await context.close();
});

test("an address with unknown or bad options still plays, with the good ones applied", async () => {
  const texts = async (query) => {
    const { context, page, errors } = await freshPage();
    await openPage(page, shared.server.origin, query);
    const d = await dump(page);
    await context.close();
    assert.deepEqual(errors, []);
    return d.objects.filter((o) => o.text).map((o) => o.text).join(" ");
  };
  const german = await texts("?locale=de&seed=x&bogus=1&headless&%zz");
  const english = await texts("?locale=en");
  assert.notEqual(german, english, "locale=de took effect beside the bad options");
});

test("a link behind the parental gate opens in a new tab", async () => {
  const { context, page, errors } = await freshPage();
  await openPage(page, shared.server.origin);
  await clickId(page, "btn_settings");
  await waitForScene(page, "scene.menu", "popup_settings_btn_privacy");
  await settle(page);
  await clickId(page, "popup_settings_btn_privacy");
  await waitForScene(page, "scene.menu", "answer_field");
  await settle(page);
  const d = await dump(page);
  const text = (id) => Number(d.objects.find((o) => o.id === id).text);
  const sum = text("popup_parental_first") + text("popup_parental_second");
  await clickId(page, "answer_field");
  await page.waitForTimeout(300);  // the field takes the keyboard at the next frame
  // The maker's site lies beyond loopback, so the new tab's request is what shows the address.
  const requested = [];
  context.on("request", (request) => requested.push(request.url()));
  const opened = context.waitForEvent("page");
  await page.keyboard.type(String(sum));
  const tab = await opened;
  assert.notEqual(tab, page);
  await tab.waitForLoadState().catch(() => {});
  assert.ok(requested.includes("https://www.fennora.com/privacy-policy/"), requested.join(" "));
  assert.deepEqual(errors, []);
  await context.close();
});

test("the mouse wheel scrolls the puzzle list", async () => {
  const { context, page } = await freshPage();
  await openPage(page, shared.server.origin);
  const tile = await firstTile(page);
  const top = async () => (await dump(page)).objects.find((o) => o.id === tile).bounds[1];
  const before = await top();
  await page.mouse.move(240, 500);
  await page.mouse.wheel(0, 300);
  await page.waitForFunction(([id, y]) => window.brimble.dump().objects.find((o) => o.id === id)
    .bounds[1] < y - 100, [tile, before]);
  await settle(page);
  assert.ok((await top()) < before - 100, "the list moved up under the wheel");
  await context.close();
});

test("a scrolled list keeps its tile in view as the window turns, and that tile opens", async () => {
  const { context, page, errors } = await freshPage({ viewport: { width: 820, height: 1180 } });
  await openPage(page, shared.server.origin);
  const first = await firstTile(page);
  await page.mouse.move(410, 800);
  for (let i = 0; i < 4; i++) await page.mouse.wheel(0, 400);
  await page.waitForFunction((id) => !window.brimble.dump().objects.some(
    (o) => o.id === id && o.visible), first);
  await settle(page);
  const inView = await firstTile(page);
  for (const viewport of [{ width: 1180, height: 820 }, { width: 820, height: 1180 }]) {
    await page.setViewportSize(viewport);
    await page.waitForFunction(([w, h]) => {
      const c = window.brimble.dump().content;
      return c.pixels.join() === `${w},${h}` && c.origin.join() === "0,0";
    }, [viewport.width, viewport.height]);
    await settle(page);
    assert.ok((await dump(page)).objects.some((o) => o.id === inView && o.visible),
              `${inView} in view at ${viewport.width} x ${viewport.height}`);
  }
  await clickId(page, inView);
  await waitForScene(page, "scene.game", "cell_1");
  assert.deepEqual(errors, []);
  await context.close();
});

test("mouse presses sent without a move act at their own point, not where the pointer was",
  async () => {
    const { context, page, errors } = await freshPage();
    await openPage(page, shared.server.origin);
    const { tile, game } = await enterPuzzle(page);
    await settle(page);
    const { given } = await puzzleOf(page, tile);
    const cells = given.flatMap((code, i) => (code === " " ? [i + 1] : [])).slice(0, 3);
    // The pointer moves to the first cell and clicks; the others are pressed where they are,
    // with no move in between, as automation and some assistive tools press.
    const [first, ...rest] = cells;
    await clickId(page, `cell_${first}`);
    const cdp = await context.newCDPSession(page);
    for (const cell of rest) {
      const { x, y } = await pointOf(page, `cell_${cell}`);
      for (const type of ["mousePressed", "mouseReleased"])
        await cdp.send("Input.dispatchMouseEvent", { type, x, y, button: "left", clickCount: 1 });
    }
    await page.waitForFunction(([game, step]) => {
      const text = window.brimble.documents()[game];
      return text && JSON.parse(text).puzzle_step === step;
    }, [game, cells.length]);
    const grid = JSON.parse((await documents(page))[game]).step;
    // Each cell took the first picture once; pressed at the old point, the first would have
    // turned on to the second picture and the others stayed empty.
    const codes = cells.map((cell) => grid[cell - 1]);
    assert.notEqual(codes[0], " ");
    assert.deepEqual(codes, cells.map(() => codes[0]), `cells ${cells.join(", ")}: ${codes.join(", ")}`);
    assert.deepEqual(errors, []);
    await context.close();
  });

// The page as hidden or shown again; headless Chromium itself keeps every page visible.
async function setHidden(page, hidden) {
  await page.evaluate((hidden) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
    Object.defineProperty(document, "visibilityState", { configurable: true,
      get: () => (hidden ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

test("the audio runs around gestures and sounds, then sleeps, and sleeps at once when hidden",
  async () => {
    const { context, page, errors } = await freshPage();
    await openPage(page, shared.server.origin);
    const inState = (state, timeout) => page.waitForFunction(
      (state) => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === state,
      state, { timeout, polling: 20 });
    const state = () => page.evaluate(() => Module.SDL2.audioContext.state);

    // Before the first sound there is no audio at all, a gesture or not.
    await page.keyboard.press("Shift");
    await page.waitForTimeout(200);
    assert.equal(await page.evaluate(() => Boolean(Module.SDL2 && Module.SDL2.audioContext)), false);

    // The tile's click opens it; with no sound after, it sleeps.
    const { tile } = await enterPuzzle(page);
    await settle(page);
    await inState("suspended", 5000);
    // A key the game does nothing with is a gesture all the same, so the audio wakes for the
    // sound it might cause, and sleeps when none came.
    await page.keyboard.press("Shift");
    await inState("running", 3000);
    const woke = Date.now();
    await inState("suspended", 5000);
    assert.ok(Date.now() - woke >= 1500, `asleep ${Date.now() - woke} ms after the gesture`);

    const { given } = await puzzleOf(page, tile);
    await page.keyboard.press("Shift");
    await inState("running", 3000);
    await setHidden(page, true);
    await inState("suspended", 500);
    // Shown again it stays asleep until something may sound; a tap that sounds wakes it.
    await setHidden(page, false);
    await page.waitForTimeout(200);
    assert.equal(await state(), "suspended");
    await clickId(page, `cell_${given.indexOf(" ") + 1}`);
    await inState("running", 3000);
    assert.deepEqual(errors, []);
    await context.close();
  });
