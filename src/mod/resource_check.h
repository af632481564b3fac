// The start-up check of the resources the game cannot do without.
#pragma once

#include <string>

#include "mod/localize.h"
#include "mod/puzzle_db.h"
#include "mod/vars.h"
#include "platform/files.h"

namespace bb {

// The first of them that is missing or damaged, named for a parent: the puzzle database (as
// start-up has parsed it already), the two fonts, the pictures folder with the pictures the
// first screens show, the English string table's file. Empty when all are there. Beyond the
// database it looks at existence and size only, so that it costs start-up nothing to speak of.
// A file on its way (the web's fonts and pictures come after the first frame) counts as there.
std::string resourceProblem(const pf::Files& files, const Vars& vars, const PuzzleDb& puzzles,
                            const Localize& localize);

}  // namespace bb
