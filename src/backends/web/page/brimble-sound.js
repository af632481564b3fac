// When the game's audio contexts run. A running context calls SDL's script callback some forty
// times a second even in silence, so a context runs only while it may sound: it wakes for each
// sound (the game calls Module.brimbleSound.sounding with the sound's length) and for each
// gesture, sleeps two seconds after the last of these, as the desktop closes its device, and
// sleeps while the page is hidden.
//
// Sound may start only after a gesture of the player's. SDL resumes its audio context on the
// first touchstart, mousedown or keydown; but a tap's touchstart is no such gesture (and the game
// cancels it, so no mousedown follows), and a context that an interruption suspends later stays
// silent. So the page resumes the contexts on every event that counts as a gesture: the sound
// that the gesture causes comes a moment later, from the game's next step.
"use strict";

(function () {
  const QUIET_MS = 2000;
  const watched = new WeakSet();
  let sleepTimer = 0;
  let awakeUntil = 0;

  function contexts() {
    const made = [];
    for (const holder of [Module.SDL2, Module.SDL]) {
      if (holder && holder.audioContext) made.push(holder.audioContext);
    }
    for (const context of made) watch(context);
    return made;
  }

  // Whatever else starts a context (SDL's own first-gesture resume, a context made running) is
  // put to sleep like the rest.
  function watch(context) {
    if (watched.has(context)) return;
    watched.add(context);
    context.addEventListener("statechange", () => {
      if (context.state !== "running") return;
      if (document.hidden) context.suspend().catch(() => {});
      else if (!sleepTimer) sleepIn(QUIET_MS);
    });
  }

  function sleep() {
    clearTimeout(sleepTimer);
    sleepTimer = 0;
    awakeUntil = 0;
    for (const context of contexts()) {
      if (context.state === "running") context.suspend().catch(() => {});
    }
  }

  // Sleeps at the later of the time already set and ms from now.
  function sleepIn(ms) {
    const until = performance.now() + ms;
    if (sleepTimer && until <= awakeUntil) return;
    clearTimeout(sleepTimer);
    awakeUntil = until;
    sleepTimer = setTimeout(sleep, ms);
  }

  function wake(soundingMs) {
    if (document.hidden) return;
    for (const context of contexts()) {
      if (context.state !== "running" && context.state !== "closed")
        context.resume().catch(() => {});
    }
    sleepIn(soundingMs + QUIET_MS);
  }

  for (const type of ["touchend", "pointerup", "click", "keydown"]) {
    window.addEventListener(type, () => wake(0), true);
  }
  document.addEventListener("visibilitychange", () => {
    if (document.hidden) sleep();
  });

  Module.brimbleSound = {
    // The game's device has opened: its context, running or not, is watched from now on.
    opened() {
      if (contexts().some((context) => context.state === "running")) sleepIn(QUIET_MS);
    },
    // A sound this many milliseconds long starts now.
    sounding(ms) {
      wake(Math.max(0, Number(ms) || 0));
    },
  };
})();
