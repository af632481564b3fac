// Creating and extending the puzzle orders, and discarding stale saved games.
#include "mod/puzzle_order.h"

#include <set>

#include "app.h"
#include "game/puzzle_grids.h"
#include "mod/progress/saved_game_file.h"
#include "mod/puzzle_db.h"
#include "mod/settings_file.h"

namespace bb {

// Draws a random order of puzzle ids for each of two difficulties, stores it in the settings, and
// lengthens it when the database has gained puzzles. The database is first sorted into the current
// ids per difficulty; these are then compared with the stored orders, and only missing ids are
// shuffled in at the end. Saved games are checked against the database last, whether or not there
// are settings to update.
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

void removeStaleSavedGames(App& app, const PuzzleDb& db) {
  const std::unordered_set<int> saved = puzzlesWithSavedGame(app.pf.files);
  for (const auto& record : db.records()) {
    const int id = record.pzl_id;
    // An id of 0 stands for text that was no number, so such a record has no saved game to look
    // up.
    if (id <= 0 || !saved.count(id)) continue;
    const std::optional<Grid> step = savedStepCells(app.pf.store, id);
    // A saved game whose step can't be read gives nothing to compare, so it is left alone.
    if (!step) continue;
    const auto puzzle = splitGrid(record.grid_puzzle);
    const size_t n = static_cast<size_t>(record.boxes);
    int mismatches = 0;
    // A given of the saved grid that the puzzle does not give: the puzzle changed under it.
    for (size_t c = 0; c < n * n && c < step->size(); ++c) {
      const CellCode code = (*step)[c];
      // Only givens are compared, so the player's own entries never count. A given beyond the end
      // of the puzzle's cells is a mismatch too, and one mismatch is enough to delete the
      // progress.
      if (isGiven(code) && (c >= puzzle.size() || cellCodeOf(puzzle[c]) != code)) ++mismatches;
    }
    if (mismatches == 0) continue;
    deleteSavedProgress(app.pf.files, id);
  }
}

}  // namespace

void puzzleOrder(App& app, nlohmann::json* settings, const PuzzleDb& db) {
  std::vector<int> current[2];
  // A negative total is raised to 0 before the cast, which would otherwise turn it into a huge
  // size.
  const size_t total =
      std::min(db.size(), static_cast<size_t>(std::max(app.vars.total_puzzles, 0)));
  for (size_t k = 0; k < total; ++k) {
    const PuzzleRecord& r = db.records()[k];
    const int id = r.pzl_id;
    if (isMember(r, 1)) current[0].push_back(id);
    if (isMember(r, 2)) current[1].push_back(id);
  }

  if (settings && settings->is_object()) {
    // While either order is missing, only the missing one is drawn; one that exists is kept as it
    // is and extended by a later call at the earliest.
    if (!hasPuzzleOrder(*settings, 1) || !hasPuzzleOrder(*settings, 2)) {
      for (int d = 0; d < 2; ++d) {
        if (hasPuzzleOrder(*settings, d + 1)) continue;
        std::vector<int> order = current[d];
        shuffleTable(order, app.pf.random);
        setPuzzleOrder(*settings, d + 1, order);
      }
      saveSettings(app.pf.store, *settings);
    } else {
      for (int d = 0; d < 2; ++d) {
        std::vector<int> order = storedPuzzleOrder(*settings, d + 1);
        // Lengths are compared, not contents: an order at least as long as the current list stays
        // untouched, even if its ids differ.
        if (order.size() >= current[d].size()) continue;
        const std::set<int> known(order.begin(), order.end());
        std::vector<int> added;
        for (int id : current[d])
          if (!known.count(id)) added.push_back(id);
        shuffleTable(added, app.pf.random);
        // New ids go behind the old ones, so existing positions hold: a stored 7, 2 with current
        // ids 2, 7, 9 becomes 7, 2, 9.
        order.insert(order.end(), added.begin(), added.end());
        setPuzzleOrder(*settings, d + 1, order);
        saveSettings(app.pf.store, *settings);
      }
    }
  }
  removeStaleSavedGames(app, db);
}

}  // namespace bb
