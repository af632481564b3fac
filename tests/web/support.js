// What the browser tests share: the site and a usage endpoint served on loopback, headless
// Chromium with nothing beyond loopback in reach, and moves made through real input events.
import { createServer, request as httpRequest, Agent } from "node:http";
import { spawn } from "node:child_process";
import { existsSync, mkdtempSync } from "node:fs";
import { inflateSync } from "node:zlib";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { before, after } from "node:test";
import { chromium } from "playwright-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const siteDir = process.env.BRIMBLE_SITE || path.resolve(here, "../../build-web/site");

const repoRoot = path.resolve(here, "../..");

// The site through scripts/web/serve.py, as scripts/play-web.sh serves it (compressed copies,
// types, cache headers), behind a loopback front that adds /v3/ as the analytics endpoint: every
// POST there is kept with its headers and body. Each request for the site is noted in requests.
export async function startServer({ site = siteDir } = {}) {
  const posts = [];
  const requests = [];
  const serving = spawn("python3", [path.join(repoRoot, "scripts/web/serve.py"), "--port", "0", site],
                     { stdio: ["ignore", "pipe", "inherit"] });
  const siteOrigin = await new Promise((resolve, reject) => {
    let text = "";
    serving.stdout.on("data", (chunk) => {
      text += chunk;
      const m = /^(http:\/\/127\.0\.0\.1:\d+)\//m.exec(text);
      if (m) resolve(m[1]);
    });
    serving.on("exit", (code) => reject(new Error(`serve.py ended (${code})`)));
  });
  const agent = new Agent({ keepAlive: true });
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    if (url.pathname === "/v3/") {
      const chunks = [];
      for await (const chunk of request) chunks.push(chunk);
      posts.push({ method: request.method, headers: request.headers,
                   body: Buffer.concat(chunks).toString("utf8") });
      response.writeHead(200, { "Content-Type": "text/plain" }).end("ok");
      return;
    }
    requests.push({ method: request.method, path: url.pathname });
    const forward = httpRequest(siteOrigin + request.url,
      { method: request.method, headers: request.headers, agent }, (answer) => {
        response.writeHead(answer.statusCode, answer.headers);
        answer.pipe(response);
      });
    forward.on("error", () => { if (!response.headersSent) response.writeHead(502); response.end(); });
    request.pipe(forward);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    origin, posts, requests,
    close: () => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(resolve);
      agent.destroy();
      serving.kill();
    }),
  };
}

// Chromium from PATH (or BRIMBLE_CHROMIUM); every host name but loopback fails to resolve.
export function chromiumPath() {
  if (process.env.BRIMBLE_CHROMIUM) return process.env.BRIMBLE_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(dir, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  throw new Error("no chromium on PATH; set BRIMBLE_CHROMIUM");
}

export const browserArgs = [
  "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
  "--disable-background-networking", "--disable-component-update", "--disable-sync",
  "--no-first-run", "--disable-quic", "--disable-dev-shm-usage",
  // WebGL without a GPU, through Chromium's software rasteriser.
  "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
];

// One server and one browser for a test file: made before its tests, closed after them.
export function useServerAndBrowser() {
  const shared = {};
  before(async () => {
    shared.server = await startServer();
    shared.browser = await launch();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
  });
  return shared;
}

export function launch() {
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args: browserArgs });
}

// A browser that keeps its profile in userDataDir, so that a second launch finds what the first
// stored.
export function launchWithProfile(userDataDir, options = {}) {
  return chromium.launchPersistentContext(userDataDir, {
    executablePath: chromiumPath(), headless: true, args: browserArgs,
    viewport: { width: 480, height: 800 }, ...options });
}

export function newProfileDir() {
  return mkdtempSync(path.join(tmpdir(), "brimble-profile-"));
}

export async function dump(page) {
  return page.evaluate(() => window.brimble.dump());
}

// Waits until the game shows the scene (and, when given, the visible object id).
export async function waitForScene(page, scene, id, timeout = 20000) {
  await page.waitForFunction(([scene, id]) => {
    const d = window.brimble && window.brimble.dump && Module.calledRun ? window.brimble.dump() : null;
    return d && d.scene === scene &&
      (!id || d.objects.some((o) => o.id === id && o.visible));
  }, [scene, id], { timeout, polling: 50 });
}

export function visibleIds(d, prefix) {
  return d.objects.filter((o) => o.visible && o.id && o.id.startsWith(prefix))
    .sort((a, b) => a.bounds[1] - b.bounds[1]).map((o) => o.id);
}

// The page point (CSS pixels) at the centre of the front-most visible object with this id.
export async function pointOf(page, id) {
  const d = await dump(page);
  const o = d.objects.filter((x) => x.id === id && x.visible).pop();
  if (!o) throw new Error(`no visible object ${id} in ${d.scene}`);
  const [x0, y0, x1, y1] = o.bounds;
  return { x: d.canvas.x + ((x0 + x1) / 2) * d.canvas.scale,
           y: d.canvas.y + ((y0 + y1) / 2) * d.canvas.scale };
}

export async function clickId(page, id) {
  const p = await pointOf(page, id);
  await page.mouse.click(p.x, p.y);
}

export async function tapId(page, id) {
  const p = await pointOf(page, id);
  await page.touchscreen.tap(p.x, p.y);
}

// The topmost puzzle tile on screen, as "tile_<id>".
export async function firstTile(page) {
  const ids = visibleIds(await dump(page), "tile_").filter((id) => /^tile_\d+$/.test(id));
  if (!ids.length) throw new Error("no puzzle tile on screen");
  return ids[0];
}

// Waits until nothing on screen moves: no transition runs, and two dumps 100 ms apart show the
// same objects (on a busy machine a frame can come later than that).
export async function settle(page, timeout = 5000) {
  let last = "";
  for (const end = Date.now() + timeout; Date.now() < end;) {
    const d = await dump(page);
    const now = d.transitions_running ? "" : JSON.stringify(d.objects);
    if (now && now === last) return;
    last = now;
    await page.waitForTimeout(100);
  }
  throw new Error("the screen never came to rest");
}

// Opens the puzzle of the tile (the topmost one by default) and closes the help that opens by
// itself on a first visit; gives the tile's id and the name of the puzzle's saved game.
export async function enterPuzzle(page, tile) {
  tile = tile || (await firstTile(page));
  await clickId(page, tile);
  await waitForScene(page, "scene.game", "cell_1");
  const help = "popup_explanation_btn_close";
  await page.waitForFunction((id) => window.brimble.dump().objects.some((o) => o.id === id && o.visible),
    help, { timeout: 3000 }).catch(() => {});
  if ((await dump(page)).objects.some((o) => o.id === help && o.visible)) {
    await settle(page);
    await clickId(page, help);
    await page.waitForFunction(() => !window.brimble.dump().objects.some(
      (o) => o.id === "popup_explanation" && o.visible), null, { timeout: 5000 });
  }
  // The scene's slide or the popup's fade may still be under way on a busy machine: a cell's
  // place is only known once the screen is still.
  await settle(page);
  return { tile, game: `game${tile.slice(5).padStart(4, "0")}.json` };
}

// Moves the game's clock on, as if that long had passed, and waits until the loop has run.
export async function advance(page, ms) {
  const before = (await dump(page)).time_ms;
  await page.evaluate((ms) => window.brimble.advance(ms), ms);
  await page.waitForFunction((t) => window.brimble.dump().time_ms >= t, before + ms, { polling: 20 });
}

export async function documents(page) {
  return page.evaluate(() => window.brimble.documents());
}

// A tile's puzzle as the page's resources hold it: the given grid and the solution, cell codes.
export async function puzzleOf(page, tile) {
  return page.evaluate((id) => {
    const all = JSON.parse(FS.readFile("/resources/data/puzzles.json", { encoding: "utf8" }));
    const record = all.find((p) => p.pzl_id === id);
    return { given: record.grid_puzzle.split(","), solution: record.grid_solution.split(",") };
  }, tile.slice(5));
}

// In the open puzzle, taps each of the first `count` empty cells once (each takes the first
// picture) and waits until the saved game has the last of them; gives the saved game.
export async function playMoves(page, tile, game, count) {
  const { given } = await puzzleOf(page, tile);
  const empty = given.flatMap((code, i) => (code === " " ? [i + 1] : []));
  const start = JSON.parse((await documents(page))[game] || "{}").puzzle_step || 0;
  for (const cell of empty.slice(0, count)) await clickId(page, `cell_${cell}`);
  await page.waitForFunction(([game, step]) => {
    const text = window.brimble.documents()[game];
    return text && JSON.parse(text).puzzle_step === step;
  }, [game, start + count]);
  return JSON.parse((await documents(page))[game]);
}

// Holds back the page's requests for the files that the pattern matches until the function
// returned is called.
export async function holdBack(page, pattern) {
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await page.route(pattern, async (route) => {
    await held;
    await route.continue();
  });
  return release;
}

// Loads the page and waits for the puzzle browser, with the splash's two seconds skipped.
export async function openPage(page, origin, query = "") {
  await page.goto(`${origin}/${query}`);
  await page.waitForFunction(() => Module.calledRun && window.brimble.dump(), null, { polling: 50 });
  await advance(page, 2000);
  await waitForScene(page, "scene.menu", "btn_settings");
}

// The RGBA pixels of an 8-bit RGB or RGBA PNG (what Chromium's screenshots are).
export function decodePng(buffer) {
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString("latin1", offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]];
      if (body[8] !== 8 || !channels) throw new Error("unsupported PNG");
    } else if (type === "IDAT") {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      const p = a + b - c;
      const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      const add = [0, a, b, (a + b) >> 1, paeth][filter];
      line[i] = (line[i] + add) & 255;
    }
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 4; k++)
        out[(y * width + x) * 4 + k] = k < channels ? line[x * channels + k] : 255;
    }
    previous = line;
  }
  return { width, height, pixel: (x, y) => [...out.subarray((y * width + x) * 4, (y * width + x) * 4 + 4)] };
}

// How many of a grid of sample points differ from black: a drawn screen, not an empty canvas.
export function drawnShare(png) {
  let drawn = 0, total = 0;
  for (let y = 5; y < png.height; y += Math.max(1, Math.floor(png.height / 40))) {
    for (let x = 5; x < png.width; x += Math.max(1, Math.floor(png.width / 24))) {
      const [r, g, b] = png.pixel(x, y);
      total++;
      if (r + g + b > 30) drawn++;
    }
  }
  return drawn / total;
}
