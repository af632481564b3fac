// The TextLayout service over SDL_ttf: sizes of laid-out texts in content units.
#include <memory>

#include "backends/backends.h"
#include "text_lines.h"

namespace pf {

namespace {

class TtfTextLayout : public TextLayout {
 public:
  TextSize measure(const TextStyle& style, const std::string& text) override {
    const sdl::TextLines laidOut = sdl::layOutText(fonts_, style, text);
    return {laidOut.width, laidOut.height()};
  }

 private:
  sdl::FontCache fonts_;
};

}  // namespace

std::unique_ptr<TextLayout> makeTtfTextLayout() { return std::make_unique<TtfTextLayout>(); }

}  // namespace pf
