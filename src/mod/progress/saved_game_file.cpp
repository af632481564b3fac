// Reading, checking and writing the saved game of a puzzle.
#include "mod/progress/saved_game_file.h"

#include <cmath>
#include <limits>

#include "mod/progress/progress_files.h"
#include "platform/files.h"
#include "platform/json_store.h"

namespace bb {

namespace {

// A whole number that fits an int (3 and 3.0 alike), or nothing.
std::optional<int> wholeNumber(const nlohmann::json& v) {
  if (v.is_number_integer()) {
    const auto i = v.get<long long>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
      return std::nullopt;
    return static_cast<int>(i);
  }
  if (v.is_number_unsigned()) {
    const auto u = v.get<unsigned long long>();
    if (u > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(u);
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // The range is checked before the cast, because converting a double outside the range of int
    // is undefined. 3.0 passes as 3; 3.5 differs from its floor and gives nothing.
    if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
      return std::nullopt;
    return static_cast<int>(d);
  }
  return std::nullopt;
}

// Reads key into out when it holds a whole number in lo..hi; otherwise out keeps its default
// and defaulted is set, so that the file is written again with it. One odd field costs only
// itself, never the rest of the game.
void readInt(const nlohmann::json& table, const char* key, int lo, int hi, int& out,
             bool& defaulted) {
  auto it = table.find(key);
  const auto v = it == table.end() ? std::nullopt : wholeNumber(*it);
  if (!v || *v < lo || *v > hi) {
    // The flag is set here but never cleared, so one variable can gather the outcome of several
    // calls. The caller must have put the default in out beforehand.
    defaulted = true;
    return;
  }
  out = *v;
}

// These are the keys that savedGameJson writes, and read strips them from the kept ones. A key
// added there belongs here too; otherwise an optional one like puzzle_step could come back from
// the old file when the game has none.
const char* const kKnownKeys[] = {"step",        "puzzle_step", "playtime",
                                  "finished",    "used_hints",  "used_check",
                                  "used_erases", "grid_image1", "grid_image2"};

}  // namespace

std::optional<Grid> parseGrid(const nlohmann::json& array, size_t cells) {
  // A longer array is accepted and its surplus ignored: with cells at 25, an array of 30 gives its
  // first 25 codes.
  if (!array.is_array() || array.size() < cells) return std::nullopt;
  Grid grid;
  grid.reserve(cells);
  for (size_t i = 0; i < cells; ++i) {
    const CellCode c = array[i].get<CellCode>();
    if (c == CellCode::Garbled) return std::nullopt;
    grid.push_back(c);
  }
  return grid;
}

nlohmann::json savedGameJson(const SavedGame& game, const nlohmann::json& others) {
  // The kept keys go in first and the game's own values over them, so the game wins where both
  // have a key.
  nlohmann::json table = others;
  table["step"] = game.step;
  if (game.puzzle_step) table["puzzle_step"] = *game.puzzle_step;
  table["playtime"] = game.playtime;
  table["finished"] = game.finished;
  table["used_hints"] = game.used_hints;
  table["used_check"] = game.used_check;
  table["used_erases"] = game.used_erases;
  table["grid_image1"] = game.animals.grid_image1;
  table["grid_image2"] = game.animals.grid_image2;
  return table;
}

std::optional<SavedGame> parseSavedGame(const nlohmann::json& table, const SavedGame& defaults,
                                        bool* addedDefaults) {
  if (!table.is_object()) return std::nullopt;
  SavedGame game = defaults;
  bool absent = false;
  constexpr int kMax = std::numeric_limits<int>::max();
  if (auto it = table.find("step"); it != table.end()) {
    // The grid has no partial fallback: a damaged one refuses the whole game, while a missing one
    // takes the default grid and sets the flag.
    auto grid = parseGrid(*it, defaults.step.size());
    if (!grid) return std::nullopt;
    game.step = std::move(*grid);
  } else {
    absent = true;
  }
  // Unlike the other keys, a missing puzzle_step does not set the flag, since savedGameJson leaves
  // it out when it has no value. One that is present but negative or not whole becomes 0 and does
  // set it.
  if (auto it = table.find("puzzle_step"); it != table.end()) {
    const auto v = wholeNumber(*it);
    game.puzzle_step = v && *v >= 0 ? *v : 0;
    if (!v || *v < 0) absent = true;
  }
  readInt(table, "playtime", 0, kMax, game.playtime, absent);
  // Any int is accepted here, negative ones included, so only a missing key or a value that is no
  // such number takes the default.
  readInt(table, "finished", std::numeric_limits<int>::min(), kMax, game.finished, absent);
  readInt(table, "used_hints", 0, kMax, game.used_hints, absent);
  readInt(table, "used_check", 0, kMax, game.used_check, absent);
  readInt(table, "used_erases", 0, kMax, game.used_erases, absent);
  readInt(table, "grid_image1", 1, kAnimalCount, game.animals.grid_image1, absent);
  readInt(table, "grid_image2", 1, kAnimalCount, game.animals.grid_image2, absent);
  // Reached only for a usable table; when parsing gives nothing, the caller's flag keeps its
  // earlier value.
  if (addedDefaults) *addedDefaults = absent;
  return game;
}

std::unordered_set<int> puzzlesWithSavedGame(const pf::Files& files) {
  static const std::string kPrefix = "game", kSuffix = ".json";
  std::unordered_set<int> ids;
  for (const std::string& name : pf::Files::listDirectory(files.documentsDir())) {
    if (name.size() <= kPrefix.size() + kSuffix.size() || name.rfind(kPrefix, 0) != 0 ||
        name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
      continue;
    // For game0012.json the middle part is "0012" and gives 12. For the step file
    // game0012_007.json it is "0012_007", which is no puzzle key and gives -1.
    const int id =
        puzzleOfKey(name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size()));
    if (id >= 0 && savedGameName(id) == name) ids.insert(id);
  }
  return ids;
}

bool hasGameToResume(const pf::JsonStore& store, int pzlId) {
  auto saved = store.load(savedGameName(pzlId));
  if (!saved || !saved->is_object()) return false;
  auto finished = saved->find("finished");
  // Comparing as double makes 1 and 1.0 both count as finished.
  return finished == saved->end() || !finished->is_number() || finished->get<double>() != 1;
}

SavedGameFile::SavedGameFile(const pf::JsonStore& store, const pf::Files& files, int pzlId)
    : store_(store), files_(files), pzlId_(pzlId) {}

std::optional<SavedGame> SavedGameFile::read(const SavedGame& defaults, bool* filledIn) {
  // Emptied first, so that a failed read leaves no keys from an earlier one for the next write.
  others_ = nlohmann::json::object();
  auto table = store_.load(savedGameName(pzlId_));
  auto game = table ? parseSavedGame(*table, defaults, filledIn) : std::nullopt;
  if (!game) return std::nullopt;
  // Taken over only once the table has been accepted; erasing the known keys then leaves those
  // that write must hand back.
  others_ = *table;
  for (const char* key : kKnownKeys) others_.erase(key);
  return game;
}

void SavedGameFile::write(const SavedGame& game) {
  // Unknown keys are carried over only if read succeeded before, because others_ starts out empty.
  store_.save(savedGameName(pzlId_), savedGameJson(game, others_));
}

std::optional<Grid> savedStepCells(const pf::JsonStore& store, int pzlId) {
  auto saved = store.load(savedGameName(pzlId));
  if (!saved || !saved->is_object()) return std::nullopt;
  auto step = saved->find("step");
  if (step == saved->end() || !step->is_array()) return std::nullopt;
  Grid cells;
  // Unlike parseGrid, this keeps garbled cells and checks no length, so a caller must look at the
  // size before indexing by board cell.
  for (const auto& cell : *step) cells.push_back(cell.get<CellCode>());
  return cells;
}

void deleteSavedProgress(const pf::Files& files, int pzlId) {
  // The history goes first: cut short, this leaves a game without some of its steps, not steps
  // without their game.
  deleteStepFiles(files, pzlId);
  pf::Files::removeFile(files.documentsPath(savedGameName(pzlId)));
}

// Removes the saved game alone and leaves the step files, unlike deleteSavedProgress. others_ is
// kept as well, so a later write on this object still includes those keys.
void SavedGameFile::remove() { pf::Files::removeFile(files_.documentsPath(savedGameName(pzlId_))); }

}  // namespace bb
