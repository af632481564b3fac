// A single-line text field: its text and look, the keyboard focus and the input events.
#include "text_field.h"

#include "stage.h"

namespace pf {

// Holds the field's text and look, and turns input into events for one listener. The setters
// compare before they store, so invalidate() runs only on a real change. Typing and backspacing
// also emit Editing, while setText() changes the text silently. Focus lives in the stage's
// focused-field pointer, which hasKeyboard() compares with this field.
TextField::TextField(Stage& stage, float w, float h) : DisplayObject(stage), w_(w), h_(h) {
  stage.addTextField(*this);
}

// The stage must not keep pointing at a field that is gone.
TextField::~TextField() {
  if (hasKeyboard()) stage().setFocusedTextField(nullptr);
  stage().removeTextField(*this);
}

void TextField::setText(std::string text) {
  if (text_ != text) text_ = std::move(text), invalidate();
}
void TextField::setFontSize(float size) {
  if (fontSize_ != size) fontSize_ = size, invalidate();
}
void TextField::setTextColor(Color c) {
  if (!(textColor_ == c)) textColor_ = c, invalidate();
}
void TextField::setFontFile(std::string file) {
  if (fontFile_ != file) fontFile_ = std::move(file), invalidate();
}

void TextField::setInputListener(std::function<void(const TextInputEvent&)> listener) {
  listener_ =
      listener ? std::make_shared<std::function<void(const TextInputEvent&)>>(std::move(listener))
               : nullptr;
}

void TextField::requestKeyboard() {
  if (hasKeyboard()) return;
  // The other field's Ended goes out before this field takes the focus and sends Began.
  if (TextField* other = stage().focusedTextField()) other->dismissKeyboard();
  stage().setFocusedTextField(this);
  emit(TextInputPhase::Began);
}

void TextField::dismissKeyboard() {
  if (!hasKeyboard()) return;
  // Cleared before the event, so a listener that asks hasKeyboard() during Ended gets false.
  stage().setFocusedTextField(nullptr);
  emit(TextInputPhase::Ended);
}

bool TextField::hasKeyboard() const { return stage().focusedTextField() == this; }

void TextField::typeText(const std::string& utf8) {
  if (utf8.empty()) return;
  text_ += utf8;
  invalidate();
  emit(TextInputPhase::Editing);
}

void TextField::backspace() {
  if (text_.empty()) return;
  // Steps back over continuation bytes (10xxxxxx) to the lead byte: for C3 A9 it moves from A9 to
  // C3 and erases both.
  size_t end = text_.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
  text_.erase(end);
  invalidate();
  emit(TextInputPhase::Editing);
}

void TextField::submit() { emit(TextInputPhase::Submitted); }

void TextField::emit(TextInputPhase phase) {
  if (!listener_) return;
  const auto listener = listener_;
  (*listener)({phase, text_});
}

}  // namespace pf
