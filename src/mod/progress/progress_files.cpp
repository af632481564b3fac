// Saved-game and step-file names, parsed from all their digits so that step 1000 stays 1000.
#include "mod/progress/progress_files.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "mod/puzzle_db.h"
#include "platform/files.h"

namespace bb {

namespace {

// Turns puzzle and step numbers into file names and back, and lists and deletes files in the
// documents folder by those names. Both kinds of name start with prefix, which rests on puzzleKey,
// so a change to the padding reaches them all. listStepNumbers filters the folder through
// stepNumberOf, and deleteStepFiles rebuilds each name from its number with stepFileName.
std::string prefix(int pzlId) { return "game" + puzzleKey(pzlId); }

}  // namespace

std::string puzzleKey(int pzlId) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d", pzlId);
  return buf;
}

std::string savedGameName(int pzlId) { return prefix(pzlId) + ".json"; }

int puzzleOfKey(const std::string& key) {
  int id = -1;
  const char* end = key.data() + key.size();
  const auto [ptr, ec] = std::from_chars(key.data(), end, id);
  // Writing the number back refuses other spellings: "12" parses as 12, but puzzleKey gives
  // "0012", so the result is -1.
  if (ec != std::errc() || ptr != end || id < 0 || puzzleKey(id) != key) return -1;
  return id;
}

std::string stepFileName(int pzlId, int step) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s_%03d.json", prefix(pzlId).c_str(), step);
  return buf;
}

int stepNumberOf(const std::string& name, int pzlId) {
  const std::string head = prefix(pzlId) + "_";
  const std::string tail = ".json";
  // A name of just this length or less has no room for digits between head and tail.
  if (name.size() <= head.size() + tail.size()) return -1;
  if (name.compare(0, head.size(), head) != 0) return -1;
  if (name.compare(name.size() - tail.size(), tail.size(), tail) != 0) return -1;
  const std::string digits = name.substr(head.size(), name.size() - head.size() - tail.size());
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  // Nine digits always fit an int, as 999999999 is below 2147483647; ten might not.
  if (digits.size() > 9) return -1;
  return parseId(digits);
}

std::vector<int> listStepNumbers(const pf::Files& files, int pzlId) {
  std::vector<int> steps;
  for (const auto& name : pf::Files::listDirectory(files.documentsDir())) {
    const int step = stepNumberOf(name, pzlId);
    if (step >= 0) steps.push_back(step);
  }
  // Sorting upwards through reverse iterators leaves the vector descending: 3, 1, 2 becomes 3, 2,
  // 1.
  std::sort(steps.rbegin(), steps.rend());
  return steps;
}

// Oldest first: a deletion cut short leaves the newest steps, the ones that undo reaches first.
void deleteStepFiles(const pf::Files& files, int pzlId) {
  const std::vector<int> steps = listStepNumbers(files, pzlId);
  for (auto step = steps.rbegin(); step != steps.rend(); ++step)
    pf::Files::removeFile(files.documentsPath(stepFileName(pzlId, *step)));
}

void deleteAllSavedGames(const pf::Files& files) {
  std::vector<std::string> doomed;
  for (const std::string& name : pf::Files::listDirectory(files.documentsDir()))
    if (name.find("game") != std::string::npos) doomed.push_back(name);
  // Step files before the saved games: cut short, no history outlives its game.
  std::stable_partition(doomed.begin(), doomed.end(), [](const std::string& name) {
    // The underscore tells a step file such as game0012_007.json from a saved game such as
    // game0012.json.
    return name.find('_') != std::string::npos;
  });
  for (const std::string& name : doomed) pf::Files::removeFile(files.documentsPath(name));
}

}  // namespace bb
