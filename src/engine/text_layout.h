// Measuring laid-out text: the service that text objects and the renderer share.
#pragma once

#include <string>

namespace pf {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  std::string fontFile;  // full path of a TTF file
  float fontSize = 16;   // in content units at scale 1
  float wrapWidth = 0;   // 0: one line per line break, no wrapping
  TextAlign align = TextAlign::Left;
  bool operator==(const TextStyle&) const = default;
};

struct TextSize {
  float width = 0, height = 0;
};

class TextLayout {
 public:
  virtual ~TextLayout() = default;
  // The size of the laid-out text in content units; with a wrap width the width is that width.
  // An empty text measures 0 wide and one line high.
  virtual TextSize measure(const TextStyle& style, const std::string& text) = 0;
};

}  // namespace pf
