// The explanation popup: the game's help, a column of headings, paragraphs and pictures.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>

#include "engine/scroll_view.h"
#include "engine/shapes.h"

namespace bb {

class App;
class Button;
class Popup;

// "popup_explanation", built closed from HD_EXPLANATION and TXT_HELP in the language current
// when the scene is created. A column of 502 units or more scrolls in a view with a down-arrow
// hint; a shorter one lies on the panel. On a screen wider than tall the panel, and so that
// height, are 120 units shorter, and the popup is shown larger. The popup keeps its column,
// and its scroll place, between openings.
class ExplanationPopup {
 public:
  static constexpr float kScrollingHeight = 502;

  // What the owning scene does around the button's opening and the closing; the game pauses
  // and resumes its play timer here.
  struct Hooks {
    std::function<void()> onOpen, onClose;
  };

  // settings is the scene's own copy of settings.json, whose isReadexplanation this popup sets
  // and saves; it must outlive the popup.
  ExplanationPopup(App& app, pf::Group& view, nlohmann::json& settings, Hooks hooks = {});
  ExplanationPopup(const ExplanationPopup&) = delete;
  ExplanationPopup& operator=(const ExplanationPopup&) = delete;

  // The action of the scene's btn_explanation: onOpen, the popup opens in front, and the help
  // counts as read from now on.
  void open();
  // On the first puzzle ever: when the help has not been read (and the settings could be
  // read), marks it read and opens it in front, without onOpen. Gives whether it opened.
  bool openIfUnread();
  // The action of popup_explanation_btn_close: the popup closes, then onClose.
  void close();
  // How far the column is scrolled (0 where it does not scroll), and the popup shown open at
  // once at such a place, with no hook and nothing saved: the help as it was on a screen built
  // again for a new size.
  float place() const;
  void reopenAt(float place);

  Popup& popup() { return *popup_; }
  Button& closeButton();
  pf::Group& column() { return *column_; }
  // From the top of the first block to the bottom of the last.
  float columnHeight() const { return columnHeight_; }
  pf::ScrollView* scrollView() { return scrollView_; }
  pf::ImageObject* arrowHint() { return arrowHint_; }

 private:
  void buildColumn();
  void markRead();
  App& app_;
  nlohmann::json& settings_;
  Hooks hooks_;
  Popup* popup_ = nullptr;
  pf::Group* column_ = nullptr;
  float columnHeight_ = 0;
  pf::ScrollView* scrollView_ = nullptr;
  pf::ImageObject* arrowHint_ = nullptr;
};

}  // namespace bb
