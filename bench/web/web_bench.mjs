// The web build's figures: file sizes, time to the first frame and to the splash over cold
// loads, idle CPU of the whole browser on the puzzle browser, frames during a list glide, and
// idle CPU in a puzzle after a sound, in view and hidden.
// Run after scripts/build-web.sh:  node bench/web/web_bench.mjs   (from the repository root)
import { readFileSync, readdirSync, statSync } from "node:fs";
import { gzipSync } from "node:zlib";
import path from "node:path";
import { chromium } from "../../tests/web/node_modules/playwright-core/index.mjs";
import {
  startServer, chromiumPath, siteDir, openPage, settle, enterPuzzle, clickId, puzzleOf,
  browserArgs as args,
} from "../../tests/web/support.js";

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1024 / 1024).toFixed(2)} MB`;

function sizes() {
  for (const name of readdirSync(siteDir).sort()) {
    // The build's compressed copies are the same files again; the icons lie in a folder.
    if (/\.(gz|br)$/.test(name) || !statSync(path.join(siteDir, name)).isFile()) continue;
    const data = readFileSync(path.join(siteDir, name));
    console.log(`size ${name}: ${kb(data.length)} (${kb(gzipSync(data, { level: 9 }).length)} gzipped)`);
  }
}

// Every process of the browser, by walking /proc from its first process.
function cpuSeconds(rootPid) {
  const children = new Map();
  const stats = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      const ppid = Number(fields[1]);
      stats.set(Number(entry), (Number(fields[11]) + Number(fields[12])) / 100);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(entry));
    } catch { /* gone meanwhile */ }
  }
  let total = 0;
  const stack = [rootPid];
  while (stack.length) {
    const pid = stack.pop();
    total += stats.get(pid) || 0;
    stack.push(...(children.get(pid) || []));
  }
  return total;
}

const server = await startServer();
sizes();

const firstFrames = [], splashes = [];
for (let i = 0; i < 5; i++) {
  const browser = await chromium.launch({ executablePath: chromiumPath(), args });
  const page = await browser.newPage({ viewport: { width: 480, height: 800 } });
  await page.goto(`${server.origin}/`);
  const [frame, splash] = await page.evaluate(() => new Promise((resolve) => {
    const look = () => {
      const d = window.brimble && Module.calledRun ? window.brimble.dump() : null;
      if (d && d.objects.some((o) => o.id === "launch_logo" && o.visible))
        resolve([Module.brimblePage.firstFrameAt, performance.now()]);
      else requestAnimationFrame(look);
    };
    look();
  }));
  firstFrames.push(frame);
  splashes.push(splash);
  await browser.close();
}
console.log(`first frame after navigation: median ${median(firstFrames).toFixed(0)} ms of 5 cold loads (${firstFrames.map((t) => t.toFixed(0)).join(", ")})`);
console.log(`splash on screen after navigation: median ${median(splashes).toFixed(0)} ms (200 ms of it the splash's own wait)`);

const server2 = await chromium.launchServer({ executablePath: chromiumPath(), args });
const browser = await chromium.connect(server2.wsEndpoint());
const page = await browser.newPage({ viewport: { width: 480, height: 800 } });
await openPage(page, server.origin);
await settle(page);
await page.waitForTimeout(1000);
const pid = server2.process().pid;
// Three spells of ten seconds, each after `before`; the median, and all three.
const idleCpu = async (before = async () => {}) => {
  const spells = [];
  for (let i = 0; i < 3; i++) {
    await before(i);
    const start = cpuSeconds(pid);
    await page.waitForTimeout(10000);
    spells.push(cpuSeconds(pid) - start);
  }
  return `median ${median(spells).toFixed(2)} s (${spells.map((t) => t.toFixed(2)).join(", ")})`;
};
const audioState = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext
  ? Module.SDL2.audioContext.state : "none"));
console.log(`idle CPU on the puzzle browser, all of the browser's processes, per 10 s: ${await idleCpu()}; audio ${await audioState()}`);

// A fling of the list with the mouse; the page counts its animation frames and the game's steps.
const cdp = await page.context().newCDPSession(page);
await cdp.send("Performance.enable");
const metric = async (name) => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === name).value;
const scriptBefore = await metric("ScriptDuration");
const recording = page.evaluate(() => new Promise((resolve) => {
  const times = [];
  const start = performance.now();
  const tick = (t) => {
    times.push(t);
    if (t - start < 1500) requestAnimationFrame(tick);
    else resolve(times);
  };
  requestAnimationFrame(tick);
}));
await page.mouse.move(240, 650);
await page.mouse.down();
for (let y = 650; y >= 250; y -= 40) await page.mouse.move(240, y);
await page.mouse.up();
const times = await recording;
const scriptSeconds = (await metric("ScriptDuration")) - scriptBefore;
const intervals = times.slice(1).map((t, i) => t - times[i]);
console.log(`list glide: ${intervals.length} frames in 1.5 s, median interval ${median(intervals).toFixed(1)} ms, longest ${Math.max(...intervals).toFixed(1)} ms, script ${(1000 * scriptSeconds / intervals.length).toFixed(2)} ms per frame`);

// A puzzle, a tap (its click sounds), then the page left alone: first in view, then hidden.
// Headless Chromium keeps every page visible, so hiding is the page's own event with
// document.hidden set; Chromium's throttling of a hidden tab would come on top of this figure.
const { tile } = await enterPuzzle(page);
await settle(page);
const { given } = await puzzleOf(page, tile);
const empty = given.flatMap((code, i) => (code === " " ? [i + 1] : []));
const afterTap = await idleCpu(async (i) => {
  await clickId(page, `cell_${empty[i]}`);
  await page.waitForTimeout(3000);
});
console.log(`idle CPU in a puzzle, 3 s after a tap that sounds, per 10 s: ${afterTap}; audio ${await audioState()}`);
const setHidden = (hidden) => page.evaluate((hidden) => {
  Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
  Object.defineProperty(document, "visibilityState", { configurable: true,
    get: () => (hidden ? "hidden" : "visible") });
  document.dispatchEvent(new Event("visibilitychange"));
}, hidden);
// Each spell hidden right after a tap, while its sound may still play.
const hiddenCpu = await idleCpu(async (i) => {
  await setHidden(false);
  await clickId(page, `cell_${empty[3 + i]}`);
  await setHidden(true);
  await page.waitForTimeout(1000);
});
console.log(`idle CPU with the page hidden just after a tap, per 10 s: ${hiddenCpu}; audio ${await audioState()}`);
await browser.close();
await server2.close();
await server.close();
