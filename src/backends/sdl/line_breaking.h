// Breaking a text into lines: explicit line breaks, then words wrapped at a width.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pf::sdl {

// widthOf measures one line in the same units as wrapWidth. With wrapWidth 0 only "\n" breaks;
// otherwise words go on a line while it fits, and a word wider than a whole line is cut
// between characters. Always at least one line (an empty text is one empty line).
std::vector<std::string> breakLines(const std::string& text, float wrapWidth,
                                    const std::function<float(const std::string&)>& widthOf);

}  // namespace pf::sdl
