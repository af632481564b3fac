// The site's packing and serving, without a browser: the build's file list and compressed copies
// (scripts/web/pack-site.py) and the server that hands them out (scripts/web/serve.py).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import { request } from "node:http";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, utimesSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { gunzipSync, brotliDecompressSync } from "node:zlib";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const workerSource = path.join(root, "src/backends/web/page/service-worker.js");
const hasBrotli = spawnSync("sh", ["-c", "command -v brotli"]).status === 0;

let dir, serving, origin;
// A small site: a compressible "game" file, a page, a picture, and a copy of a file since removed.
const wasm = Buffer.from("\0asm".repeat(20000));
before(async () => {
  dir = mkdtempSync(path.join(tmpdir(), "brimble-site-test-"));
  mkdirSync(path.join(dir, "icons"));
  writeFileSync(path.join(dir, "game.wasm"), wasm);
  writeFileSync(path.join(dir, "index.html"), `<!doctype html><title>t</title>${"<p>row</p>".repeat(300)}`);
  writeFileSync(path.join(dir, "icons/a.png"), Buffer.from([137, 80, 78, 71, 1, 2, 3]));
  writeFileSync(path.join(dir, "gone.js.gz"), "stale");
  pack();
  serving = spawn("python3", [path.join(root, "scripts/web/serve.py"), "--port", "0", dir],
                  { stdio: ["ignore", "pipe", "inherit"] });
  origin = await new Promise((resolve) => serving.stdout.on("data", (chunk) => {
    const m = /^(http:\/\/127\.0\.0\.1:\d+)\//m.exec(String(chunk));
    if (m) resolve(m[1]);
  }));
});
after(() => {
  serving?.kill();
  rmSync(dir, { recursive: true, force: true });
});

function pack() {
  const run = spawnSync("python3", [path.join(root, "scripts/web/pack-site.py"), dir, workerSource], { encoding: "utf8" });
  assert.equal(run.status, 0, run.stderr);
}

function listing() {
  const text = readFileSync(path.join(dir, "site-files.js"), "utf8");
  return JSON.parse(text.slice(text.indexOf("{"), text.lastIndexOf("}") + 1));
}

// The raw answer: status, headers and the bytes as sent.
function get(pathname, headers = {}, method = "GET") {
  return new Promise((resolve, reject) => {
    const req = request(origin + pathname, { method, headers }, (response) => {
      const chunks = [];
      response.on("data", (c) => chunks.push(c));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    req.on("error", reject);
    req.end();
  });
}

test("the list names every file of the site once, with its size and hash, and the worker holds it", () => {
  const { version, files } = listing();
  assert.deepEqual(Object.keys(files).sort(), ["game.wasm", "icons/a.png", "index.html"]);
  assert.equal(files["game.wasm"].size, wasm.length);
  assert.match(version, /^[0-9a-f]{16}$/);
  const worker = readFileSync(path.join(dir, "service-worker.js"), "utf8");
  assert.ok(worker.includes(`"version": "${version}"`) && worker.includes('"site-files.js"'));
  assert.ok(worker.endsWith(readFileSync(workerSource, "utf8")));
  assert.ok(!existsSync(path.join(dir, "gone.js.gz")), "a copy of a removed file is dropped");
  assert.ok(!existsSync(path.join(dir, "icons/a.png.gz")), "pictures are not compressed again");
  assert.deepEqual(gunzipSync(readFileSync(path.join(dir, "game.wasm.gz"))), wasm);
  if (hasBrotli) assert.deepEqual(brotliDecompressSync(readFileSync(path.join(dir, "game.wasm.br"))), wasm);
});

test("a new or changed file makes a new version and its copies; the same files, the same version", () => {
  const { version } = listing();
  pack();
  assert.equal(listing().version, version);
  const extra = path.join(dir, "extra.data");
  writeFileSync(extra, "x".repeat(5000));
  pack();
  const added = listing().version;
  assert.notEqual(added, version);
  writeFileSync(extra, "y".repeat(5000));
  // Newer than its copy, however coarse the file system's clock.
  const later = new Date(Date.now() + 5000);
  utimesSync(extra, later, later);
  pack();
  assert.notEqual(listing().version, added);
  assert.equal(gunzipSync(readFileSync(`${extra}.gz`)).toString(), "y".repeat(5000));
  rmSync(extra);
  pack();
  assert.equal(listing().version, version, "back to the files of the first build");
  assert.ok(!existsSync(`${extra}.gz`));
});

test("the server picks the copy the browser accepts, with the file's own type", async () => {
  const cases = [
    { accept: "gzip, deflate, br", encoding: hasBrotli ? "br" : "gzip" },
    { accept: "gzip", encoding: "gzip" },
    { accept: "br;q=0, gzip;q=0.5", encoding: "gzip" },
    { accept: "identity", encoding: undefined },
    { accept: undefined, encoding: undefined },
  ];
  for (const { accept, encoding } of cases) {
    const answer = await get("/game.wasm", accept ? { "Accept-Encoding": accept } : {});
    assert.equal(answer.status, 200, accept);
    assert.equal(answer.headers["content-type"], "application/wasm", accept);
    assert.equal(answer.headers["content-encoding"], encoding, accept);
    assert.equal(answer.headers.vary, "Accept-Encoding");
    assert.equal(answer.headers["cache-control"], "no-cache");
    const body = encoding === "br" ? brotliDecompressSync(answer.body)
      : encoding === "gzip" ? gunzipSync(answer.body) : answer.body;
    assert.deepEqual(body, wasm, accept);
  }
  const page = await get("/", { "Accept-Encoding": "gzip" });
  assert.equal(page.headers["content-type"], "text/html; charset=utf-8");
  assert.match(gunzipSync(page.body).toString(), /^<!doctype html>/);
});

test("the server revalidates, answers HEAD without a body, and keeps to its folder", async () => {
  const first = await get("/game.wasm", { "Accept-Encoding": "gzip" });
  const again = await get("/game.wasm", { "Accept-Encoding": "gzip", "If-None-Match": first.headers.etag });
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
  const other = await get("/game.wasm", { "If-None-Match": first.headers.etag });
  assert.equal(other.status, 200, "the plain file is not the gzipped one");
  const head = await get("/game.wasm", {}, "HEAD");
  assert.equal(head.status, 200);
  assert.equal(Number(head.headers["content-length"]), wasm.length);
  assert.equal(head.body.length, 0);
  const up = (step) => "/" + step.repeat(12) + "etc/passwd";
  for (const bad of [up("%2e%2e/"), up("..%2f"), "/missing.js", "/game.wasm%00.png"])
    assert.equal((await get(bad)).status, 404, bad);
  const folder = await get("/icons");
  assert.equal(folder.status, 301);
  assert.equal(folder.headers.location, "/icons/");
});
