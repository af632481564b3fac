// SDL's handler of the browser's mousedown and mouseup sends the button at the pointer position
// that SDL saw last, not at the event's own: a press that came without a move to it (automation,
// some assistive tools) would act where the pointer was before. Ahead of such a press or release
// the page moves SDL's pointer to it with a move of its own, as a real pointer would have done.
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  let lastX = NaN, lastY = NaN;

  // Capturing on the canvas, so that the position is noted whoever stops the move later.
  canvas.addEventListener("mousemove", (event) => {
    lastX = event.clientX;
    lastY = event.clientY;
  }, true);

  // On the window while capturing: before the canvas's (or the document's) own handlers.
  function moveFirst(event) {
    if (event.target !== canvas || (event.clientX === lastX && event.clientY === lastY)) return;
    canvas.dispatchEvent(new MouseEvent("mousemove", {
      bubbles: true, cancelable: true, view: window, clientX: event.clientX, clientY: event.clientY,
      screenX: event.screenX, screenY: event.screenY, buttons: event.buttons,
    }));
  }
  window.addEventListener("mousedown", moveFirst, true);
  window.addEventListener("mouseup", moveFirst, true);
})();
