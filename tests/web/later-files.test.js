// The pictures that the first frame (the splash) does not show come after it: the first download
// leaves them out, the puzzle browser's are asked for first (once the first download is in, while
// the game starts), and the game draws them once they arrive, in the room it kept for them,
// whichever comes first, the screen or its pictures.
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  useServerAndBrowser, openPage, waitForScene, dump, firstTile, clickId, settle, advance, holdBack,
} from "./support.js";

const shared = useServerAndBrowser();

// Whether the page (or the clip of it) comes to look as the expected screenshot within 5 s.
async function looksAs(page, expected, clip) {
  let shown = await page.screenshot({ clip });
  for (let i = 0; i < 50 && !shown.equals(expected); i++) {
    await page.waitForTimeout(100);
    shown = await page.screenshot({ clip });
  }
  return shown.equals(expected);
}
const HELP = "popup_explanation";

// Opens the first puzzle, whose help opens by itself on a first visit, and waits until it rests;
// gives the help's texts with their places, and a screenshot of the popup.
async function openHelp(page) {
  await clickId(page, await firstTile(page));
  await waitForScene(page, "scene.game", HELP);
  await settle(page);
  const d = await dump(page);
  const popup = d.objects.find((o) => o.id === HELP && o.visible);
  const [x0, y0, x1, y1] = popup.bounds.map((v) => v * d.canvas.scale);
  const clip = { x: d.canvas.x + x0, y: d.canvas.y + y0, width: x1 - x0, height: y1 - y0 };
  const texts = d.objects.filter((o) => o.visible && o.text).map((o) => [o.text, o.bounds]);
  return { texts, clip };
}

test("the fonts, the browser's and the help's pictures, the stars and the fanfare are not in the first " +
  "download: the browser's are asked for once it is in, the others after the first frame", async () => {
  const context = await shared.browser.newContext({ viewport: { width: 480, height: 800 } });
  const page = await context.newPage();
  const asked = [];
  page.on("request", (request) => asked.push(new URL(request.url()).pathname));
  await openPage(page, shared.server.origin);
  await page.waitForFunction(() => Module.brimblePage.arriving().length === 0);
  const later = ["/resources/images/solved_stars.png", "/resources/images/help/rule_equal.png",
    "/resources/images/image_animal_small1.png", "/resources/images/btn_hint.png",
    "/resources/images/background.jpg", "/resources/images/logo.png", "/resources/images/image_animal1.png",
    "/resources/audio/game_win.mp3", "/resources/fonts/OpenSans.ttf"];
  for (const path of later) {
    assert.ok(asked.includes(path), `${path} was fetched`);
    assert.ok(await page.evaluate((p) => FS.analyzePath(p).exists, path), `${path} is in the file system`);
  }
  // The fonts and the browser's pictures were asked for once the first download (the .wasm and
  // the .data) was in, before all the others; every other resource file once the first frame was
  // drawn.
  const browsers = (await page.evaluate(() => self.brimbleSite.first)).map((name) => "/" + name);
  assert.ok(browsers.includes("/resources/images/background.jpg") && browsers.length >= 10);
  const { fetched, firstDownloadIn, firstFrameAt } = await page.evaluate(() => {
    const entries = performance.getEntriesByType("resource");
    const ends = entries.filter((e) => /brimble-binary\.(wasm|data)$/.test(new URL(e.name).pathname))
      .map((e) => e.responseEnd);
    return {
      fetched: entries.filter((e) => new URL(e.name).pathname.startsWith("/resources/"))
        .map((e) => [new URL(e.name).pathname, e.startTime]),
      firstDownloadIn: ends.length === 2 ? Math.max(...ends) : Infinity,
      firstFrameAt: Module.brimblePage.firstFrameAt,
    };
  });
  assert.ok(fetched.length > later.length);
  for (const [path, startTime] of fetched) {
    if (browsers.includes(path)) {
      assert.ok(startTime >= firstDownloadIn, `${path} after the first download`);
      assert.ok(startTime < firstFrameAt, `${path} while the game starts`);
    } else assert.ok(startTime >= firstFrameAt, `${path} after the first frame`);
  }
  const order = asked.filter((p) => p.startsWith("/resources/"));
  assert.deepEqual(order.slice(0, browsers.length).sort(), [...browsers].sort(), "the browser's come first");
  for (const splash of ["launch_bg.jpg", "launch_logo.png"])
    assert.ok(!asked.includes(`/resources/images/${splash}`), `${splash} is in the first download`);
  const font = await page.evaluate(() => FS.stat("/resources/fonts/OpenSans.ttf").size);
  assert.ok(font < 60000, `the font that came is its subset (${font} bytes)`);
  await context.close();
});

test("a puzzle browser shown before its pictures arrive draws them once they are there", async () => {
  const query = "?seed=7";
  const before = await shared.browser.newContext({ viewport: { width: 480, height: 800 } });
  let page = await before.newPage();
  await openPage(page, shared.server.origin, query);
  await page.waitForFunction(() => Module.brimblePage.arriving().length === 0);
  await settle(page);
  const usualPixels = await page.screenshot();
  await before.close();

  // The browser first: the pictures are held back until it rests on screen.
  const context = await shared.browser.newContext({ viewport: { width: 480, height: 800 } });
  page = await context.newPage();
  const release = await holdBack(page, "**/resources/images/**");
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  await openPage(page, shared.server.origin, query);
  await settle(page);
  assert.ok((await page.evaluate(() => Module.brimblePage.arriving())).includes("/resources/images/background.jpg"));
  const d = await dump(page);
  assert.ok(d.objects.some((o) => o.visible && /^tile_\d+$/.test(o.id)), "the tiles are on screen");
  const waiting = await page.screenshot();
  assert.notDeepEqual(waiting, usualPixels, "no picture is drawn before it is there");

  release();
  await page.waitForFunction(() => Module.brimblePage.arriving().length === 0);
  assert.ok(await looksAs(page, usualPixels), "once there, the browser looks as it always does");
  assert.deepEqual(errors, []);
  await context.close();
});

test("a help opened before its pictures arrive shows them once they are there, as if they had come first", async () => {
  // The same puzzles in the same order both times.
  const query = "?seed=7";
  // The pictures came first: the help as it always looks.
  const before = await shared.browser.newContext({ viewport: { width: 480, height: 800 } });
  let page = await before.newPage();
  await openPage(page, shared.server.origin, query);
  await page.waitForFunction(() => Module.brimblePage.arriving().length === 0);
  const usual = await openHelp(page);
  const usualPixels = await page.screenshot({ clip: usual.clip });
  await before.close();

  // The help first: its pictures are held back until it rests on screen.
  const context = await shared.browser.newContext({ viewport: { width: 480, height: 800 } });
  page = await context.newPage();
  const release = await holdBack(page, "**/resources/images/help/*");
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  await openPage(page, shared.server.origin, query);
  const early = await openHelp(page);
  assert.ok((await page.evaluate(() => Module.brimblePage.arriving())).some((p) => p.includes("/help/")));
  assert.deepEqual(early.texts, usual.texts, "the texts keep their places: the pictures have their room");
  const waiting = await page.screenshot({ clip: early.clip });
  assert.notDeepEqual(waiting, usualPixels, "no picture is drawn before it is there");

  release();
  await page.waitForFunction(() => Module.brimblePage.arriving().length === 0);
  assert.ok(await looksAs(page, usualPixels, early.clip), "once there, the help looks as it always does");
  assert.deepEqual(errors, []);
  await context.close();
});

test("the splash stays until the fonts are there, and the browser then shows its texts", async () => {
  const context = await shared.browser.newContext({ viewport: { width: 480, height: 800 } });
  const page = await context.newPage();
  const release = await holdBack(page, "**/resources/fonts/*.ttf");
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  await page.goto(`${shared.server.origin}/`);
  await page.waitForFunction(() => Module.calledRun && window.brimble.dump(), null, { polling: 50 });
  await advance(page, 5000);
  await page.waitForTimeout(300);
  let d = await dump(page);
  assert.notEqual(d.scene, "scene.menu", "no browser without its fonts");
  assert.ok(d.objects.some((o) => o.id === "launch_logo" && o.visible), "the splash is on screen");

  release();
  await waitForScene(page, "scene.menu", "btn_settings");
  d = await dump(page);
  const texts = d.objects.filter((o) => o.visible && o.text);
  assert.ok(texts.length > 0);
  for (const o of texts) assert.ok(o.bounds[2] - o.bounds[0] > 1, `"${o.text}" is laid out in its font`);
  assert.deepEqual(errors, []);
  await context.close();
});
