// Which tab plays: one at a time owns the documents, and another may ask for them.
"use strict";

// The tab that holds the Web Lock owns the documents folder: it alone loads it from IndexedDB
// and writes it back. Any other tab shows the cover #elsewhere and does not start the game. Its
// "Play here" asks the owner over a BroadcastChannel to do what an exit does (save, store
// everything, stop), waits for the lock, and then starts on the documents as stored. The tab
// that gave up shows the same cover; its "Play here" loads the page anew, which asks back.
// Without Web Locks every tab plays, as before; without BroadcastChannel nobody can be asked,
// and the lock comes when the owner's tab closes. The lock is never stolen: an owner that is
// slow or hung could still be writing.
const brimbleTabOwner = (() => {
  const NAME = "brimble-binary.documents";
  // Left by a tab that gave up and loads anew to play: ask at once.
  const ASK_AFTER_LOAD = "brimble-binary.play-here";
  // An owner saves and stores in well under this; past it the cover says it does not answer.
  const ANSWER_MS = 5000;
  // A page loaded anew finds the lock still held by the page it replaced for a moment: it
  // looks again for a second before it calls the game open elsewhere.
  const LOOKS = 10;
  const LOOK_MS = 100;

  const locks = navigator.locks && typeof navigator.locks.request === "function"
    ? navigator.locks : null;
  let channel = null;
  try {
    channel = new BroadcastChannel(NAME);
  } catch (error) {
    // None: the owner cannot be asked.
  }

  const cover = document.getElementById("elsewhere");
  const text = document.getElementById("elsewhere-text");
  const button = document.getElementById("play-here");
  const messages = {
    open: text.textContent,
    silent: "The other tab or window does not answer. Close it, and the game starts here.",
  };

  let owned = null;      // resolves the promise of ownership
  let release = null;    // ends this tab's hold on the lock
  let handOver = null;   // the page's save, store and stop
  let running = false;   // the game has started; asks are answered from then on
  let asked = false;     // an ask came before that
  let gaveUp = false;
  let queued = false;    // a request for the lock waits its turn
  let silence = 0;

  function showCover(message) {
    text.textContent = message;
    button.disabled = false;
    cover.hidden = false;
    button.focus();
  }

  // Held until the tab gives up, or closes, which releases it too.
  function hold() {
    return new Promise((resolve) => {
      release = resolve;
      clearTimeout(silence);
      cover.hidden = true;
      owned();
    });
  }

  function playHere() {
    if (gaveUp) {
      // This page's game has ended; a new one asks and starts.
      try {
        sessionStorage.setItem(ASK_AFTER_LOAD, "1");
      } catch (error) {
        // Then the new page waits for another press.
      }
      location.reload();
      return;
    }
    button.disabled = true;
    if (channel) channel.postMessage({ type: "hand-over" });
    clearTimeout(silence);
    silence = setTimeout(() => showCover(messages.silent), ANSWER_MS);
    if (queued) return;
    queued = true;
    locks.request(NAME, hold).catch(() => {});
  }
  button.addEventListener("click", playHere);

  function askedAfterLoad() {
    try {
      const wanted = sessionStorage.getItem(ASK_AFTER_LOAD) !== null;
      sessionStorage.removeItem(ASK_AFTER_LOAD);
      return wanted;
    } catch (error) {
      return false;
    }
  }

  async function giveUp() {
    if (!release || gaveUp) return;
    gaveUp = true;
    try {
      await handOver();
    } finally {
      release();
      release = null;
      showCover(messages.open);
    }
  }

  if (channel) {
    channel.onmessage = (event) => {
      if (!release || !event.data || event.data.type !== "hand-over") return;
      if (running) giveUp();
      else asked = true;
    };
  }

  return {
    // Resolves once this tab owns the documents; pageHandOver() saves, stores and stops the
    // game when another tab asks for them.
    acquire(pageHandOver) {
      handOver = pageHandOver;
      return new Promise((resolve) => {
        owned = resolve;
        if (!locks) return resolve();
        if (askedAfterLoad()) {
          showCover(messages.open);
          playHere();
          return undefined;
        }
        // A lock refused outright (an opaque origin): play as before.
        const look = (looks) => {
          let request;
          try {
            request = locks.request(NAME, { ifAvailable: true }, (lock) => {
              if (lock) return hold();
              if (looks > 1) setTimeout(() => look(looks - 1), LOOK_MS);
              else showCover(messages.open);
              return undefined;
            });
          } catch (error) {
            return resolve();
          }
          return request.catch(() => resolve());
        };
        look(LOOKS);
        return undefined;
      });
    },
    // The game runs: an ask that came while it started is answered now.
    started() {
      running = true;
      if (asked) giveUp();
    },
  };
})();
