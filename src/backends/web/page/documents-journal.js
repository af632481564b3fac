// The documents that IndexedDB may not hold yet, kept in localStorage when the page goes away.
"use strict";

// IndexedDB writes are asynchronous: the one started as the page is hidden or closed (with the
// playing time that the app's suspend or exit has just saved) may never finish. localStorage
// writes at once, so the files changed since the last completed sync go there too, and the next
// start lays them over what IndexedDB gave before the game reads a file. The journal lasts
// until a sync has stored everything; while it lasts, each completed sync rewrites it with
// what is still unsynced. Storage refused or full: there is no journal, as before.
const brimbleJournal = (() => {
  const KEY = "brimble-binary.documents-journal";
  let held = false;

  function storage() {
    try {
      return window.localStorage;
    } catch (error) {
      return null;
    }
  }

  function remove(store) {
    held = false;
    try {
      store.removeItem(KEY);
    } catch (error) {
      // Refused: it stays, and the next start lays it over an older copy at worst.
    }
  }

  // A plain name in the documents folder: nothing that reaches outside it.
  function plainName(name) {
    return typeof name === "string" && name.length > 0 && name.length <= 255 &&
      !name.includes("/") && name !== "." && name !== "..";
  }

  // Each name with its text, or null where the file has gone.
  function contents(FS, dir, names) {
    const files = {};
    for (const name of names) {
      const path = dir + "/" + name;
      files[name] = FS.analyzePath(path).exists && FS.isFile(FS.stat(path).mode)
        ? FS.readFile(path, { encoding: "utf8" }) : null;
    }
    return files;
  }

  return {
    get held() { return held; },

    // Records the named files as they are now; no names means IndexedDB has everything.
    write(FS, dir, names) {
      const store = storage();
      if (!store) return;
      if (names.size === 0) {
        if (held) remove(store);
        return;
      }
      let text;
      try {
        text = JSON.stringify({ files: contents(FS, dir, names) });
      } catch (error) {
        // Unreadable now: an older journal would be staler still.
        remove(store);
        return;
      }
      // This journal supersedes any earlier one, so a full store may make room by dropping it.
      for (let attempt = 0; attempt < 2; attempt++) {
        try {
          store.setItem(KEY, text);
          held = true;
          return;
        } catch (error) {
          remove(store);
        }
      }
    },

    // Lays the journal of an earlier visit over the folder; gives the names it changed. A
    // garbled journal is dropped.
    apply(FS, dir) {
      const store = storage();
      let text = null;
      try {
        text = store && store.getItem(KEY);
      } catch (error) {
        return [];
      }
      if (!text) return [];
      let files = null;
      try {
        files = JSON.parse(text).files;
      } catch (error) {
        // Dropped below.
      }
      if (!files || typeof files !== "object" || Array.isArray(files)) {
        remove(store);
        return [];
      }
      held = true;
      const changed = [];
      for (const [name, content] of Object.entries(files)) {
        if (!plainName(name) || (typeof content !== "string" && content !== null)) continue;
        const path = dir + "/" + name;
        try {
          const found = FS.analyzePath(path).exists;
          if (found && !FS.isFile(FS.stat(path).mode)) continue;
          if (content !== null) FS.writeFile(path, content);
          else if (found) FS.unlink(path);
          else continue;
          changed.push(name);
        } catch (error) {
          // A file the folder refuses stays as IndexedDB gave it.
        }
      }
      // Nothing of it applied: no sync would come to drop it.
      if (changed.length === 0) remove(store);
      return changed;
    },
  };
})();
