// A text layout for tests: every character is half the font size wide, a line 1.25 sizes high.
#pragma once

#include <algorithm>
#include <string>

#include "engine/text_layout.h"

namespace pf::test {

class FakeTextLayout : public TextLayout {
 public:
  TextSize measure(const TextStyle& style, const std::string& text) override {
    size_t lines = 1, longest = 0, current = 0;
    for (char c : text) {
      if (c == '\n') {
        ++lines;
        current = 0;
      } else {
        longest = std::max(longest, ++current);
      }
    }
    const float width = style.wrapWidth > 0 ? style.wrapWidth : longest * style.fontSize / 2;
    return {width, lines * style.fontSize * 1.25f};
  }
};

}  // namespace pf::test
