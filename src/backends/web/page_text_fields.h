// The text fields on screen, told to the page, which lays a real input over each: a phone opens
// its keyboard only for an input that the page focuses inside the player's own tap. What is
// typed there comes back as SDL's text input and Backspace keys, the desktop's way into a field.
#pragma once

#include <string>

namespace pf {

class Stage;

namespace web {

class PageTextFields {
 public:
  explicit PageTextFields(Stage& stage);
  ~PageTextFields();
  PageTextFields(const PageTextFields&) = delete;
  PageTextFields& operator=(const PageTextFields&) = delete;

  // Tells the page the fields shown now (their boxes in CSS pixels of the canvas, whether they
  // have the keyboard, their text) when that differs from what it was told last.
  void report();
  // The page drops every input: the app has ended.
  void clear();

  // The page's edits: text typed at the end, characters erased from the end. Erasing reaches
  // the game only while a field has the keyboard, since Backspace elsewhere means "back".
  void typed(const char* utf8) const;
  void erased(int count) const;

  static PageTextFields* current() { return current_; }

 private:
  void send(std::string fields);
  static inline PageTextFields* current_ = nullptr;
  Stage& stage_;
  std::string told_ = "[]";
};

}  // namespace web
}  // namespace pf
