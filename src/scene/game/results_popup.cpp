// Building and filling the results popup.
#include "scene/game/results_popup.h"

#include "app.h"
#include "ui/button.h"
#include "ui/popup.h"
#include "ui/text.h"

namespace bb {

namespace {
// Builds the popup of a solved game once, with fixed headings and three texts that setResults
// fills in later. The constructor places everything by its distance from the panel's top, and the
// scene gives the two buttons their actions.
constexpr float kPanelHeight = 560;
constexpr float kWrap = 360;
constexpr float kStarsHeight = 173, kStarsY = 20;  // the stars' centre below the panel's top
}  // namespace

ResultsPopup::ResultsPopup(const App& app, pf::Group& view) : app_(app) {
  // The last value is how far the stars rise above the panel: 173 / 2 - 20 = 66.5.
  popup_ =
      createPopup(app, view, {"popup_finished", kPanelHeight, false, kStarsHeight / 2 - kStarsY});
  pf::Group& content = popup_->content();
  const pf::Color ink = toColor(app.vars.color_txt1);
  // Places count from the panel's centre, so the top is -280 and the time, 245 below it, lies at
  // -35.
  const float top = -kPanelHeight / 2;
  // The stars reach above the panel's upper edge.
  content.add<pf::ImageObject>(app.image("solved_stars.png"), 403, kStarsHeight)
      ->setY(top + kStarsY);
  createText(app, content, app.str("POPUP_SOLVED_HD"), {34, true, ink, kWrap})->setY(top + 140);
  createText(app, content, app.str("POPUP_SOLVED_TXT1"), {20, false, ink, kWrap})->setY(top + 195);
  time_ = createText(app, content, "", {44, true, ink, kWrap});
  time_->setId("results_time");
  time_->setY(top + 245);
  createText(app, content, app.str("POPUP_SOLVED_TXT2"), {20, true, ink, kWrap})->setY(top + 300);
  hints_ = createText(app, content, "", {18, false, ink, kWrap});
  hints_->setId("results_hints");
  hints_->setY(top + 332);
  erases_ = createText(app, content, "", {18, false, ink, kWrap});
  erases_->setId("results_erases");
  erases_->setY(top + 360);
  continue_ = createButton(app, content, "btn_continue", button_face::popupText,
                           ButtonContent::label(app.str("BTN_CONTINUE"), 18), {0, top + 425});
  viewSolution_ =
      createButton(app, content, "btn_view_solution", button_face::popupText,
                   ButtonContent::label(app.str("BTN_SHOWSOLUTION"), 18), {0, top + 500});
  // Gives the two count lines their wording before any game has ended.
  setResults("", "0", "0");
}

void ResultsPopup::setResults(const std::string& time, const std::string& hints,
                              const std::string& erases) {
  time_->setText(time);
  // The counts come as strings, so the "-" of an unreadable saved game fits in as well as a
  // number.
  hints_->setText(app_.localize.str("POPUP_SOLVED_TXT3", {hints}));
  erases_->setText(app_.localize.str("POPUP_SOLVED_TXT4", {erases}));
}

}  // namespace bb
