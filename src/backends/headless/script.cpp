// Parsing the harness script: one command per line, every argument checked.
#include "script.h"

#include <cmath>
#include <sstream>

#include "platform/decimal.h"

namespace pf {

namespace {

// The line without its comment and surrounding blanks.
std::string stripComment(const std::string& line) {
  size_t end = line.size();
  for (size_t i = 0; i < line.size(); ++i) {
    // Only a '#' at the start or after a blank opens a comment, so "tap-id item#3" keeps its whole
    // id while "wait 5 # pause" is cut after the 5.
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
      end = i;
      break;
    }
  }
  // The '\r' is among the blanks because getline leaves it on lines that end in "\r\n".
  const size_t first = line.find_first_not_of(" \t\r");
  // Covers blank lines and lines with only a comment. It also guards the next search: a '#' in
  // column 0 makes end 0, and end - 1 would wrap round.
  if (first == std::string::npos || first >= end) return {};
  const size_t last = line.find_last_not_of(" \t\r", end - 1);
  return line.substr(first, last - first + 1);
}

// A screen side, in pixels, that a software surface can hold.
constexpr int kMaxSide = 8192;

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Parses one command's words; on a bad one, gives nothing and keeps the reason.
class LineParser {
 public:
  LineParser(std::vector<std::string> w, std::string rest) : w_(std::move(w)), rest_(rest) {}
  const std::string& error() const { return error_; }

  std::optional<CommandAction> parse() {
    const std::string& name = w_[0];
    if (name == "wait") {
      long long ms = 0;
      // In these chains expect() comes first: it settles the number of words before the other
      // checks index w_. A failed check leaves its reason in error_ and control falls through to
      // the empty result at the end.
      if (expect(1, "wait MS") && duration(1, ms)) return cmd::Wait{ms};
    } else if (name == "tap") {
      Point p;
      if (expect(2, "tap X Y") && point(1, p)) return cmd::Tap{p};
    } else if (name == "touch") {
      TouchPhase phase{};
      Point p;
      if (expect(3, "touch began|moved|ended|cancelled X Y") && touchPhase(w_[1], phase) &&
          point(2, p))
        return cmd::Touch{phase, p};
    } else if (name == "drag") {
      cmd::Drag d{};
      if (expect(5, "drag X1 Y1 X2 Y2 MS") && point(1, d.from) && point(3, d.to) &&
          duration(5, d.ms))
        return d;
    } else if (name == "tap-id") {
      if (expect(1, "tap-id ID")) return cmd::TapId{w_[1]};
    } else if (name == "key") {
      return key();
    } else if (name == "type") {
      // Takes the raw rest of the line, not the split words, so the blanks inside the text
      // survive: "type a  b" types both spaces. Trailing blanks and a comment are already gone.
      if (!rest_.empty()) return cmd::Type{rest_};
      error_ = "type wants the text to type";
    } else if (name == "alert") {
      int k = 0;
      if (!expect(1, "alert K")) return std::nullopt;
      // Only the lower bound can be checked now; how many buttons there are is known once an alert
      // is open, when the command runs.
      if (parseNumber(w_[1], k) && k >= 1) return cmd::PressAlert{k};
      error_ = "alert wants a button number from 1, got \"" + w_[1] + "\"";
    } else if (name == "app") {
      SystemEventType type{};
      if (expect(1, "app suspend|resume|exit") && appEvent(w_[1], type)) return cmd::App{type};
    } else if (name == "screenshot") {
      // The file is a single word, so a path with a blank in it fails with the usage text.
      if (expect(1, "screenshot FILE.png")) return cmd::Screenshot{w_[1]};
    } else if (name == "dump") {
      if (expect(1, "dump FILE.json")) return cmd::Dump{w_[1]};
    } else if (name == "resize") {
      cmd::Resize r{};
      if (expect(2, "resize W H") && side(1, r.width) && side(2, r.height)) return r;
    } else if (name == "quit") {
      if (expect(0, "quit")) return cmd::Quit{};
    } else {
      error_ = "unknown command \"" + name + "\"";
    }
    return std::nullopt;
  }

 private:
  // Gives false so that a check can end in "|| fail(...)" and stop the chain it stands in.
  bool fail(std::string reason) {
    error_ = std::move(reason);
    return false;
  }
  bool expect(size_t args, const char* usage) {
    // w_ also holds the command's name, hence the one extra.
    return w_.size() == args + 1 || fail(std::string("usage: ") + usage);
  }
  bool duration(size_t i, long long& ms) {
    return (parseNumber(w_[i], ms) && ms >= 0) ||
           fail("wants milliseconds of 0 or more, got \"" + w_[i] + "\"");
  }
  bool side(size_t i, int& pixels) {
    return (parseNumber(w_[i], pixels) && pixels >= 1 && pixels <= kMaxSide) ||
           fail("wants a size in pixels from 1 to " + std::to_string(kMaxSide) + ", got \"" +
                w_[i] + "\"");
  }
  bool coordinate(size_t i, float& v) {
    return parseNumber(w_[i], v) || fail("wants a number, got \"" + w_[i] + "\"");
  }
  // Reads words i and i + 1: a drag takes its points from words 1-2 and 3-4, and its duration from
  // word 5.
  bool point(size_t i, Point& p) { return coordinate(i, p.x) && coordinate(i + 1, p.y); }
  bool touchPhase(const std::string& w, TouchPhase& phase) {
    if (w == "began")
      phase = TouchPhase::Began;
    else if (w == "moved")
      phase = TouchPhase::Moved;
    else if (w == "ended")
      phase = TouchPhase::Ended;
    else if (w == "cancelled")
      phase = TouchPhase::Cancelled;
    else
      return fail("touch phase must be began, moved, ended or cancelled, got \"" + w + "\"");
    return true;
  }
  bool appEvent(const std::string& w, SystemEventType& type) {
    if (w == "suspend")
      type = SystemEventType::Suspend;
    else if (w == "resume")
      type = SystemEventType::Resume;
    else if (w == "exit")
      type = SystemEventType::Exit;
    else
      return fail("app event must be suspend, resume or exit, got \"" + w + "\"");
    return true;
  }
  std::optional<CommandAction> key() {
    // Two words mean no phase was given, which is kept as an empty optional. The key's name is
    // passed on unchecked.
    if (w_.size() == 2) return cmd::Key{w_[1], std::nullopt};
    if (!expect(2, "key NAME [down|up]")) return std::nullopt;
    if (w_[2] == "down") return cmd::Key{w_[1], KeyPhase::Down};
    if (w_[2] == "up") return cmd::Key{w_[1], KeyPhase::Up};
    fail("key phase must be down or up, got \"" + w_[2] + "\"");
    return std::nullopt;
  }

  std::vector<std::string> w_;
  std::string rest_;
  std::string error_;
};

}  // namespace

ScriptParse parseScript(const std::string& text) {
  ScriptParse result;
  std::istringstream in(text);
  int lineNo = 0;
  for (std::string raw; std::getline(in, raw);) {
    // Counted before blank lines are skipped, so the numbers in errors match the script's own
    // lines.
    ++lineNo;
    const std::string line = stripComment(raw);
    if (line.empty()) continue;
    auto w = words(line);
    const size_t restAt = line.find_first_of(" \t");
    const std::string rest =
        restAt == std::string::npos ? "" : line.substr(line.find_first_not_of(" \t", restAt));
    LineParser parser(std::move(w), rest);
    auto action = parser.parse();
    if (!action) {
      // One bad line drops the commands before it as well, so a result holds either commands or an
      // error, never both.
      result.commands.clear();
      result.error = "line " + std::to_string(lineNo) + ": " + parser.error();
      return result;
    }
    result.commands.push_back({lineNo, std::move(*action)});
  }
  return result;
}

}  // namespace pf
