// The page on phones and tablets: the parental gate answered through a real input and the
// phone's own keyboard, sound started by a tap, the safe area keeping the header clear of a
// notch, and the page's language following the game's.
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  useServerAndBrowser, openPage, waitForScene, dump, tapId, settle, enterPuzzle, firstTile,
  puzzleOf, documents, decodePng,
} from "./support.js";

const shared = useServerAndBrowser();
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true,
                isMobile: true };

async function freshPage(options = phone) {
  const context = await shared.browser.newContext(options);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  return { context, page, errors };
}

function object(d, id) {
  const o = d.objects.filter((x) => x.id === id && x.visible).pop();
  if (!o) throw new Error(`no visible object ${id} in ${d.scene}`);
  return o;
}

// An object's box in CSS pixels of the page: [left, top, right, bottom].
function cssBox(d, id) {
  const [x0, y0, x1, y1] = object(d, id).bounds;
  const { x, y, scale } = d.canvas;
  return [x + x0 * scale, y + y0 * scale, x + x1 * scale, y + y1 * scale];
}

const inputs = (page) => page.evaluate(() => [...document.querySelectorAll("input.text-field")]
  .map((i) => { const r = i.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; }));
// The game takes a tap at its next frame: what is typed before that finds no field with the
// keyboard.
const nextFrame = (page) => page.evaluate(() => new Promise(
  (resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
const fieldText = async (page) => object(await dump(page), "answer_field").text;

async function openGate(page) {
  await tapId(page, "btn_settings");
  await waitForScene(page, "scene.menu", "popup_settings_btn_privacy");
  await settle(page);
  await tapId(page, "popup_settings_btn_privacy");
  await waitForScene(page, "scene.menu", "answer_field");
  await settle(page);
  const d = await dump(page);
  return Number(object(d, "popup_parental_first").text) + Number(object(d, "popup_parental_second").text);
}

test("on a phone the gate's answer field is a real input: a tap focuses it, what is typed reaches " +
     "the game, Enter answers, and it goes with the gate", async () => {
  const { context, page, errors } = await freshPage();
  await openPage(page, shared.server.origin);
  assert.deepEqual(await inputs(page), [], "no input while no field shows");
  const sum = await openGate(page);

  // One input, over the field's box, before any tap.
  const box = cssBox(await dump(page), "answer_field");
  const [placed] = await inputs(page);
  assert.equal((await inputs(page)).length, 1);
  placed.forEach((v, i) => assert.ok(Math.abs(v - box[i]) < 0.5, `input ${placed} over field ${box}`));

  await tapId(page, "answer_field");
  const focused = await page.evaluate(() => {
    const e = document.activeElement;
    return e && { tag: e.tagName, mode: e.inputMode, complete: e.autocomplete,
                  correct: e.getAttribute("autocorrect"),
                  capitalize: e.getAttribute("autocapitalize"), spell: e.spellcheck };
  });
  assert.deepEqual(focused, { tag: "INPUT", mode: "numeric", complete: "off", correct: "off",
                              capitalize: "off", spell: false }, "the tap focused the input at once");
  await nextFrame(page);

  // A phone's keyboard inserts text without key events; a hardware keyboard types and erases.
  await page.keyboard.insertText("7");
  await page.waitForFunction(() => window.brimble.dump().objects.find((o) => o.id === "answer_field").text === "7");
  await page.keyboard.type("5");
  await page.waitForFunction(() => window.brimble.dump().objects.find((o) => o.id === "answer_field").text === "75");
  await page.keyboard.press("Backspace");
  await page.keyboard.press("Backspace");
  await page.waitForFunction(() => window.brimble.dump().objects.find((o) => o.id === "answer_field").text === "");
  assert.equal((await dump(page)).scene, "scene.menu", "Backspace in the field did not go back");

  // Enter answers: a wrong answer keeps the gate and takes the keyboard away.
  await page.keyboard.insertText("7");
  await page.waitForFunction(() => window.brimble.dump().objects.find((o) => o.id === "answer_field").text === "7");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.activeElement?.tagName !== "INPUT");
  assert.equal(await fieldText(page), "7");
  assert.ok(object(await dump(page), "popup_parental_first"), "the gate stays open");

  // Tapped again and answered right: the gate opens the link and closes, and its input goes.
  const opened = context.waitForEvent("page");
  await tapId(page, "answer_field");
  assert.equal(await page.evaluate(() => document.activeElement.tagName), "INPUT");
  await nextFrame(page);
  await page.keyboard.press("Backspace");
  await page.keyboard.insertText(String(sum));
  await opened;
  await page.waitForFunction(() => !document.querySelector("input.text-field"), null, { timeout: 5000 });
  assert.equal(await page.evaluate(() => document.activeElement.id), "canvas");
  assert.deepEqual(errors, []);
  await context.close();
});

test("the input follows its field when the window changes size", async () => {
  const { context, page } = await freshPage();
  await openPage(page, shared.server.origin);
  await openGate(page);
  await page.setViewportSize({ width: 768, height: 1024 });
  await page.waitForFunction(() => Math.abs(window.brimble.dump().canvas.scale - 390 / 480) > 0.01);
  await settle(page);
  // Settled, the browser is built again for the new size: the gate closes, its input with it.
  await page.waitForFunction(() => window.brimble.dump().content.origin.join() === "0,0" &&
    !window.brimble.dump().objects.some((o) => o.id === "answer_field" && o.visible));
  assert.deepEqual(await inputs(page), []);
  // Opened again, the input lies over the new field.
  await openGate(page);
  const box = cssBox(await dump(page), "answer_field");
  const [placed] = await inputs(page);
  placed.forEach((v, i) => assert.ok(Math.abs(v - box[i]) < 0.5, `input ${placed} over field ${box}`));
  await context.close();
});

test("a phone turned during a game: the canvas fills the page without a band, the move " +
     "made before stays, and a tap after the turn lands on its cell", async () => {
  const { context, page, errors } = await freshPage();
  await openPage(page, shared.server.origin);
  const tile = await firstTile(page);
  const game = `game${tile.slice(5).padStart(4, "0")}.json`;
  await tapId(page, tile);
  await waitForScene(page, "scene.game", "popup_explanation_btn_close");
  await settle(page);
  await tapId(page, "popup_explanation_btn_close");
  await page.waitForFunction(() => !window.brimble.dump().objects.some(
    (o) => o.id === "popup_explanation" && o.visible));
  await settle(page);
  const { given } = await puzzleOf(page, tile);
  const empty = given.flatMap((code, i) => (code === " " ? [i] : []));
  const saved = () => documents(page).then((d) => JSON.parse(d[game] || "{}"));
  const savedStep = (step) => page.waitForFunction(([game, step]) => {
    const text = window.brimble.documents()[game];
    return text && JSON.parse(text).puzzle_step === step;
  }, [game, step], { timeout: 10000 });
  await tapId(page, `cell_${empty[0] + 1}`);
  await savedStep(1);

  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForFunction(() => {
    const d = window.brimble.dump();
    return d.content.pixels.join() === "844,390" && d.canvas.x === 0 && d.scene === "scene.game";
  }, null, { timeout: 5000 });
  await settle(page);
  const rect = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return [r.left, r.top, r.width, r.height, Module.canvas.width, Module.canvas.height];
  });
  assert.deepEqual(rect, [0, 0, 844, 390, 2532, 1170], "the canvas fills the page");
  // No black band on any edge: the background reaches everywhere.
  const shot = decodePng(await page.screenshot());
  const black = [];
  for (let x = 2; x < shot.width; x += 40)
    for (const y of [2, shot.height - 3]) if (shot.pixel(x, y).slice(0, 3).every((v) => v < 10)) black.push([x, y]);
  for (let y = 2; y < shot.height; y += 40)
    for (const x of [2, shot.width - 3]) if (shot.pixel(x, y).slice(0, 3).every((v) => v < 10)) black.push([x, y]);
  assert.deepEqual(black, [], "black pixels at the edges");

  await tapId(page, `cell_${empty[1] + 1}`);
  await savedStep(2);
  const after = await saved();
  assert.notEqual(after.step[empty[0]], given[empty[0]], "the move before the turn stays");
  assert.notEqual(after.step[empty[1]], given[empty[1]], "the tapped cell took the picture");
  assert.equal(after.step.filter((code, i) => code !== given[i]).length, 2, "no other cell changed");
  assert.deepEqual(errors, []);
  await context.close();
});

test("a tap starts the sound, though only its end counts as the player's gesture", async () => {
  // Headless Chromium lets every page play without a gesture (and the pages it drives count as
  // activated from the start), so a phone's rule is played here: the context is suspended, and
  // resuming it succeeds only inside an event that gives the player's activation (a touch gives
  // it at its end, not its start).
  const { context, page, errors } = await freshPage();
  await openPage(page, shared.server.origin);
  // The audio opens with the first sound, a tile's click.
  await enterPuzzle(page);
  await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext);
  const suspended = await page.evaluate(async () => {
    const ctx = Module.SDL2.audioContext;
    await ctx.suspend();
    const resume = ctx.resume.bind(ctx);
    const gestures = ["touchend", "pointerup", "click", "keydown", "mousedown"];
    // As the standard has it, a resume that is not allowed waits, unanswered.
    window.refusedResumes = [];
    ctx.resume = () => {
      if (gestures.includes(window.event && window.event.type)) return resume();
      window.refusedResumes.push(window.event && window.event.type);
      return new Promise(() => {});
    };
    return ctx.state === "suspended";
  });
  assert.ok(suspended, "silent before the tap");
  // The header's empty middle, which nothing of the game answers.
  await page.touchscreen.tap(195, 40);
  await page.waitForFunction(() => Module.SDL2.audioContext.state === "running", null,
                             { timeout: 5000 });
  // SDL's own tries, at the touch's start, were refused: alone they would have left it silent.
  const refused = await page.evaluate(() => window.refusedResumes);
  assert.ok(refused.length > 0 && refused.every((type) => type === "touchstart"), refused.join());
  // A context that an interruption suspends later starts again at the next tap.
  await page.evaluate(() => Module.SDL2.audioContext.suspend());
  await page.touchscreen.tap(195, 40);
  await page.waitForFunction(() => Module.SDL2.audioContext.state === "running", null,
                             { timeout: 5000 });
  assert.deepEqual(errors, []);
  await context.close();
});

test("the safe area keeps the header clear of a notch; a named ?insets= wins; a new size " +
     "reads it again", async () => {
  // The logo's and the settings button's boxes in CSS pixels, with the screen's insets set.
  const header = async (viewport, insets, query = "") => {
    const { context, page, errors } = await freshPage({ ...phone, viewport });
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets });
    await openPage(page, shared.server.origin, query);
    const d = await dump(page);
    assert.deepEqual(errors, []);
    return { context, page, d, logo: cssBox(d, "logo"), settings: cssBox(d, "btn_settings") };
  };
  const none = { top: 0, left: 0, bottom: 0, right: 0 };
  const near = (a, b, what) => assert.ok(Math.abs(a - b) < 1, `${what}: ${a} vs ${b}`);

  // Portrait with a notch on top: the header moves down by it.
  const upright = { width: 390, height: 844 };
  const plain = await header(upright, none);
  const notched = await header(upright, { top: 47, left: 0, bottom: 34, right: 0 });
  near(notched.logo[1] - plain.logo[1], 47, "the logo moved below the notch");
  near(notched.settings[1] - plain.settings[1], 47, "the settings button moved below the notch");
  const scale = notched.d.canvas.scale;
  notched.d.canvas.insets.forEach((v, i) => near(v, [47, 0, 34, 0][i] / scale, "insets in units"));
  await plain.context.close();
  await notched.context.close();

  // Landscape with the notch at the side: the header keeps out of both side zones.
  const wide = { width: 844, height: 390 };
  const side = { top: 0, left: 47, bottom: 21, right: 47 };
  const flat = await header(wide, none);
  assert.ok(flat.logo[0] < 47, "without insets the logo lies in the notch's zone");
  const turned = await header(wide, side);
  assert.ok(turned.logo[0] >= 47, `logo at ${turned.logo[0]}`);
  assert.ok(turned.settings[2] <= 844 - 47, `settings button ends at ${turned.settings[2]}`);
  await flat.context.close();

  // A new size reads the insets again, in the units of the new scale.
  const cdp = await turned.context.newCDPSession(turned.page);
  await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: { ...side, left: 60 } });
  await turned.page.setViewportSize({ width: 843, height: 390 });
  await turned.page.waitForFunction(() => window.brimble.dump().canvas.insets[1] > 100);
  const c = (await dump(turned.page)).canvas;
  near(c.insets[1], (60 - c.x) / c.scale, "the new left inset");
  await turned.context.close();

  // Named in the address, the insets stay as named.
  const named = await header(wide, side, "?insets=0,0,0,0");
  assert.deepEqual(named.d.canvas.insets, [0, 0, 0, 0]);
  near(named.logo[0], flat.logo[0], "the named insets' logo");
  await named.context.close();
});

test("the page's language is the game's, at start and after a change", async () => {
  const { context, page, errors } = await freshPage({ viewport: { width: 480, height: 800 } });
  const lang = () => page.evaluate(() => document.documentElement.lang);
  await openPage(page, shared.server.origin, "?locale=de&simulator");
  assert.equal(await lang(), "de");
  // The simulator's language switch: "[" then 3 speaks Spanish.
  await page.keyboard.press("[");
  await page.keyboard.press("3");
  await page.waitForFunction(() => document.documentElement.lang === "es", null, { timeout: 5000 });
  await waitForScene(page, "scene.menu", "btn_settings");
  assert.equal(await page.evaluate(() => window.brimble.persisted()), true);
  await page.reload();
  await waitForScene(page, "scene.menu", "btn_settings");
  assert.equal(await lang(), "es", "the pinned choice after a reload");
  assert.deepEqual(errors, []);
  await context.close();
});
