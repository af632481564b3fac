// The order in which each difficulty's puzzles are offered, drawn once per installation and
// extended at its end; and the removal of saved games whose givens no longer fit.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace pf {
class Random;
}

namespace bb {

class App;
class PuzzleDb;

// Shuffles in place: for i from the length down to 2, swap entry i with a uniform j in 1..i.
void shuffleTable(std::vector<int>& list, pf::Random& random);

// settings is the shell's copy of settings.json, or null when it could not be loaded; it is
// updated and written when an order is created or extended.
void puzzleOrder(App& app, nlohmann::json* settings, const PuzzleDb& db);

}  // namespace bb
