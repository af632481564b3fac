// Real inputs over the game's text fields. A phone opens its keyboard only for an input that the
// page focuses inside the player's own gesture, not for one focused later in the game's loop: so
// the page's handler of a press on a field focuses that field's input at once, while the game's
// own handling of the same press gives the field the keyboard. The game draws the field, its
// text and caret; the input lies over it unseen, and what is typed into it goes to the game as
// text typed and characters erased.
"use strict";

(function () {
  const canvas = Module.canvas;
  // key → { input, field: the field as last reported, text: the text the game has been sent }
  const inputs = new Map();
  let pressed = null;

  function place(entry) {
    const rect = canvas.getBoundingClientRect();
    const field = entry.field;
    const style = entry.input.style;
    style.left = rect.left + field.x + "px";
    style.top = rect.top + field.y + "px";
    style.width = Math.max(1, field.width) + "px";
    style.height = Math.max(1, field.height) + "px";
  }

  // The game's field edits only at its end: an edit anywhere else is the end erased back to
  // where the texts differ, then the rest typed.
  function sendEdit(entry) {
    const before = Array.from(entry.text);
    const after = Array.from(entry.input.value);
    let same = 0;
    while (same < before.length && same < after.length && before[same] === after[same]) same++;
    entry.text = entry.input.value;
    if (!Module.calledRun) return;
    if (before.length > same) Module._brimble_text_erased(before.length - same);
    const typed = after.slice(same).join("");
    if (typed) {
      const pointer = allocateUTF8(typed);
      Module._brimble_text_typed(pointer);
      Module._free(pointer);
    }
  }

  // Keys that edit the text are the input's; the rest (Enter, Escape) go on to the game as any
  // key does. A key that composes (an input method's) is the input's too.
  function editsText(event) {
    return event.isComposing || event.keyCode === 229 || event.key === "Backspace" ||
      event.key === "Delete" || (event.key && event.key.length === 1) ||
      event.key === "Unidentified" || event.key === "Process";
  }

  function create() {
    const input = document.createElement("input");
    input.type = "text";
    input.className = "text-field";
    // Fields take numbers: the numeric keyboard, and nothing that rewrites what was typed.
    input.setAttribute("inputmode", "numeric");
    input.setAttribute("autocomplete", "off");
    input.setAttribute("autocorrect", "off");
    input.setAttribute("autocapitalize", "off");
    input.setAttribute("enterkeyhint", "done");
    input.spellcheck = false;
    const entry = { input, field: null, text: "" };
    input.addEventListener("input", () => sendEdit(entry));
    for (const type of ["keydown", "keyup"]) {
      input.addEventListener(type, (event) => { if (editsText(event)) event.stopPropagation(); });
    }
    // The game would take a key press for text typed a second time.
    input.addEventListener("keypress", (event) => event.stopPropagation());
    document.body.appendChild(input);
    return entry;
  }

  function fieldAt(x, y) {
    for (const entry of inputs.values()) {
      const r = entry.input.getBoundingClientRect();
      if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return entry;
    }
    return null;
  }

  function focus(entry) {
    if (!entry || !entry.input.isConnected) return;
    entry.input.focus();
    const end = entry.input.value.length;
    entry.input.setSelectionRange(end, end);
  }

  // The field a press begins on gets the keyboard, as the game does; the focus waits for the
  // press's end, the event that counts as the player's gesture.
  // Touches give both kinds of events, browsers without pointer events only the second.
  window.addEventListener("pointerdown", (event) => {
    pressed = fieldAt(event.clientX, event.clientY);
  }, true);
  window.addEventListener("touchstart", (event) => {
    const touch = event.changedTouches[0];
    if (touch) pressed = fieldAt(touch.clientX, touch.clientY);
  }, true);
  for (const type of ["pointerup", "touchend"]) window.addEventListener(type, () => focus(pressed), true);

  // The game's report of its fields on screen, in CSS pixels of the canvas.
  Module.brimblePage.showTextFields = (fields) => {
    const shown = new Set();
    for (const field of fields) {
      const key = String(field.key);
      shown.add(key);
      let entry = inputs.get(key);
      if (!entry) inputs.set(key, (entry = create()));
      const hadKeyboard = entry.field && entry.field.keyboard;
      entry.field = field;
      // The game's text is the truth: what it did not take (or changed itself) is undone here.
      if (entry.input.value !== field.text) entry.input.value = field.text;
      entry.text = field.text;
      place(entry);
      // The game took the keyboard away: the phone's keyboard goes with it.
      if (hadKeyboard && !field.keyboard && document.activeElement === entry.input) canvas.focus();
    }
    for (const [key, entry] of inputs) {
      if (shown.has(key)) continue;
      if (document.activeElement === entry.input) canvas.focus();
      entry.input.remove();
      inputs.delete(key);
      if (pressed === entry) pressed = null;
    }
  };
})();
