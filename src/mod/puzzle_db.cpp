// Loading the puzzle database and splitting its grid strings.
#include "mod/puzzle_db.h"

#include <charconv>
#include <nlohmann/json.hpp>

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

}  // namespace

PuzzleDb PuzzleDb::load(const pf::JsonStore& store) {
  PuzzleDb db;
  RecordReader reader(db.records_);
  if (!store.loadEvents("data/puzzles.json", pf::Dir::Resource, reader) || !reader.isArray())
    return PuzzleDb();
  db.loaded_ = true;
  return db;
}

const PuzzleRecord* PuzzleDb::find(int id) const {
  if (id < 1 || static_cast<size_t>(id) > records_.size()) return nullptr;
  return &records_[static_cast<size_t>(id) - 1];
}

int parseId(const std::string& digits) {
  int value = 0;
  const char* end = digits.data() + digits.size();
  auto [ptr, ec] = std::from_chars(digits.data(), end, value);
  if (ec != std::errc() || ptr != end || value < 0) return 0;
  return value;
}

}  // namespace bb
