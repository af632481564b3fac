// The help text's markup: "|"-separated segments, each a heading, a paragraph or a picture.
#pragma once

#include <string>
#include <vector>

namespace bb {

struct HelpBlock {
  enum class Kind { Heading, Paragraph, Picture };
  Kind kind = Kind::Paragraph;
  std::string content;  // the text, or the picture's file name in images/help/
  bool operator==(const HelpBlock&) const = default;
};

// One block per segment that holds exactly one kind of marker ("header:", "text:", "image:"),
// with every occurrence of the marker removed and the rest kept as it is, blanks and line
// breaks included (a picture's file name is trimmed). Segments with no marker or with markers
// of two kinds, such as the empty one after a trailing "|", give no block.
std::vector<HelpBlock> parseHelpText(const std::string& text);

}  // namespace bb
