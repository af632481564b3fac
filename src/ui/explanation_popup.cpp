// The explanation popup's column, its two layouts, and opening and closing.
#include "ui/explanation_popup.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app.h"
#include "mod/settings_file.h"
#include "ui/button.h"
#include "ui/help_text.h"
#include "ui/popup.h"
#include "ui/screen_shape.h"
#include "ui/text.h"

namespace bb {

namespace {

constexpr float kPanelHeight = 550;
// Landscape: the panel and its scrolling view are this much shorter, so that the popup can be
// shown larger.
constexpr float kLandscapeShrink = 120;
constexpr float kTextGap = 10, kPictureGap = 20, kPictureSide = 340, kPictureInset = 15;
constexpr int kLineBreaks = 18;  // the stored help text's placeholders: its line breaks

}  // namespace

ExplanationPopup::ExplanationPopup(App& app, pf::Group& view, nlohmann::json& settings, Hooks hooks)
    : app_(app), settings_(settings), hooks_(std::move(hooks)) {
  const float shrink = isLandscape(app.vars) ? kLandscapeShrink : 0;
  const float panel = kPanelHeight - shrink, top = -panel / 2;
  popup_ = createPopup(app, view, {"popup_explanation", panel, true});
  pf::Group& content = popup_->content();
  auto* heading = createText(app, content, app.str("HD_EXPLANATION"),
                             {38, true, toColor(app.vars.color_txt1), 360});
  heading->setAnchor(0.5f, 0);
  heading->setY(top + 10);

  column_ = content.add<pf::Group>();
  buildColumn();
  if (columnHeight_ < kScrollingHeight - shrink) {
    column_->setPosition(-184.5f, top + 70);
  } else {
    pf::ScrollViewOptions o;
    o.width = 399;
    o.height = 490 - shrink;
    o.topPadding = 10;
    o.bottomPadding = 40;
    o.bounce = false;
    // Three 20-unit frames, top, middle and bottom; the sheet comes at twice its shown size.
    o.scrollBar = {app.image("widget_scrollbar.png"), 40, 40, true};
    o.scrollBarWidth = 20;
    scrollView_ = content.add<pf::ScrollView>(o);
    scrollView_->setPosition(-o.width / 2, top + 61);
    scrollView_->content().insert(*column_);
    column_->setPosition(15, 0);
    arrowHint_ = content.add<pf::ImageObject>(app.image("icon_arrowdown.png"), 20, 20);
    arrowHint_->setPosition(184, -top - 19);
  }
  // The close button sits on the corner, above the column.
  closeButton().toFront();
  closeButton().setAction([this] { close(); });
}

Button& ExplanationPopup::closeButton() { return *popup_->closeButton(); }

void ExplanationPopup::buildColumn() {
  const std::vector<std::string> breaks(kLineBreaks, "\n");
  const pf::Color ink = toColor(app_.vars.color_txt1);
  float y = 0, end = 0;
  for (const HelpBlock& block : parseHelpText(app_.localize.str("TXT_HELP", breaks))) {
    if (block.kind == HelpBlock::Kind::Picture) {
      const std::string file = app_.image("help/" + block.content);
      // A picture on its way (the web's come after the first screens) has its room already.
      if (block.content.empty() || !(pf::Files::exists(file) || pf::Files::isArriving(file)))
        continue;
      auto* picture = column_->add<pf::ImageObject>(file, kPictureSide, kPictureSide);
      picture->setAnchor(0, 0);
      picture->setPosition(kPictureInset, y);
      end = y + kPictureSide;
      y = end + kPictureGap;
      continue;
    }
    const bool heading = block.kind == HelpBlock::Kind::Heading;
    auto* text =
        createText(app_, *column_, block.content, {19, heading, ink, 360, pf::TextAlign::Left});
    text->setAnchor(0, 0);
    text->setPosition(0, y);
    end = y + shownHeight(*text);
    y = end + kTextGap;
  }
  columnHeight_ = end;
}

void ExplanationPopup::markRead() {
  if (!settings_.is_object() || explanationRead(settings_)) return;
  setExplanationRead(settings_);
  saveSettings(app_.pf.store, settings_);
}

void ExplanationPopup::open() {
  if (hooks_.onOpen) hooks_.onOpen();
  openPopup(app_, *popup_, true);
  markRead();
}

bool ExplanationPopup::openIfUnread() {
  if (!settings_.is_object() || settingBool(settings_, "isReadexplanation", false)) return false;
  markRead();
  openPopup(app_, *popup_, true);
  return true;
}

float ExplanationPopup::place() const { return scrollView_ ? -scrollView_->scrollY() : 0; }

void ExplanationPopup::reopenAt(float place) {
  showPopupOpen(app_, *popup_, true);
  if (scrollView_) scrollView_->scrollToPosition(place, 0);
}

void ExplanationPopup::close() {
  closePopup(app_, *popup_);
  if (hooks_.onClose) hooks_.onClose();
}

}  // namespace bb
