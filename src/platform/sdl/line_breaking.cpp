// Greedy line breaking by words, with a character cut for words wider than a line.
#include "platform/sdl/line_breaking.h"

namespace pf::sdl {

namespace {

// Breaks text into lines at newlines and, when the wrap width is positive, also between words.
// breakLines passes each paragraph to a single Wrapper, which appends finished lines to the
// caller's vector and keeps the open one in current_. Cuts inside a word step over whole UTF-8
// characters, so none is split.
size_t nextCodePoint(const std::string& s, size_t i) {
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

class Wrapper {
 public:
  Wrapper(float wrapWidth, const std::function<float(const std::string&)>& widthOf,
          std::vector<std::string>& lines)
      : wrapWidth_(wrapWidth), widthOf_(widthOf), lines_(lines) {}

  void paragraph(const std::string& text) {
    current_.clear();
    // Tells the first word from an empty line: in " a" the first word is empty, and the second
    // must still get its space in front.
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
    // Pushed even when empty, so a blank paragraph keeps its line.
    lines_.push_back(std::move(current_));
  }

 private:
  bool fits(const std::string& s) const { return widthOf_(s) <= wrapWidth_; }

  void addWord(const std::string& word, bool first) {
    std::string candidate = first ? word : current_ + " " + word;
    if (fits(candidate)) {
      current_ = std::move(candidate);
      return;
    }
    if (!current_.empty()) lines_.push_back(std::move(current_));
    current_.clear();
    // A word that fits on a line of its own comes here too and simply becomes current_. With room
    // for 5 equal characters, "ab cdefghij" gives "ab", then "cdefg", and leaves "hij" open for
    // the next word.
    cutWord(word);
  }

  // Puts as many characters on each line as fit, at least one.
  void cutWord(const std::string& word) {
    size_t begin = 0;
    while (begin < word.size()) {
      // The first character is taken unmeasured, so begin moves on and the loop ends even when the
      // width is too small for one.
      size_t end = nextCodePoint(word, begin);
      while (end < word.size()) {
        const size_t next = nextCodePoint(word, end);
        if (!fits(word.substr(begin, next - begin))) break;
        end = next;
      }
      if (end >= word.size()) {
        current_ = word.substr(begin);
        return;
      }
      lines_.push_back(word.substr(begin, end - begin));
      begin = end;
    }
  }

  float wrapWidth_;
  const std::function<float(const std::string&)>& widthOf_;
  std::vector<std::string>& lines_;
  std::string current_;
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
    // Text with CRLF line ends would otherwise keep a carriage return on each line.
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    if (wrapWidth > 0)
      wrapper.paragraph(paragraph);
    else
      lines.push_back(std::move(paragraph));
    // Checked after the paragraph is added, so "a\n" gives "a" and an empty line.
    if (newline == std::string::npos) break;
    start = newline + 1;
  }
  return lines;
}

}  // namespace pf::sdl
