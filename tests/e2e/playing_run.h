// A run left playing a puzzle for as long as a test needs it: a tile opened, a cell filled,
// some seconds played, then a wait that outlasts the test, which ends the run from outside.
#pragma once

#include <signal.h>

#include <chrono>
#include <thread>

#include "game_run.h"
#include "shipped_puzzles.h"

namespace bb::e2e {

// The browser's first tile on a fresh start (that start fills the documents as any does).
inline std::string firstTile(GameRun& game) {
  if (game.run("wait 2600\ndump first.json\n") != 0) return "";
  std::vector<std::string> tiles = visibleIds(game.readJson(game.path("first.json")), "tile_");
  std::erase_if(tiles, [](const std::string& t) { return !isTile(t); });
  return tiles.empty() ? "" : tiles.front();
}

// Opens the tile, fills its first empty cell, plays playedMs and writes "ready.json"; then
// waits for days of the virtual clock.
inline std::string playingScript(const std::string& tile, long long playedMs) {
  const Puzzle puzzle = shippedPuzzles().at(tile.substr(5));
  size_t empty = 0;
  while (puzzle.given.at(empty) != " ") ++empty;
  return "wait 2600\ntap-id " + tile +
         "\nwait 1000\ntap-id popup_explanation_btn_close\nwait 600\ntap-id cell_" +
         std::to_string(empty + 1) + "\nwait " + std::to_string(playedMs) +
         "\ndump ready.json\nwait 1000000000\n";
}

// Polls for the file that a launched run writes, for up to 30 s.
inline bool waitForFile(const fs::path& file) {
  for (int i = 0; i < 1500; ++i) {
    if (fs::exists(file)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

}  // namespace bb::e2e
