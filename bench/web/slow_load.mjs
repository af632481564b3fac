// A cold load on a slow line (1.6 Mbps each way, 150 ms latency, through Chromium's network
// emulation): when the loading bar is full, when the first frame is drawn, when the puzzle
// browser is drawn after the splash, when it is whole (the last of its pictures, which come after
// the first frame, drawn), and the bytes transferred until the first frame; medians of cold loads
// in fresh browsers.
// Run after scripts/build-web.sh, from the repository root:
//   node bench/web/slow_load.mjs [--runs N] [--site DIR] [--plain]
// --plain serves DIR with Python's plain http.server (no compressed copies) instead of
// scripts/web/serve.py.
import { spawn } from "node:child_process";
import path from "node:path";
import { parseArgs } from "node:util";
import { chromium } from "../../tests/web/node_modules/playwright-core/index.mjs";
import { chromiumPath, siteDir, browserArgs as args } from "../../tests/web/support.js";

const { values: options } = parseArgs({ options: {
  runs: { type: "string", default: "5" }, site: { type: "string", default: siteDir }, plain: { type: "boolean" } } });
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function serve(site, plain) {
  const command = plain
    ? ["-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", site]
    : [path.resolve("scripts/web/serve.py"), "--port", "0", site];
  const child = spawn("python3", command, { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve) => {
    let text = "";
    child.stdout.on("data", (chunk) => {
      text += chunk;
      const m = /127\.0\.0\.1(?::| port )(\d+)/.exec(text);
      if (m) resolve({ origin: `http://127.0.0.1:${m[1]}`, close: () => child.kill() });
    });
  });
}

const server = await serve(path.resolve(options.site), options.plain);
const bars = [], frames = [], browsers = [], wholes = [], bytes = [], longests = [];
for (let i = 0; i < Number(options.runs); i++) {
  const browser = await chromium.launch({ executablePath: chromiumPath(), args });
  const page = await browser.newPage({ viewport: { width: 480, height: 800 } });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", {
    offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8 });
  let transferred = 0;
  cdp.on("Network.loadingFinished", ({ encodedDataLength }) => { transferred += encodedDataLength; });
  // The first moment the bar shows full, whether it is drawn by its width or by a scale; and
  // the page's long tasks (50 ms or more on the main thread).
  await page.addInitScript(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.longTasks.push([entry.startTime, entry.duration]);
    }).observe({ type: "longtask", buffered: true });
    document.addEventListener("DOMContentLoaded", () => {
      const bar = document.getElementById("loading-bar");
      const observer = new MutationObserver(() => {
        const scale = /scaleX\(([\d.]+)\)/.exec(bar.style.transform);
        if (bar.style.width === "100%" || (scale && Number(scale[1]) >= 1)) {
          window.barFullAt = performance.now();
          observer.disconnect();
        }
      });
      observer.observe(bar, { attributes: true, attributeFilter: ["style"] });
    });
  });
  await page.goto(`${server.origin}/`, { timeout: 120000 });
  await page.waitForFunction(() => window.Module && Module.brimblePage && Module.brimblePage.firstFrameAt,
    null, { timeout: 120000, polling: 50 });
  const [bar, frame] = await page.evaluate(() => [window.barFullAt, Module.brimblePage.firstFrameAt]);
  const atFirstFrame = transferred;
  // The browser's buttons are on screen once the splash's own two seconds are over.
  const drawn = await page.evaluate(() => new Promise((resolve) => {
    const look = () => {
      const d = window.brimble.dump();
      if (d.scene === "scene.menu" && d.objects.some((o) => o.id === "btn_settings" && o.visible))
        resolve(performance.now());
      else requestAnimationFrame(look);
    };
    look();
  }));
  // The frame after the last of the browser's own pictures has come (the site's list names them).
  const whole = await page.evaluate(() => new Promise((resolve) => {
    const first = (self.brimbleSite && self.brimbleSite.first || []).map((name) => "/" + name);
    const look = () => {
      const arriving = Module.brimblePage.arriving();
      if (first.some((name) => arriving.includes(name))) requestAnimationFrame(look);
      else requestAnimationFrame(() => resolve(performance.now()));
    };
    look();
  }));
  // The longest task from navigation to the browser drawn: start-up's, unless it yields.
  const longest = await page.evaluate((end) => Math.max(0, ...window.longTasks
    .filter(([start]) => start < end).map(([, duration]) => duration)), drawn);
  longests.push(longest);
  bars.push(bar / 1000);
  frames.push(frame / 1000);
  browsers.push(drawn / 1000);
  wholes.push(whole / 1000);
  bytes.push(atFirstFrame);
  console.log(`run ${i + 1}: bar full at ${(bar / 1000).toFixed(2)} s, first frame at ${(frame / 1000).toFixed(2)} s, browser drawn at ${(drawn / 1000).toFixed(2)} s, whole at ${(whole / 1000).toFixed(2)} s, ${atFirstFrame} bytes by the first frame, longest task ${longest.toFixed(0)} ms`);
  await browser.close();
}
console.log(`median of ${bars.length}: bar full at ${median(bars).toFixed(2)} s, first frame at ${median(frames).toFixed(2)} s, browser drawn at ${median(browsers).toFixed(2)} s, whole at ${median(wholes).toFixed(2)} s, ${median(bytes)} bytes transferred by the first frame, longest task ${median(longests).toFixed(0)} ms`);
server.close();
