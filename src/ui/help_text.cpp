// The help text's markup.
#include "ui/help_text.h"

#include <array>
#include <optional>
#include <string_view>

namespace bb {

namespace {

// Cuts the help text at each '|' and turns the segments into typed blocks, kept in text order. A
// segment's kind comes from the one marker found anywhere in it, and the marker is then stripped:
// "header:Rules|text:Fill it" gives a heading "Rules" and a paragraph "Fill it". A segment without
// a marker gives no block.
struct Marker {
  std::string_view text;
  HelpBlock::Kind kind;
};
constexpr std::array<Marker, 3> kMarkers{{{"header:", HelpBlock::Kind::Heading},
                                          {"text:", HelpBlock::Kind::Paragraph},
                                          {"image:", HelpBlock::Kind::Picture}}};

// In one pass: erasing each occurrence in place moved the rest of the text every time, so a
// segment of many markers took time in the square of its length.
std::string removeAll(const std::string& s, std::string_view what) {
  std::string kept;
  kept.reserve(s.size());
  size_t from = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, from)) {
    kept.append(s, from, at - from);
    from = at + what.size();
  }
  kept.append(s, from);
  return kept;
}

std::string trim(const std::string& s) {
  const char* blank = " \t\r\n";
  const size_t first = s.find_first_not_of(blank);
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(blank) - first + 1);
}

std::optional<HelpBlock> parseSegment(const std::string& segment) {
  const Marker* found = nullptr;
  for (const Marker& m : kMarkers) {
    if (segment.find(m.text) == std::string::npos) continue;
    // Two different markers leave the kind undecided, so the segment is dropped; one marker
    // repeated is found once and passes.
    if (found) return std::nullopt;
    found = &m;
  }
  if (!found) return std::nullopt;
  std::string content = removeAll(segment, found->text);
  // Blanks around a file name would become part of it; headings and paragraphs keep theirs.
  if (found->kind == HelpBlock::Kind::Picture) content = trim(content);
  return HelpBlock{found->kind, std::move(content)};
}

}  // namespace

std::vector<HelpBlock> parseHelpText(const std::string& text) {
  std::vector<HelpBlock> blocks;
  size_t start = 0;
  while (true) {
    const size_t bar = text.find('|', start);
    const std::string segment =
        text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    if (auto block = parseSegment(segment)) blocks.push_back(std::move(*block));
    // Tested only after parsing, so the text behind the last bar still gives its block.
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return blocks;
}

}  // namespace bb
