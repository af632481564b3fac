// Loading the puzzle database and splitting its grid strings.
#include "mod/puzzle_db.h"

#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "platform/json_store.h"

namespace bb {

namespace {

// The records as the parser meets them, without a tree of the whole file: a record that is
// not an object reads as an empty one, a value that is not a string as empty text, and a key
// given twice takes its last value, as a tree of the file would have them.
class RecordReader : public nlohmann::json::json_sax_t {
 public:
  explicit RecordReader(std::vector<PuzzleRecord>& records) : records_(records) {}
  bool isArray() const { return isArray_; }

  bool null() override { return scalar(nullptr); }
  bool boolean(bool) override { return scalar(nullptr); }
  bool number_integer(number_integer_t) override { return scalar(nullptr); }
  bool number_unsigned(number_unsigned_t) override { return scalar(nullptr); }
  bool number_float(number_float_t, const string_t&) override { return scalar(nullptr); }
  bool string(string_t& value) override { return scalar(&value); }
  bool binary(binary_t&) override { return scalar(nullptr); }
  bool key(string_t& key) override {
    if (depth_ == 2 && inRecord_) field_ = fieldOf(key);
    return true;
  }
  bool start_object(std::size_t) override { return open(true); }
  bool start_array(std::size_t) override { return open(false); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  std::string* fieldOf(const std::string& key) {
    if (key == "pzl_id") return &texts_[0];
    if (key == "difficulty") return &texts_[1];
    if (key == "boxes") return &texts_[2];
    if (key == "grid_puzzle") return &texts_[3];
    if (key == "grid_solution") return &texts_[4];
    return nullptr;
  }
  // A value where a record or one of its values stands.
  bool scalar(std::string* text) {
    if (depth_ == 1) records_.emplace_back();
    if (depth_ == 2 && inRecord_ && field_) *field_ = text ? std::move(*text) : std::string();
    return true;
  }
  bool open(bool object) {
    if (depth_ == 0) isArray_ = !object;
    if (depth_ == 1) {
      inRecord_ = object;
      field_ = nullptr;
      for (std::string& t : texts_) t.clear();
      records_.emplace_back();
    }
    if (depth_ == 2) scalar(nullptr);
    ++depth_;
    return true;
  }
  bool close() {
    if (--depth_ == 1 && inRecord_) {
      records_.back() = {parseId(texts_[0]), parseId(texts_[1]), parseId(texts_[2]),
                         std::move(texts_[3]), std::move(texts_[4])};
      inRecord_ = false;
    }
    return true;
  }

  std::vector<PuzzleRecord>& records_;
  int depth_ = 0;
  bool isArray_ = false, inRecord_ = false;
  std::string texts_[5];
  std::string* field_ = nullptr;
};

// The shape the shipped file has, read in one pass without the general parser, which spends
// most of a start-up with a long list on it: an array of objects whose keys and values are all
// strings of printable ASCII without escapes, between JSON's blanks. Anything else, anywhere,
// gives up (false), and the general parser reads the text by its rules; what this accepts is
// valid JSON that the general parser reads to the same records.
class PlainRecordReader {
 public:
  PlainRecordReader(std::string_view text, std::vector<PuzzleRecord>& records)
      : at_(text.data()), end_(text.data() + text.size()), records_(records) {}

  bool read() {
    if (!skipOver('[')) return false;
    if (skipOver(']')) return atEnd();
    do {
      if (!record()) return false;
    } while (skipOver(','));
    return skipOver(']') && atEnd();
  }

 private:
  void blanks() {
    while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
  }
  // Steps over c and the blanks after it, if c comes next after blanks.
  bool skipOver(char c) {
    blanks();
    if (at_ == end_ || *at_ != c) return false;
    ++at_;
    blanks();
    return true;
  }
  bool atEnd() {
    blanks();
    return at_ == end_;
  }
  bool text(std::string_view& out) {
    if (at_ == end_ || *at_ != '"') return false;
    const char* start = ++at_;
    const auto* close = static_cast<const char*>(std::memchr(start, '"', end_ - start));
    if (!close) return false;
    // Looked at whole rather than stopping at the first odd byte: the loop vectorises.
    const size_t length = static_cast<size_t>(close - start);
    unsigned char odd = 0;
    for (size_t k = 0; k < length; ++k) {
      const auto c = static_cast<unsigned char>(start[k]);
      // Below a blank or above '~' in one comparison, or a backslash.
      odd |= static_cast<unsigned char>(static_cast<unsigned char>(c - 0x20) > 0x5E) |
             static_cast<unsigned char>(c == '\\');
    }
    if (odd) return false;
    out = {start, length};
    at_ = close + 1;
    return true;
  }
  bool record() {
    if (!skipOver('{')) return false;
    std::string_view texts[5];
    if (!skipOver('}')) {
      do {
        std::string_view key, value;
        if (!text(key) || !skipOver(':') || !text(value)) return false;
        if (std::string_view* field = fieldOf(key, texts)) *field = value;
      } while (skipOver(','));
      if (!skipOver('}')) return false;
    }
    records_.push_back({parseId(texts[0]), parseId(texts[1]), parseId(texts[2]),
                        std::string(texts[3]), std::string(texts[4])});
    return true;
  }
  static std::string_view* fieldOf(std::string_view key, std::string_view (&texts)[5]) {
    static constexpr std::string_view kKeys[5] = {"pzl_id", "difficulty", "boxes", "grid_puzzle",
                                                  "grid_solution"};
    for (int k = 0; k < 5; ++k)
      if (key == kKeys[k]) return &texts[k];
    return nullptr;
  }

  const char* at_;
  const char* end_;
  std::vector<PuzzleRecord>& records_;
};

}  // namespace

PuzzleDb PuzzleDb::load(const pf::JsonStore& store) {
  PuzzleDb db;
  const std::optional<std::string> text = store.loadText("data/puzzles.json", pf::Dir::Resource);
  if (!text) return db;
  if (!PlainRecordReader(*text, db.records_).read()) {
    db.records_.clear();
    RecordReader reader(db.records_);
    if (!pf::JsonStore::parseEvents(*text, reader) || !reader.isArray()) return PuzzleDb();
  }
  db.loaded_ = true;
  db.summaries_.reserve(db.records_.size());
  for (const PuzzleRecord& r : db.records_)
    db.summaries_.push_back({r.pzl_id, r.difficulty, r.boxes});
  return db;
}

const PuzzleRecord* PuzzleDb::find(int id) const {
  if (id < 1 || static_cast<size_t>(id) > records_.size()) return nullptr;
  return &records_[static_cast<size_t>(id) - 1];
}

std::vector<std::optional<PuzzleSummary>> PuzzleDb::summariesOf(const std::vector<int>& ids) const {
  std::vector<std::optional<PuzzleSummary>> found(ids.size());
  for (size_t k = 0; k < ids.size(); ++k)
    if (ids[k] >= 1 && static_cast<size_t>(ids[k]) <= summaries_.size())
      found[k] = summaries_[static_cast<size_t>(ids[k]) - 1];
  return found;
}

int parseId(std::string_view digits) {
  int value = 0;
  const char* end = digits.data() + digits.size();
  auto [ptr, ec] = std::from_chars(digits.data(), end, value);
  if (ec != std::errc() || ptr != end || value < 0) return 0;
  return value;
}

}  // namespace bb
