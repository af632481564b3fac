// The parental gate's sum, its answer field and the link it opens.
#include "scene/menu/parental_gate.h"

#include <cctype>
#include <cmath>
#include <string_view>

#include "app.h"
#include "engine/text_field.h"
#include "platform/decimal.h"
#include "ui/button.h"
#include "ui/text.h"

namespace bb {

namespace {

// Guards links with an addition. open draws a sum and makes a fresh answer field, whose events go
// to onInput; a right answer leads to accept, which picks the link for vars.parental_mode, sets a
// timer to open it and closes the gate. isOpen_ and the opening number decide whether an event
// still counts.
constexpr float kPanelHeight = 200;
constexpr float kRowY = 40;
constexpr float kFieldLeft = 45, kFieldWidth = 50, kFieldHeight = 30, kFieldRaise = 4;

// Puts one part of the sum on the common row; x is its left edge.
pf::TextObject* addSumText(const App& app, pf::Group& content, const std::string& text, float size,
                           float x) {
  auto* t = createText(app, content, text, {size, false, toColor(app.vars.color_txt1)});
  t->setAnchor(0, 0);
  t->setPosition(x, kRowY);
  return t;
}

}  // namespace

ParentalSum drawParentalSum(pf::Random& random) {
  ParentalSum s;
  s.v = random.uniform(10, 100);
  // For v = 50, a is 16.67 rounded to 17 and b is 33. Taking b as the rest keeps a + b equal to v
  // whatever the rounding does.
  s.a = static_cast<int>(std::lround(s.v / 3.0));
  s.b = s.v - s.a;
  return s;
}

bool isRightAnswer(const std::string& text, int answer) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  size_t begin = 0, end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  const char* first = text.data() + begin;
  const char* last = text.data() + end;
  // Only plain decimals count: no sign, exponent, "inf" or "nan".
  for (const char* c = first; c != last; ++c)
    if (!std::isdigit(static_cast<unsigned char>(*c)) && *c != '.') return false;
  double value = 0;
  // An empty or all-blank text fails before any parsing. For the answer 50, " 050.0 " is trimmed
  // and read as 50 and is right, while "50.5" is wrong.
  return first != last && pf::parseDecimal(std::string_view(first, last - first), value) &&
         value == answer;
}

std::string parentalLink(const App& app, const std::string& mode) {
  const BuildSettings& b = app.config.build;
  if (mode == "rate") return app.vars.appstore_url;
  if (mode == "facebook") return b.facebookUrl;
  if (mode == "instagram") return b.instagramUrl;
  if (mode == "twitter") return b.twitterUrl;
  if (mode == "privacypolicy") return app.vars.policy_url;
  // An unknown or empty mode has no link; accept then closes the gate and opens nothing.
  return {};
}

ParentalGate::ParentalGate(App& app, pf::Group& view) : app_(app) {
  popup_ = createPopup(app, view, {"popup_parental", kPanelHeight, true});
  pf::Group& content = popup_->content();
  const pf::Color ink = toColor(app.vars.color_txt1);
  auto* heading = createText(app, content, app.str("HD_PARENTAL"), {30, true, ink, 480});
  heading->setAnchor(0.5f, 0);
  heading->setY(-70);
  auto* instruction = createText(app, content, app.str("TXT_PARENTAL"), {18, false, ink, 480});
  instruction->setAnchor(0.5f, 0);
  instruction->setY(-10);
  first_ = addSumText(app, content, "", 18, -110);
  first_->setId("popup_parental_first");
  addSumText(app, content, "+", 19, -70);
  second_ = addSumText(app, content, "", 19, -30);
  second_->setId("popup_parental_second");
  addSumText(app, content, "=", 19, 10);
  // Raised above the texts just added, so that none of them covers it.
  closeButton().toFront();
  closeButton().setAction([this] { closeWithoutAnswer(); });
}

ParentalGate::~ParentalGate() = default;

Button& ParentalGate::closeButton() { return *popup_->closeButton(); }

void ParentalGate::open() {
  openPopup(app_, *popup_, true);
  isOpen_ = true;
  sum_ = drawParentalSum(app_.pf.random);
  first_->setText(std::to_string(sum_.a));
  second_->setText(std::to_string(sum_.b));

  // The field of the last opening stays in the closed popup until here, and is replaced so that no
  // old answer is left in it.
  if (field_) field_->removeSelf();
  // The listener below keeps a copy of this number. An event from the first field arriving after
  // the second opening carries 1 against 2 and is ignored.
  const int opening = ++opening_;
  field_ = popup_->content().add<pf::TextField>(kFieldWidth, kFieldHeight);
  field_->setId("answer_field");
  field_->setAnchor(0, 0);
  field_->setPosition(kFieldLeft, kRowY - kFieldRaise);
  field_->setTextColor(pf::Color::grey255(104));
  field_->setFontFile(app_.font("OpenSans.ttf"));
  field_->setFontSize(kFieldHeight * 0.7f);
  // Captured as a local pointer, so the listener stays with its own field even after field_ points
  // to a newer one.
  pf::TextField* field = field_;
  field_->addTouchListener([field](const pf::TouchEvent& e) {
    if (e.phase == pf::TouchPhase::Began) field->requestKeyboard();
    return true;
  });
  field_->setInputListener([this, opening](const pf::TextInputEvent& e) { onInput(opening, e); });
}

void ParentalGate::onInput(int opening, const pf::TextInputEvent& event) {
  if (!isOpen_ || opening != opening_) return;
  const std::string& text = event.text;
  switch (event.phase) {
    case pf::TextInputPhase::Began:
      return;
    case pf::TextInputPhase::Editing:
      // Checked on every edit, so no submit is needed: for 50, "5" does nothing and "50" opens the
      // link at once.
      if (isRightAnswer(text, sum_.v)) accept();
      return;
    case pf::TextInputPhase::Ended:
    case pf::TextInputPhase::Submitted:
      field_->dismissKeyboard();
      // Dismissing ends the editing, which may have accepted already.
      if (isOpen_ && opening == opening_ && isRightAnswer(text, sum_.v)) accept();
      return;
  }
}

void ParentalGate::accept() {
  // Must be read before close, which clears the mode. The timer gets its own copy of the address.
  const std::string url = parentalLink(app_, app_.vars.parental_mode.value_or(""));
  linkTimer_ = app_.pf.timers.performWithDelay(kLinkDelayMs, [this, url](const pf::TimerEvent&) {
    if (!url.empty()) app_.pf.device().openUrl(url);
  });
  close();
}

void ParentalGate::closeWithoutAnswer() {
  // A second press while the popup is already closing does nothing.
  if (isOpen_) close();
}

void ParentalGate::close() {
  // Cleared first: dismissing the keyboard ends the editing, and onInput must find the gate closed
  // then, or a right answer would be accepted a second time.
  isOpen_ = false;
  app_.vars.parental_mode.reset();
  if (field_) field_->dismissKeyboard();
  closePopup(app_, *popup_);
}

}  // namespace bb
