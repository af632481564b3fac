// Greedy line breaking by words, with a character cut for words wider than a line.
#include "line_breaking.h"

#include <algorithm>

namespace pf::sdl {

namespace {

size_t nextCodePoint(const std::string& s, size_t i) {
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

// Far from the wrap width the line's width is its pieces' widths added up; near it (within
// this share) the line is measured whole, so the breaks are exactly those of measuring every
// candidate line, at a cost linear in the text.
constexpr float kSureShare = 0.9f;

class Wrapper {
 public:
  Wrapper(float wrapWidth, const std::function<float(const std::string&)>& widthOf,
          std::vector<std::string>& lines)
      : wrapWidth_(wrapWidth), widthOf_(widthOf), lines_(lines) {}

  void paragraph(const std::string& text) {
    current_.clear();
    currentWidth_ = 0;
    bool first = true;
    size_t start = 0;
    while (true) {
      const size_t space = text.find(' ', start);
      const std::string word =
          text.substr(start, space == std::string::npos ? space : space - start);
      addWord(word, first);
      first = false;
      if (space == std::string::npos) break;
      start = space + 1;
    }
    lines_.push_back(std::move(current_));
  }

 private:
  bool fits(const std::string& s) const { return widthOf_(s) <= wrapWidth_; }

  void addWord(const std::string& word, bool first) {
    const std::string piece = first ? word : " " + word;
    float width = currentWidth_ + widthOf_(piece);
    if (width > wrapWidth_ * kSureShare) width = widthOf_(current_ + piece);
    if (width <= wrapWidth_) {
      current_ += piece;
      currentWidth_ = width;
      return;
    }
    if (!current_.empty()) lines_.push_back(std::move(current_));
    current_.clear();
    currentWidth_ = 0;
    cutWord(word);
  }

  // Puts as many characters on each line as fit, at least one, found by doubling and then
  // halving: a line of n characters takes about 2 log n measurements of at most 2n, however
  // long the word and however narrow its characters.
  void cutWord(const std::string& word) {
    std::vector<size_t> ends;  // where each code point ends
    for (size_t i = 0; i < word.size(); i = ends.back()) ends.push_back(nextCodePoint(word, i));
    size_t begin = 0, first = 0;  // the line starts at byte begin, with code point first
    auto fitsUpTo = [&](size_t last) { return fits(word.substr(begin, ends[last] - begin)); };
    while (first < ends.size()) {
      size_t best = first, span = 1;
      while (first + span < ends.size() && fitsUpTo(first + span)) {
        best = first + span;
        span *= 2;
      }
      for (size_t lo = best + 1, hi = std::min(first + span, ends.size()); lo < hi;) {
        const size_t mid = lo + (hi - lo) / 2;
        if (fitsUpTo(mid)) {
          best = mid;
          lo = mid + 1;
        } else {
          hi = mid;
        }
      }
      if (best + 1 == ends.size()) {
        current_ = word.substr(begin);
        currentWidth_ = widthOf_(current_);
        return;
      }
      lines_.push_back(word.substr(begin, ends[best] - begin));
      begin = ends[best];
      first = best + 1;
    }
  }

  float wrapWidth_;
  const std::function<float(const std::string&)>& widthOf_;
  std::vector<std::string>& lines_;
  std::string current_;
  float currentWidth_ = 0;
};

}  // namespace

std::vector<std::string> breakLines(const std::string& text, float wrapWidth,
                                    const std::function<float(const std::string&)>& widthOf) {
  std::vector<std::string> lines;
  Wrapper wrapper(wrapWidth, widthOf, lines);
  size_t start = 0;
  while (true) {
    const size_t newline = text.find('\n', start);
    std::string paragraph =
        text.substr(start, newline == std::string::npos ? newline : newline - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    if (wrapWidth > 0)
      wrapper.paragraph(paragraph);
    else
      lines.push_back(std::move(paragraph));
    if (newline == std::string::npos) break;
    start = newline + 1;
  }
  return lines;
}

}  // namespace pf::sdl
