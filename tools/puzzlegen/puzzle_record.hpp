// The puzzle database as the game reads it: records of text values and one-character cell codes.
#pragma once

#include <string>
#include <vector>

#include "generator.hpp"

namespace puzzlegen {

// "9" given 0, "8" given 1, " " empty; cells row by row, joined by commas.
std::string puzzleCodes(const Grid& givens);

// Givens keep "9" and "8"; every other cell is "0" or "1".
std::string solutionCodes(const Grid& givens, const Grid& solution);

// The JSON array of all records, one record per line; record k has pzl_id k.
std::string databaseText(const std::vector<Puzzle>& puzzles);

}  // namespace puzzlegen
