// The explanation popup: the help markup, the column's blocks, the switch to the scrolling
// layout at 502 units, and opening, closing and the read mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/backends.h"
#include "backends/headless/recording_alert.h"
#include "backends/headless/recording_http_client.h"
#include "ui/button.h"
#include "ui/explanation_popup.h"
#include "ui/help_text.h"
#include "ui/popup.h"
#include "ui_fixture.h"

namespace bb::test {
namespace {

using Kind = HelpBlock::Kind;

// The text is cut at each bar, and the marker found in a segment decides the kind of its block;
// what is left after removing the marker becomes the content. Segments without a usable marker are
// dropped and the rest keep their order.
TEST(HelpText, Segments) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<HelpBlock> blocks;
  };
  // Markers are removed in a single pass: taking "text:" out of "tetext:xt:one" leaves "text:one",
  // which is not searched again. In "header:A text:B|text:C" the first segment names two kinds and
  // is dropped whole, so only C remains. Paragraphs keep their blanks, but a picture's content is
  // used as a file name and is trimmed.
  const std::vector<Case> cases = {
      {"one of each",
       "header:Rules|text:Tap a square.|image:rule.png",
       {{Kind::Heading, "Rules"}, {Kind::Paragraph, "Tap a square."}, {Kind::Picture, "rule.png"}}},
      {"a heading of a single word", "header:Rules", {{Kind::Heading, "Rules"}}},
      {"empty segments give nothing",
       "|header:A||text:B|",
       {{Kind::Heading, "A"}, {Kind::Paragraph, "B"}}},
      {"the marker may stand anywhere", "Two words text:", {{Kind::Paragraph, "Two words "}}},
      {"a line break before the marker stays", "\nheader:Rule", {{Kind::Heading, "\nRule"}}},
      {"a marker twice is removed twice", "text:one text:two", {{Kind::Paragraph, "one two"}}},
      {"a marker that a removal joins stays", "tetext:xt:one", {{Kind::Paragraph, "text:one"}}},
      {"blanks and line breaks of a text stay", "text: a\nb ", {{Kind::Paragraph, " a\nb "}}},
      {"a picture's name is trimmed", "image: aids.png\n", {{Kind::Picture, "aids.png"}}},
      {"two kinds of marker give nothing", "header:A text:B|text:C", {{Kind::Paragraph, "C"}}},
      {"no marker gives nothing", "just words", {}},
      {"nothing at all", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parseHelpText(c.text), c.blocks);
  }
}

// Every line is lineHeight layout units high (half that when shown) and as wide as the wrap
// width, so that a test can build a column of an exact height.
class FixedTextLayout : public pf::TextLayout {
 public:
  // Keeps a reference, not a copy, so a test can change the height after the platform has been
  // built. The float must therefore outlive any measuring.
  explicit FixedTextLayout(const float& lineHeight) : lineHeight_(lineHeight) {}
  pf::TextSize measure(const pf::TextStyle& style, const std::string& text) override {
    // Only line breaks in the text count, not wrapping: "One\nTwo" is 2 lines, and an empty text
    // still takes one.
    const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
    // Text without a wrap width gets half the font size per byte, so four letters at size 38 are
    // 76 wide.
    const float width = style.wrapWidth > 0 ? style.wrapWidth : text.size() * style.fontSize / 2;
    return {width, static_cast<float>(lines) * lineHeight_};
  }

 private:
  const float& lineHeight_;
};

class ExplanationPopupTest : public UiFixture {
 protected:
  // The test platform's recording services, over the fixed text layout.
  void SetUp() override {
    // The platform is built here instead of by the base fixture because the text layout has to be
    // the fixed one; the other services only record what they are asked to do.
    start(std::make_unique<pf::Platform>(
        makeOptions(), [this](const pf::Options& options, pf::Trace& trace, pf::Timers&) {
          pf::Services s;
          s.textLayout = std::make_unique<FixedTextLayout>(lineHeight_);
          s.audio = pf::makeRecordingAudio(trace);
          s.alert = std::make_unique<pf::RecordingAlert>(trace);
          s.device = pf::makeRecordingDevice(options, trace);
          s.http = std::make_unique<pf::RecordingHttpClient>(trace);
          s.analytics = pf::makeTraceAnalyticsClient(trace);
          return s;
        }));
    fs::create_directories(dir_ / "resources/images/help");
    // The file holds no real image. The popup is only tested for whether the file exists, and the
    // picture's size on screen does not come from it.
    writeResource("images/help/rule.png", "picture");
    setHelp("header:Rule|text:Body|image:rule.png");
    // isMute has nothing to do with the popup; it is there to show that saving keeps the other
    // keys.
    settings_ = {{"isReadexplanation", false}, {"isMute", true}};
  }

  void setHelp(const std::string& help) {
    // Each key has a line to itself, so the help text has to stay on one line and marks its breaks
    // with %s.
    writeResource("lang/en.txt", "HD_EXPLANATION = How to play\nTXT_HELP = " + help + "\n");
    // Selecting the locale after the write brings in the new text. Call this before build(),
    // because the popup makes its column when it is constructed.
    app_->localize.setLocale("en");
  }

  std::unique_ptr<ExplanationPopup> build(ExplanationPopup::Hooks hooks = {}) {
    // settings_ is handed over as the scene's own object: the popup sets the read mark in it, and
    // the tests look for the mark there.
    return std::make_unique<ExplanationPopup>(*app_, *view_, settings_, std::move(hooks));
  }

  nlohmann::json savedSettings() const {
    // With nothing to load this gives a null value, which does not equal the settings object, so a
    // save that did not happen fails the comparison.
    return platform_->store.load("settings.json").value_or(nlohmann::json());
  }

  float lineHeight_ = 20;  // shown: 10 per line
  nlohmann::json settings_;
};

TEST_F(ExplanationPopupTest, BuildsTheColumnBlockByBlock) {
  setHelp("header:Rule|text:One%sTwo|image:rule.png|image:missing.png|loose words|text:End");
  auto help = build();
  EXPECT_EQ(help->popup().id(), "popup_explanation");
  EXPECT_FLOAT_EQ(help->popup().panelHeight(), 550);
  EXPECT_EQ(help->closeButton().id(), "popup_explanation_btn_close");

  pf::Group& column = help->column();
  ASSERT_EQ(column.numChildren(), 4u);  // the missing picture and the loose words are skipped
  auto& heading = dynamic_cast<pf::TextObject&>(column.child(0));
  auto& paragraph = dynamic_cast<pf::TextObject&>(column.child(1));
  auto& picture = dynamic_cast<pf::ImageObject&>(column.child(2));
  auto& last = dynamic_cast<pf::TextObject&>(column.child(3));
  EXPECT_EQ(heading.text(), "Rule");
  EXPECT_NE(heading.style().fontFile.find("OpenSans-Bold.ttf"), std::string::npos);
  EXPECT_NE(paragraph.style().fontFile.find("OpenSans.ttf"), std::string::npos);
  EXPECT_EQ(paragraph.text(), "One\nTwo");  // the placeholders are the line breaks
  // Texts are laid out at twice their shown size, so 38 appears as 19 and the wrap width of 720 as
  // 360.
  EXPECT_FLOAT_EQ(paragraph.style().fontSize, 38);
  EXPECT_FLOAT_EQ(paragraph.style().wrapWidth, 720);
  EXPECT_EQ(paragraph.style().align, pf::TextAlign::Left);

  // Subtracting the column's translation gives each block's corner relative to the column, so the
  // checks below do not depend on where the popup stands.
  auto topLeft = [&](pf::DisplayObject& o) {
    const pf::Bounds b = o.bounds();
    return pf::Point{b.x0 - column.contentTransform().tx, b.y0 - column.contentTransform().ty};
  };
  EXPECT_FLOAT_EQ(topLeft(heading).x, 0);
  EXPECT_FLOAT_EQ(topLeft(heading).y, 0);
  // Running down the column: the heading takes 0..10, and a gap of 10 puts the paragraph at 20.
  // Its two lines end at 40, and another 10 puts the picture at 50. That ends at 390, and the
  // wider gap of 20 after a picture puts the last text at 410. The height of 420 has no gap after
  // the last block.
  EXPECT_FLOAT_EQ(topLeft(paragraph).y, 10 + 10);
  EXPECT_FLOAT_EQ(topLeft(picture).x, 15);
  EXPECT_FLOAT_EQ(topLeft(picture).y, 20 + 20 + 10);
  EXPECT_FLOAT_EQ(picture.width(), 340);
  EXPECT_FLOAT_EQ(picture.height(), 340);
  EXPECT_FLOAT_EQ(topLeft(last).y, 50 + 340 + 20);
  EXPECT_FLOAT_EQ(help->columnHeight(), 410 + 10);
}

TEST_F(ExplanationPopupTest, LayoutSwitchesToScrollingAt502) {
  setHelp("image:rule.png|header:Rule");
  struct Case {
    float lineHeight, columnHeight;
    bool scrolls;
  };
  // The column is the picture's 340, a gap of 20 and one shown line of half lineHeight: 340 + 20 +
  // 141 = 501 stays still, and 340 + 20 + 142 = 502 scrolls. The limit itself already belongs to
  // the scrolling layout.
  for (const Case& c : {Case{282, 501, false}, Case{284, 502, true}}) {
    SCOPED_TRACE(c.columnHeight);
    // Has to be set before build(), which measures the heading.
    lineHeight_ = c.lineHeight;
    view_->clear();
    auto help = build();
    EXPECT_FLOAT_EQ(help->columnHeight(), c.columnHeight);
    // The scroll view and the arrow come together or not at all, so code using either has to allow
    // for null in the short layout.
    EXPECT_EQ(help->scrollView() != nullptr, c.scrolls);
    EXPECT_EQ(help->arrowHint() != nullptr, c.scrolls);
    pf::Group& panel = help->popup().content();
    if (!c.scrolls) {
      EXPECT_EQ(help->column().parent(), &panel);
      EXPECT_FLOAT_EQ(help->column().x(), -184.5f);
      EXPECT_FLOAT_EQ(help->column().y(), -205);
      continue;
    }
    pf::ScrollView& view = *help->scrollView();
    EXPECT_FLOAT_EQ(view.width(), 399);
    EXPECT_FLOAT_EQ(view.height(), 490);
    EXPECT_FLOAT_EQ(view.x(), -199.5f);
    EXPECT_FLOAT_EQ(view.y(), -214);
    EXPECT_FLOAT_EQ(view.options().topPadding, 10);
    EXPECT_FLOAT_EQ(view.options().bottomPadding, 40);
    EXPECT_FALSE(view.options().bounce);
    EXPECT_NE(view.options().scrollBar.file.find("widget_scrollbar.png"), std::string::npos);
    EXPECT_EQ(help->column().parent(), &view.content());
    // The view's left edge is at -199.5, so 15 inside it is -184.5 in the panel, the same left
    // edge as in the layout without scrolling.
    EXPECT_FLOAT_EQ(help->column().x(), 15);
    pf::ImageObject& arrow = *help->arrowHint();
    EXPECT_NE(arrow.file().find("icon_arrowdown.png"), std::string::npos);
    EXPECT_FLOAT_EQ(arrow.x(), 184);
    EXPECT_FLOAT_EQ(arrow.y(), 256);
    EXPECT_FLOAT_EQ(arrow.width(), 20);
  }
}

TEST_F(ExplanationPopupTest, OpensByItselfOnlyWhileUnread) {
  int opened = 0;
  auto help = build({[&] { ++opened; }, nullptr});
  // Created after the help popup and so placed above it, which gives the opening something to
  // overtake.
  createPopup(*app_, *view_, {"popup_resume", 320, false});
  EXPECT_TRUE(help->openIfUnread());
  EXPECT_EQ(opened, 0);  // by itself the scene's opening step (pausing the timer) is skipped
  EXPECT_TRUE(help->popup().isShown());
  // The last child is drawn on top, so the popup must have moved itself in front of popup_resume.
  EXPECT_EQ(&view_->child(view_->numChildren() - 1), &help->popup());
  // The mark is set on opening, not on closing, so a popup that is left open still counts as read.
  EXPECT_EQ(settings_["isReadexplanation"], true);
  EXPECT_EQ(savedSettings(), settings_);  // the scene's copy, other keys and all

  help->close();
  stepTo(200);
  // The mark alone now keeps it shut; the popup itself could still be opened with open().
  EXPECT_FALSE(help->openIfUnread());
  EXPECT_FALSE(help->popup().isShown());
}

TEST_F(ExplanationPopupTest, ButtonOpeningAndClosingRunTheHooks) {
  std::vector<std::string> calls;
  auto help = build({[&] { calls.push_back("open"); }, [&] { calls.push_back("close"); }});
  help->open();
  EXPECT_EQ(calls, std::vector<std::string>{"open"});
  EXPECT_TRUE(help->popup().isShown());
  EXPECT_EQ(savedSettings().value("isReadexplanation", false), true);
  stepTo(200);
  help->close();
  // The close hook has run before the clock moves on, so it does not wait for the popup to
  // disappear.
  EXPECT_EQ(calls, (std::vector<std::string>{"open", "close"}));
  stepTo(400);
  EXPECT_FALSE(help->popup().isShown());

  // Once read, opening again writes nothing more.
  fs::remove(dir_ / "documents/settings.json");
  // The file has just been deleted, so if it is still absent afterwards, nothing was saved.
  help->open();
  EXPECT_FALSE(fs::exists(dir_ / "documents/settings.json"));
}

TEST_F(ExplanationPopupTest, UnreadableSettingsAreNeitherTrustedNorWritten) {
  // A null value stands for settings that could not be loaded. Without a readable mark the popup
  // does not open by itself, but the button must still open it. Nothing is saved then, since
  // writing the mark would replace the stored file with little more than that one key.
  settings_ = nlohmann::json();
  auto help = build();
  EXPECT_FALSE(help->openIfUnread());
  EXPECT_FALSE(help->popup().isShown());
  help->open();
  EXPECT_TRUE(help->popup().isShown());
  EXPECT_FALSE(fs::exists(dir_ / "documents/settings.json"));
}

}  // namespace

// The shipped English help through the real font: every segment becomes a block, and the
// column is long enough to scroll.
class ShippedHelpTest : public UiFixture {};

TEST_F(ShippedHelpTest, EnglishHelpScrolls) {
  // Declared before the popup so that it outlives it, as the popup works on the caller's object.
  // It starts empty, without a read mark.
  nlohmann::json settings = nlohmann::json::object();
  ExplanationPopup help(*app_, *view_, settings);
  // The placeholders are filled with line breaks here, so the text is parsed in the form in which
  // it is shown.
  const auto blocks =
      parseHelpText(app_->localize.str("TXT_HELP", std::vector<std::string>(18, "\n")));
  ASSERT_FALSE(blocks.empty());
  size_t shown = 0;
  // Headings and paragraphs each count as one, and a picture only if its file exists, because the
  // column leaves out pictures it cannot find.
  for (const HelpBlock& b : blocks)
    shown += b.kind != Kind::Picture || fs::exists(dir_ / "resources/images/help" / b.content);
  EXPECT_EQ(help.column().numChildren(), shown);
  EXPECT_GE(help.columnHeight(), ExplanationPopup::kScrollingHeight);
  EXPECT_NE(help.scrollView(), nullptr);
}

}  // namespace bb::test
