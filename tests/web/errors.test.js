// A fault of the app in the browser: an exception that escapes a handler reaches the app's
// unhandled-error listener, which reports it with the usage records, and the game plays on.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { useServerAndBrowser, openPage, advance, dump, clickId, firstTile, waitForScene, siteDir } from "./support.js";

const shared = useServerAndBrowser();

// The game's .data with a key of the English table renamed (the same length, so every file
// keeps its place): a text that the quit dialog asks for is missing in every language.
function dataWithoutKey(key, renamed) {
  const script = readFileSync(path.join(siteDir, "brimble-binary.js"), "utf8");
  const entry = /"filename":"\/resources\/lang\/en\.txt","start":(\d+),"end":(\d+)/.exec(script);
  const data = readFileSync(path.join(siteDir, "brimble-binary.data"));
  const [start, end] = [Number(entry[1]), Number(entry[2])];
  const english = data.toString("latin1", start, end);
  assert.ok(english.includes(`${key} =`) && renamed.length === key.length);
  data.write(english.replace(`${key} =`, `${renamed} =`), start, "latin1");
  return data;
}

test("an exception in a key's handler is reported, and the game plays on", async () => {
  const context = await shared.browser.newContext({ viewport: { width: 480, height: 800 }, locale: "en-US" });
  const page = await context.newPage();
  const body = dataWithoutKey("POPUP_CLOSE_HD", "POPUP_CLOSE_XX");
  await page.route("**/brimble-binary.data", (route) =>
    route.fulfill({ body, headers: { "Content-Type": "application/octet-stream" } }));
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  const endpoint = encodeURIComponent(shared.server.origin);
  await openPage(page, shared.server.origin, `?analytics-url=${endpoint}`);

  // Escape asks for the quit dialog, whose title is missing: no dialog, and the game runs on.
  shared.server.posts.length = 0;
  await page.keyboard.press("Escape");
  await page.waitForTimeout(300);
  assert.ok(await page.locator("dialog#alert").isHidden());
  assert.ok(await page.locator("#closed").isHidden());
  await clickId(page, await firstTile(page));
  await waitForScene(page, "scene.game");
  assert.ok((await dump(page)).objects.some((o) => /^cell_\d+$/.test(o.id || "")), "a puzzle opened");

  // The first delivery pass carries the report.
  await advance(page, 30000);
  for (let i = 0; i < 50 && !shared.server.posts.some((p) => p.body.includes("POPUP_CLOSE_HD")); i++)
    await page.waitForTimeout(100);
  const report = shared.server.posts.find((p) => p.body.includes("POPUP_CLOSE_HD"));
  assert.ok(report, "the error was posted: " + JSON.stringify(shared.server.posts).slice(0, 600));
  assert.match(report.body, /Localization string not found/);
  assert.deepEqual(errors, []);
  await context.close();
});
