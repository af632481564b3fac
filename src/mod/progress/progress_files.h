// Names of a puzzle's saved game and step files, and listing and deleting its step files.
#pragma once

#include <string>
#include <vector>

#include "game/progress_stores.h"

namespace pf {
class Files;
}

namespace bb {

// "0012": a puzzle's key in its file names and among the best times, its number padded to four
// digits (more digits stay whole).
std::string puzzleKey(int pzlId);
// "game0012.json": the puzzle number padded to four digits (more digits stay whole).
std::string savedGameName(int pzlId);
// "game0012_007.json": the step number padded to three digits (1000 is written "1000").
std::string stepFileName(int pzlId, int step);
// The step numbers on file for the puzzle, highest first. A name counts when it is exactly
// the puzzle's prefix, an underscore, digits and ".json"; all the digits make the number.
std::vector<int> listStepNumbers(const pf::Files& files, int pzlId);
// Deletes every step file of the puzzle.
void deleteStepFiles(const pf::Files& files, int pzlId);
// Deletes every saved game and step file of every puzzle: each file of the documents whose
// name contains "game", as every build has named them.
void deleteAllSavedGames(const pf::Files& files);
// The puzzle whose key a text is, as puzzleKey writes it ("0012" -> 12); -1 for another text.
int puzzleOfKey(const std::string& key);
// The step number that a file name of the puzzle holds, or -1 for another name.
int stepNumberOf(const std::string& name, int pzlId);

}  // namespace bb
