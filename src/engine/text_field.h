// A single-line text field: drawn by the renderer, edited through the platform's keyboard.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "display_object.h"

namespace pf {

enum class TextInputPhase { Began, Editing, Ended, Submitted };

struct TextInputEvent {
  TextInputPhase phase = TextInputPhase::Began;
  std::string text;  // the field's text after the change
};

class TextField : public DisplayObject {
 public:
  TextField(Stage& stage, float w, float h);
  ~TextField() override;

  float width() const override { return w_; }
  float height() const override { return h_; }
  const std::string& text() const { return text_; }
  void setText(std::string text);
  float fontSize() const { return fontSize_; }
  void setFontSize(float size);
  const Color& textColor() const { return textColor_; }
  void setTextColor(Color c);
  const std::string& fontFile() const { return fontFile_; }
  void setFontFile(std::string file);

  void setInputListener(std::function<void(const TextInputEvent&)> listener);
  // Gives the field the keyboard (Began; another field that had it gets Ended) or takes it away
  // (Ended). Removing the field takes the keyboard away without an event.
  void requestKeyboard();
  void dismissKeyboard();
  bool hasKeyboard() const;

  // Keyboard input, from the platform's text input or the harness's "type" command; each call
  // that changes the text sends one Editing. Backspace removes one UTF-8 character.
  void typeText(const std::string& utf8);
  void backspace();
  void submit();

 private:
  void emit(TextInputPhase phase);
  float w_, h_;
  std::string text_;
  std::string fontFile_;
  float fontSize_ = 16;
  Color textColor_{0, 0, 0, 1};
  // Shared so that a listener may replace itself while it runs.
  std::shared_ptr<std::function<void(const TextInputEvent&)>> listener_;
};

}  // namespace pf
