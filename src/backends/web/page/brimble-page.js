// The page around the game: loading its files with one progress bar, the documents kept in the
// browser's storage (for the tab that owns them), the page's life as app events, the dialog of
// the game's alerts, the screen after the game has closed, the site kept for offline play, and a
// small interface for tests (window.brimble).
"use strict";

var Module = (function () {
  const DOCUMENTS = "/documents";
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const loadingText = document.getElementById("loading-text");
  const loadingBar = document.getElementById("loading-bar");
  const GAME = "brimble-binary";

  // The game's two large files are fetched here rather than by the game's script, so that the bar
  // counts both: the .wasm is compiled while it streams in, and the script starts once the .data
  // is in (emscripten takes it through getPreloadedPackage). Sizes come from the build's file list
  // (site-files.js), since a compressed answer's Content-Length is not the size that arrives.
  const siteFiles = (self.brimbleSite && self.brimbleSite.files) || {};
  const downloads = [];
  let progressTimer = 0;

  function showProgress() {
    let loaded = 0, total = 0;
    for (const d of downloads) {
      loaded += d.done ? Math.max(d.loaded, d.total) : d.loaded;
      total += Math.max(d.loaded, d.total);
    }
    const share = total ? loaded / total : 0;
    loadingBar.style.transform = `scaleX(${share.toFixed(3)})`;
    if (share >= 1) loadingText.textContent = "Starting…";
  }

  // A few times a second is enough for the eye; every chunk would restyle the page each time.
  function progressed(finished) {
    if (finished) {
      clearTimeout(progressTimer);
      progressTimer = 0;
      showProgress();
    } else if (!progressTimer) {
      progressTimer = setTimeout(() => { progressTimer = 0; showProgress(); }, 200);
    }
  }

  // The response of a file of the game; a copy of its body is read alongside to count the bytes,
  // so that the browser gets the answer itself (and keeps, for example, its cache of compiled code).
  async function download(name) {
    const entry = { loaded: 0, total: siteFiles[name] ? siteFiles[name].size : 0, done: false };
    downloads.push(entry);
    const response = await fetch(name);
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    if (!entry.total && !response.headers.get("Content-Encoding"))
      entry.total = Number(response.headers.get("Content-Length")) || 0;
    const finish = () => {
      entry.done = true;
      progressed(downloads.every((d) => d.done));
    };
    const copy = response.clone().body;
    if (!copy) {
      finish();
      return response;
    }
    const reader = copy.getReader();
    (async () => {
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        entry.loaded += value.byteLength;
        progressed(false);
      }
    })().catch(() => {}).then(finish);
    return response;
  }

  const wasmName = GAME + ".wasm";
  const compiled = download(wasmName).then((response) => (WebAssembly.compileStreaming
    ? WebAssembly.compileStreaming(response)
    : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes))));
  // Settled either way here; instantiateWasm reads the outcome.
  compiled.catch(() => {});
  let gameData = null;

  function startGameScript() {
    const script = document.createElement("script");
    script.src = GAME + ".js";
    document.body.appendChild(script);
  }

  download(GAME + ".data").then((response) => response.arrayBuffer()).then((data) => {
    gameData = data;
  }, (error) => {
    // The game's script fetches the file itself then, as it would without this page.
    console.warn("game data:", error);
  }).then(startGameScript);

  // The game's pictures that its first frame does not show (the puzzle browser's, the help's,
  // the stars of a solved puzzle) are left out of the .data: they come once the first frame is
  // drawn, each written whole into the game's file system and then announced to the game, which
  // shows them wherever they are wanted. One that fails is asked for again later, more slowly
  // each time. They are files of the site, so the service worker keeps them for offline play.
  const arriving = new Set(Object.keys(siteFiles).filter((name) => name.startsWith("resources/")));

  // The puzzle browser's own files, in the build's order.
  const firstFiles = () => ((self.brimbleSite && self.brimbleSite.first) || []).filter((name) => arriving.has(name));
  // Asked for as soon as the first download is in, since the line would otherwise idle while the
  // game starts; written into the file system after the first frame, as every later file is.
  const asked = new Map();
  function askEarly() {
    for (const name of firstFiles()) {
      const response = fetch(name);
      response.catch(() => {});
      asked.set(name, response);
    }
  }

  // Settles once the file's first try has ended, whether it arrived or not.
  function fetchLater(name, failures = 0) {
    const answer = asked.get(name) || fetch(name);
    asked.delete(name);
    return answer.then((response) => {
      if (!response.ok) throw new Error(`${name}: ${response.status}`);
      return response.arrayBuffer();
    }).then((body) => {
      const path = "/" + name;
      FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
      FS.writeFile(path, new Uint8Array(body));
      arriving.delete(name);
      const pointer = allocateUTF8(path);
      Module._brimble_resource_arrived(pointer);
      Module._free(pointer);
    }).catch((error) => {
      console.warn("game file:", error);
      setTimeout(() => fetchLater(name, failures + 1), Math.min(60000, 1000 * 2 ** Math.min(failures, 6)));
    });
  }

  // The site for offline play, once the game's later files have come (so that the worker's
  // install, which asks for every file of the site, finds them in the browser's cache and takes
  // none of the line from them): a worker that cannot be registered or installed (no secure
  // context, storage refused or full) leaves the page as it is, in silence. Resolves whether a
  // copy of the site is kept: a worker in charge, or one installed to take over.
  let settleKept;
  const keptForOffline = new Promise((resolve) => { settleKept = resolve; });
  function keepForOffline() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return settleKept(false);
    settleKept(navigator.serviceWorker.register("service-worker.js", { updateViaCache: "none" })
      .then((registration) => {
        const worker = registration.installing || registration.waiting || registration.active;
        return new Promise((resolve) => {
          const check = () => {
            if (worker.state === "redundant") resolve(Boolean(registration.active));
            else if (worker.state !== "installing") resolve(true);
          };
          worker.addEventListener("statechange", check);
          check();
        });
      })
      .catch(() => false));
  }

  // The documents go back to IndexedDB after every change, one sync at a time; a change during
  // a sync is taken by the next one. A failed sync (storage refused or full) keeps the files in
  // memory and tries again later, more slowly each time, without a word to the player. The
  // names changed since the last completed sync are what the journal keeps when the page goes
  // away. A tab that has handed the documents over writes nothing more.
  const store = { busy: false, pending: false, lastChange: 0, timer: 0, failures: 0, waiters: [],
                  changed: new Set(), syncing: new Set(), closed: false };
  let handedOver = false;

  function schedule(delayMs) {
    if (store.busy || store.timer || store.closed) return;
    store.timer = setTimeout(() => { store.timer = 0; sync(); }, delayMs);
  }

  function settled() {
    if (store.busy || store.pending) return;
    for (const resolve of store.waiters.splice(0)) resolve(store.failures === 0);
  }

  // Writes the named documents, or their removal, to IndexedDB in one transaction, with the keys
  // and entries that IDBFS's own sync gives them, so that a start's FS.syncfs(true) reads them
  // back. IDBFS's sync walks every file and every stored key to find the changes; this costs what
  // changed only. After a start's sync, with the journal's files among the changes, what is
  // stored differs from the files by the changed names alone.
  function storeChanged(names, done) {
    IDBFS.getDB(DOCUMENTS, (error, db) => {
      if (error) return done(error);
      let transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
      } catch (failure) {
        return done(failure);
      }
      const files = transaction.objectStore(IDBFS.DB_STORE_NAME);
      let failed = null;
      // A failed request aborts the transaction: nothing of it is stored.
      transaction.oncomplete = () => done(null);
      transaction.onabort = () => done(failed || transaction.error || new Error("sync aborted"));
      try {
        for (const name of names) {
          const path = DOCUMENTS + "/" + name;
          if (!FS.analyzePath(path).exists) {
            files.delete(path);
            continue;
          }
          IDBFS.loadLocalEntry(path, (error, entry) => {
            if (error) throw error;
            files.put(entry, path);
          });
        }
      } catch (failure) {
        failed = failure;
        transaction.abort();
      }
    });
  }

  function sync() {
    if (store.busy || !store.pending) return settled();
    // IDBFS's whole sync tells changed files by their times in milliseconds: a sync in the
    // millisecond of the last write could take a later write in that millisecond for no change.
    if (Date.now() <= store.lastChange) return schedule(1);
    store.busy = true;
    store.pending = false;
    for (const name of store.changed) store.syncing.add(name);
    store.changed.clear();
    // A name in a folder of its own (none today) takes the whole walk, which makes its folders.
    const names = [...store.syncing];
    const write = names.some((name) => name.includes("/"))
      ? (done) => FS.syncfs(false, done) : (done) => storeChanged(names, done);
    write((error) => {
      store.busy = false;
      if (error) for (const name of store.syncing) store.changed.add(name);
      store.syncing.clear();
      if (error) {
        store.pending = true;
        store.failures += 1;
        schedule(Math.min(60000, 1000 * 2 ** Math.min(store.failures - 1, 6)));
        for (const resolve of store.waiters.splice(0)) resolve(false);
        return;
      }
      store.failures = 0;
      if (brimbleJournal.held) brimbleJournal.write(FS, DOCUMENTS, store.changed);
      if (store.pending) schedule(0);
      settled();
    });
  }

  // Now, not after the timer.
  function flush() {
    if (store.timer) { clearTimeout(store.timer); store.timer = 0; }
    sync();
  }

  // Before the page may go away: the journal at once, since IndexedDB may not finish.
  function keep() {
    if (store.closed) return;
    brimbleJournal.write(FS, DOCUMENTS, new Set([...store.changed, ...store.syncing]));
    flush();
  }

  function persisted() {
    return new Promise((resolve) => {
      store.waiters.push(resolve);
      if (!store.busy && !store.pending) settled();
      else flush();
    });
  }

  // Another tab asks for the documents: what an exit writes, all of it stored, then nothing more.
  async function handOver() {
    handedOver = true;
    const dialog = document.getElementById("alert");
    if (dialog.open) dialog.close();
    try {
      if (Module.calledRun) Module._brimble_page_closed();
    } catch (error) {
      // The app failed on its way out; what it saved is stored all the same.
    }
    keep();
    await persisted();
    store.closed = true;
  }
  const ownership = brimbleTabOwner.acquire(handOver);

  function showAlert(id, dialog) {
    const box = document.getElementById("alert");
    document.getElementById("alert-title").textContent = dialog.title;
    document.getElementById("alert-message").textContent = dialog.message;
    const row = document.getElementById("alert-buttons");
    row.replaceChildren();
    let answered = false;
    const answer = (index) => {
      if (answered) return;
      answered = true;
      if (box.open) box.close();
      canvas.focus();
      Module._brimble_alert_answer(id, index);
    };
    dialog.buttons.forEach((label, i) => {
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = label;
      button.addEventListener("click", () => answer(i + 1));
      row.appendChild(button);
    });
    // Escape dismisses the dialog without a button, as a phone's back key does.
    box.oncancel = (event) => { event.preventDefault(); answer(0); };
    box.showModal();
    if (row.firstChild) row.firstChild.focus();
  }

  // The dialog's keys and clicks are its own: the game behind it must not see them.
  const alertBox = document.getElementById("alert");
  for (const type of ["keydown", "keyup", "keypress", "mousedown", "mouseup", "click", "wheel",
                      "touchstart", "touchend"]) {
    alertBox.addEventListener(type, (event) => event.stopPropagation());
  }

  function showClosed() {
    if (handedOver) return;
    const closed = document.getElementById("closed");
    closed.hidden = false;
    document.getElementById("restart").focus();
  }
  document.getElementById("restart").addEventListener("click", () => location.reload());

  // Hidden is a suspend, shown a resume; a page that is unloaded for good has exited, one kept
  // for the back button only sleeps.
  document.addEventListener("visibilitychange", () => {
    if (!Module.calledRun) return;
    Module._brimble_page_hidden(document.hidden ? 1 : 0);
    if (document.hidden) keep();
  });
  window.addEventListener("pagehide", (event) => {
    if (!Module.calledRun) return;
    if (event.persisted) Module._brimble_page_hidden(1);
    else Module._brimble_page_closed();
    keep();
  });
  window.addEventListener("pageshow", (event) => {
    if (event.persisted && Module.calledRun) Module._brimble_page_hidden(0);
  });

  function readDocuments() {
    const out = {};
    for (const name of FS.readdir(DOCUMENTS)) {
      const path = DOCUMENTS + "/" + name;
      if (name === "." || name === ".." || !FS.isFile(FS.stat(path).mode)) continue;
      out[name] = FS.readFile(path, { encoding: "utf8" });
    }
    return out;
  }

  window.brimble = {
    // The harness's dump, with "canvas" mapping content units to CSS pixels of the page.
    dump() {
      const pointer = Module._brimble_dump();
      const text = UTF8ToString(pointer);
      Module._free(pointer);
      const dump = JSON.parse(text);
      if (dump && dump.canvas) {
        const rect = canvas.getBoundingClientRect();
        dump.canvas.x += rect.left;
        dump.canvas.y += rect.top;
      }
      return dump;
    },
    documents: readDocuments,
    // Resolves once the worker's install has ended: true when the site is kept for offline play.
    keptForOffline: () => keptForOffline,
    // Resolves once every change so far is in the browser's storage (false: that failed).
    persisted,
    // Gives the canvas this size in CSS pixels, as a page turned or a window resized would (the
    // harness's "resize W H"); without a size it fills the window again.
    resize(width, height) {
      canvas.style.width = width ? `${Number(width)}px` : "";
      canvas.style.height = height ? `${Number(height)}px` : "";
      window.dispatchEvent(new Event("resize"));
    },
    // Moves the game's clock forward (never back), so that a test need not wait for a timer.
    advance(ms) {
      if (Module.calledRun) Module._brimble_advance(Number(ms));
    },
  };

  return {
    canvas,
    arguments: [],
    // The game's script reports its own steps once its files are in.
    setStatus(text) {
      if (text) loadingText.textContent = "Starting…";
    },
    getPreloadedPackage() {
      const data = gameData;
      gameData = null;
      return data;
    },
    instantiateWasm(imports, receive) {
      // Called once the .data is in, and the .wasm is compiled as its last bytes come.
      compiled.then((module) => {
        askEarly();
        return WebAssembly.instantiate(module, imports).then((instance) => ({ instance, module }));
      })
        .catch((error) => {
          // Once more the plain way, in case only the streaming compile failed.
          console.warn("game code:", error);
          return fetch(wasmName).then((response) => response.arrayBuffer())
            .then((bytes) => WebAssembly.instantiate(bytes, imports));
        })
        // Outside the retry: the game starts inside receive, and must start once.
        .then((result) => receive(result.instance, result.module), (error) => console.error("game code:", error));
      return {};
    },
    preRun: [() => {
      brimbleMendRename(FS);
      FS.mkdir(DOCUMENTS);
      FS.mount(IDBFS, {}, DOCUMENTS);
      addRunDependency("documents");
      // Only the owner reads the documents, and only once it owns them: a tab that took them
      // over reads what the other one stored. A journal left by an earlier visit goes on top.
      ownership.then(() => {
        const loaded = () => {
          for (const name of brimbleJournal.apply(FS, DOCUMENTS))
            Module.brimblePage.documentsChanged(DOCUMENTS + "/" + name);
          removeRunDependency("documents");
        };
        // Without IndexedDB (a private window that refuses it) the game runs on in memory, and
        // each later sync tries again.
        try {
          FS.syncfs(true, loaded);
        } catch (error) {
          loaded();
        }
      });
    }],
    brimblePage: {
      // The resource files not yet in the file system, by their paths there.
      arriving: () => [...arriving].map((name) => "/" + name),
      firstFrame() {
        Module.brimblePage.firstFrameAt = performance.now();
        // The puzzle browser's pictures alone while the splash shows, in the build's order, so
        // that they have the line to themselves; then the rest, the small ones first: the game's
        // buttons and pieces before the help's large pictures. The tab's icon comes with the rest:
        // a link in the page's head is fetched at once, on the line that the first files need.
        const first = firstFiles();
        const rest = [...arriving].filter((name) => !first.includes(name))
          .sort((a, b) => siteFiles[a].size - siteFiles[b].size);
        Promise.allSettled(first.map((name) => fetchLater(name)))
          .then(() => {
            document.head.append(Object.assign(document.createElement("link"),
              { rel: "icon", href: "icons/favicon.ico", sizes: "16x16 32x32 48x48" }));
            return Promise.allSettled(rest.map((name) => fetchLater(name)));
          })
          .then(keepForOffline);
      },
      documentsChanged(path) {
        if (path.startsWith(DOCUMENTS + "/")) store.changed.add(path.slice(DOCUMENTS.length + 1));
        store.lastChange = Date.now();
        store.pending = true;
        schedule(0);
      },
      showAlert,
      showClosed,
      started() {
        loading.hidden = true;
        canvas.focus();
        brimbleTabOwner.started();
      },
    },
  };
})();
