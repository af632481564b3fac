// The screen's safe area (a notch, rounded corners, a home bar) as CSS gives it, env(safe-area-
// inset-*), read through an unseen element padded by the four insets: the game asks at start, and
// is told again whenever the window changes size (a turned phone moves its notch).
"use strict";

(function () {
  const probe = document.getElementById("safe-area");

  // [top, left, bottom, right] in CSS pixels.
  function read() {
    const style = getComputedStyle(probe);
    return [style.paddingTop, style.paddingLeft, style.paddingBottom, style.paddingRight]
      .map((value) => Math.max(0, parseFloat(value) || 0));
  }
  Module.brimblePage.safeInsets = read;

  let told = "";
  window.addEventListener("resize", () => {
    if (!Module.calledRun) return;
    const insets = read();
    if (insets.join() === told) return;
    told = insets.join();
    Module._brimble_safe_insets(...insets);
  });
})();
