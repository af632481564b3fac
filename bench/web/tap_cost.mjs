// Main-thread time per tap in a puzzle as the documents grow: the tap, its save and the save's
// way to IndexedDB, with 10, 100 and 1,000 step files in the documents folder. Medians of taps.
// Run after scripts/build-web.sh, from the repository root:
//   node bench/web/tap_cost.mjs [--taps N] [--site DIR]
import { parseArgs } from "node:util";
import { chromium } from "../../tests/web/node_modules/playwright-core/index.mjs";
import {
  startServer, chromiumPath, siteDir, openPage, settle, enterPuzzle, puzzleOf, pointOf,
  browserArgs as args,
} from "../../tests/web/support.js";

const { values: options } = parseArgs({ options: {
  taps: { type: "string", default: "15" }, site: { type: "string", default: siteDir } } });
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await startServer({ site: options.site });
const browser = await chromium.launch({ executablePath: chromiumPath(), args });

for (const files of [10, 100, 1000]) {
  const context = await browser.newContext({ viewport: { width: 480, height: 800 } });
  const page = await context.newPage();
  await openPage(page, server.origin);
  const { tile, game } = await enterPuzzle(page);
  await settle(page);
  // Step files of other puzzles (ids no puzzle has), each a copy of a real one, all stored.
  const { given } = await puzzleOf(page, tile);
  const cell = await pointOf(page, `cell_${given.indexOf(" ") + 1}`);
  await page.mouse.click(cell.x, cell.y);
  await page.waitForFunction((name) => window.brimble.documents()[name], game.replace(".json", "_001.json"));
  await page.evaluate(async ([files, sample]) => {
    const text = window.brimble.documents()[sample];
    const have = Object.keys(window.brimble.documents()).filter((n) => /_\d{3}\.json$/.test(n)).length;
    for (let i = 0; i < files - have; i++) {
      const path = `/documents/game${9000 + Math.floor(i / 100)}_${String(i % 100).padStart(3, "0")}.json`;
      FS.writeFile(path, text);
      Module.brimblePage.documentsChanged(path);
    }
    await window.brimble.persisted();
  }, [files, game.replace(".json", "_001.json")]);
  await page.waitForTimeout(500);

  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  const metrics = async () => Object.fromEntries((await cdp.send("Performance.getMetrics")).metrics
    .map((m) => [m.name, m.value]));
  const task = [], script = [];
  for (let i = 0; i < Number(options.taps); i++) {
    const before = await metrics();
    await page.mouse.click(cell.x, cell.y);
    // The save and its sync have ended well before this.
    await page.waitForTimeout(150);
    await page.evaluate(() => window.brimble.persisted());
    await page.waitForTimeout(150);
    const after = await metrics();
    task.push(1000 * (after.TaskDuration - before.TaskDuration));
    script.push(1000 * (after.ScriptDuration - before.ScriptDuration));
  }
  const stepFiles = Object.keys(await page.evaluate(() => window.brimble.documents()))
    .filter((n) => /_\d{3}\.json$/.test(n)).length;
  console.log(`${files} step files (${stepFiles} at the end): main thread ${median(task).toFixed(1)} ms per tap, script ${median(script).toFixed(1)} ms (medians of ${task.length} taps)`);
  await context.close();
}
await browser.close();
await server.close();
