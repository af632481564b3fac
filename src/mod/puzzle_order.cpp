// Creating and extending the puzzle orders, and discarding stale saved games.
#include "mod/puzzle_order.h"

#include <set>

#include "app.h"
#include "game/puzzle_grids.h"
#include "mod/progress/progress_files.h"
#include "mod/puzzle_db.h"

namespace bb {

void shuffleTable(std::vector<int>& list, pf::Random& random) {
  for (size_t i = list.size(); i >= 2; --i) {
    const size_t j = static_cast<size_t>(random.uniform(1, static_cast<int>(i)));
    std::swap(list[i - 1], list[j - 1]);
  }
}

namespace {

bool isMember(const PuzzleRecord& r, int difficulty) {
  return r.difficulty == difficulty && (r.boxes == 6 || r.boxes == 8);
}

std::vector<int> storedOrder(const nlohmann::json& settings, const char* key) {
  std::vector<int> order;
  for (const auto& v : settings[key])
    if (v.is_number_integer()) order.push_back(v.get<int>());
  return order;
}

bool hasOrder(const nlohmann::json& settings, const char* key) {
  return settings.contains(key) && settings[key].is_array();
}

void removeStaleSavedGames(App& app, const PuzzleDb& db) {
  for (const auto& record : db.records()) {
    const int id = record.pzl_id;
    if (id <= 0) continue;
    auto saved = app.pf.store.load(savedGameName(id));
    if (!saved || !saved->is_object()) continue;
    auto step = saved->find("step");
    if (step == saved->end() || !step->is_array()) continue;
    const auto puzzle = splitGrid(record.grid_puzzle);
    const size_t n = static_cast<size_t>(record.boxes);
    int mismatches = 0;
    for (size_t c = 0; c < n * n && c < step->size(); ++c) {
      const auto& cell = (*step)[c];
      if (!cell.is_string()) continue;
      const std::string code = cell.get<std::string>();
      if ((code == "8" || code == "9") && (c >= puzzle.size() || puzzle[c] != code)) ++mismatches;
    }
    if (mismatches == 0) continue;
    deleteStepFiles(app.pf.files, id);
    pf::Files::removeFile(app.pf.files.documentsPath(savedGameName(id)));
  }
}

}  // namespace

void puzzleOrder(App& app, nlohmann::json* settings, const PuzzleDb& db) {
  std::vector<int> current[2];
  const size_t total =
      std::min(db.size(), static_cast<size_t>(std::max(app.vars.total_puzzles, 0)));
  for (size_t k = 0; k < total; ++k) {
    const PuzzleRecord& r = db.records()[k];
    const int id = r.pzl_id;
    if (isMember(r, 1)) current[0].push_back(id);
    if (isMember(r, 2)) current[1].push_back(id);
  }

  if (settings && settings->is_object()) {
    const char* keys[2] = {"puzzle_order_1", "puzzle_order_2"};
    if (!hasOrder(*settings, keys[0]) || !hasOrder(*settings, keys[1])) {
      for (int d = 0; d < 2; ++d) {
        if (hasOrder(*settings, keys[d])) continue;
        std::vector<int> order = current[d];
        shuffleTable(order, app.pf.random);
        (*settings)[keys[d]] = order;
      }
      app.pf.store.save("settings.json", *settings);
    } else {
      for (int d = 0; d < 2; ++d) {
        std::vector<int> order = storedOrder(*settings, keys[d]);
        if (order.size() >= current[d].size()) continue;
        const std::set<int> known(order.begin(), order.end());
        std::vector<int> added;
        for (int id : current[d])
          if (!known.count(id)) added.push_back(id);
        shuffleTable(added, app.pf.random);
        order.insert(order.end(), added.begin(), added.end());
        (*settings)[keys[d]] = order;
        app.pf.store.save("settings.json", *settings);
      }
    }
  }
  removeStaleSavedGames(app, db);
}

}  // namespace bb
