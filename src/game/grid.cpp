// The cell codes' one-character texts, as files hold them.
#include "game/grid.h"

namespace bb {

namespace {

// Translates cell codes to one-character texts and back through a single table, so both directions
// agree. A text without an entry becomes Garbled; a code without one gives "?", which itself reads
// back as Garbled.
struct CodeText {
  CellCode code;
  std::string_view text;
};

constexpr CodeText kTexts[] = {{CellCode::Empty, " "},
                               {CellCode::Zero, "0"},
                               {CellCode::One, "1"},
                               {CellCode::Given0, "9"},
                               {CellCode::Given1, "8"}};

}  // namespace

CellCode cellCodeOf(std::string_view text) {
  for (const CodeText& t : kTexts)
    if (t.text == text) return t.code;
  return CellCode::Garbled;
}

std::string_view cellCodeText(CellCode c) {
  for (const CodeText& t : kTexts)
    if (t.code == c) return t.text;
  return "?";
}

}  // namespace bb
