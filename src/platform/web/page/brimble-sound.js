// Sound may start only after a gesture of the player's. SDL resumes its audio context on the
// first touchstart, mousedown or keydown; but a tap's touchstart is no such gesture (and the game
// cancels it, so no mousedown follows), and a context that an interruption suspends later stays
// silent. The page resumes the game's audio contexts on every event that counts as a gesture.
"use strict";

(function () {
  function contexts() {
    const made = [];
    for (const holder of [Module.SDL2, Module.SDL]) {
      if (holder && holder.audioContext) made.push(holder.audioContext);
    }
    return made;
  }

  function resume() {
    for (const context of contexts()) {
      if (context.state !== "running" && context.state !== "closed")
        context.resume().catch(() => {});
    }
  }

  for (const type of ["touchend", "pointerup", "click", "keydown"]) {
    window.addEventListener(type, resume, true);
  }
})();
