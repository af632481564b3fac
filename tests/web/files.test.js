// The page's documents folder keeps the store's promises: a file replaced by a rename is gone,
// an unlinked name stays gone. Seen in the file system itself, and through a solved puzzle and
// a parent's reset, each of which deletes files that were saved over many times.
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  useServerAndBrowser, openPage, waitForScene, dump, clickId, enterPuzzle, settle, advance,
  documents, puzzleOf, playMoves,
} from "./support.js";

const shared = useServerAndBrowser();

async function freshPage() {
  const context = await shared.browser.newContext({ viewport: { width: 480, height: 800 } });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  await openPage(page, shared.server.origin);
  return { context, page, errors };
}

const visible = (d, id) => d.objects.some((o) => o.id === id && o.visible);

// The names of a puzzle's saved game and step files.
const progressOf = (docs, game) => Object.keys(docs).filter((n) => n.startsWith(game.slice(0, 8)));

test("a rename replaces the old file and an unlink removes the name", async () => {
  const { context, page } = await freshPage();
  const seen = await page.evaluate(() => {
    const dir = "/documents/";
    const read = (name) => (FS.analyzePath(dir + name).exists
      ? FS.readFile(dir + name, { encoding: "utf8" }) : null);
    const listed = (name) => FS.readdir("/documents").filter((n) => n === name).length;
    const steps = [];
    FS.writeFile(dir + "probe.json", "version 1");
    for (const version of [2, 3]) {
      FS.writeFile(dir + ".save-probe", `version ${version}`);
      FS.rename(dir + ".save-probe", dir + "probe.json");
      steps.push([read("probe.json"), listed("probe.json"), read(".save-probe")]);
    }
    FS.unlink(dir + "probe.json");
    steps.push([read("probe.json"), listed("probe.json")]);
    // A rename whose source is missing fails and leaves the target as it was.
    FS.writeFile(dir + "probe.json", "version 4");
    let failed = false;
    try {
      FS.rename(dir + ".save-missing", dir + "probe.json");
    } catch (error) {
      failed = true;
    }
    steps.push([read("probe.json"), listed("probe.json"), failed]);
    FS.unlink(dir + "probe.json");
    steps.push([read("probe.json"), listed("probe.json")]);
    return steps;
  });
  assert.deepEqual(seen, [
    ["version 2", 1, null],
    ["version 3", 1, null],
    [null, 0],
    ["version 4", 1, true],
    [null, 0],
  ]);
  await context.close();
});

test("a solved puzzle's tile shows its best time, and the puzzle opens afresh", async () => {
  const { context, page, errors } = await freshPage();
  const { tile, game } = await enterPuzzle(page);
  const { given, solution } = await puzzleOf(page, tile);
  // Every cell but the last, a pause, then the last: each tap rewrote the saved game.
  const taps = given.flatMap((code, i) => (code !== " " ? [] : Array(solution[i] === "0" ? 1 : 2)
    .fill(`cell_${i + 1}`)));
  for (const id of taps.slice(0, -1)) await clickId(page, id);
  await advance(page, 17000);
  await clickId(page, taps[taps.length - 1]);
  await waitForScene(page, "scene.game", "btn_continue");
  const time = (await dump(page)).objects.find((o) => o.id === "results_time").text;
  assert.match(time, /^00:00:(1[7-9]|2\d)$/);
  assert.deepEqual(progressOf(await documents(page), game), [], "no saved game or steps left");

  await settle(page);
  await clickId(page, "btn_continue");
  await waitForScene(page, "scene.menu", tile);
  await settle(page);
  const menu = await dump(page);
  assert.ok(visible(menu, `${tile}_play`) && !visible(menu, `${tile}_resume`),
    "the tile offers no game to resume");
  assert.ok(menu.objects.some((o) => o.visible && o.text === time), "the best time is on the tile");
  assert.equal(JSON.parse((await documents(page))["stats.json"]).times[game.slice(4, 8)], time);

  // Opened again it is a new game: no "Welcome back!", only the given cells filled.
  await enterPuzzle(page);
  await settle(page);
  assert.ok(!visible(await dump(page), "popup_resume"), "no offer to resume");
  assert.deepEqual(JSON.parse((await documents(page))[game]).step, given);
  assert.deepEqual(progressOf(await documents(page), game), [game]);
  assert.deepEqual(errors, []);
  await context.close();
});

test("after a parent's reset no puzzle resumes and no old move comes back", async () => {
  const { context, page, errors } = await freshPage();
  const { tile, game } = await enterPuzzle(page);
  const { given } = await puzzleOf(page, tile);
  await playMoves(page, tile, game, 3);
  await advance(page, 5000);
  await clickId(page, "btn_menu");
  await waitForScene(page, "scene.menu", `${tile}_resume`);
  assert.equal(progressOf(await documents(page), game).length, 5, "the saved game and steps 0 to 3");

  await clickId(page, "btn_settings");
  await waitForScene(page, "scene.menu", "popup_settings_btn_resetgame");
  await settle(page);
  await clickId(page, "popup_settings_btn_resetgame");
  await waitForScene(page, "scene.menu", "popup_reset_btn1");
  await settle(page);
  await clickId(page, "popup_reset_btn1");
  await page.waitForFunction(() => !window.brimble.dump().objects.some(
    (o) => o.id === "popup_reset" && o.visible));
  await settle(page);
  const menu = await dump(page);
  assert.ok(visible(menu, `${tile}_play`) && !visible(menu, `${tile}_resume`),
    "the tile offers no game to resume");
  assert.deepEqual(Object.keys(await documents(page)).filter((n) => n.includes("game")), []);

  await enterPuzzle(page);
  await settle(page);
  assert.ok(!visible(await dump(page), "popup_resume"), "no offer to resume");
  await clickId(page, "btn_menu");
  await waitForScene(page, "scene.menu", tile);
  // Leaving wrote the new game, not the old moves.
  const saved = JSON.parse((await documents(page))[game]);
  assert.deepEqual(saved.step, given);
  assert.ok(!saved.puzzle_step, `step ${saved.puzzle_step}`);
  assert.deepEqual(progressOf(await documents(page), game), [game]);
  assert.deepEqual(errors, []);
  await context.close();
});
