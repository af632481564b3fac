// The game's progress stores held in memory, with one log of every change in the order made.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/progress_stores.h"

namespace bb::test {

using ChangeLog = std::vector<std::string>;

class MemorySavedGame : public SavedGameStore {
 public:
  explicit MemorySavedGame(ChangeLog& log) : log_(log) {}
  std::optional<SavedGame> game;
  // Every game written, in order: what each write put on disk.
  std::vector<SavedGame> written;

  std::optional<SavedGame> read(const SavedGame&, bool* filledIn) override {
    if (filledIn) *filledIn = false;
    return game;
  }
  void write(const SavedGame& g) override {
    game = g;
    written.push_back(g);
    log_.push_back("write game");
  }
  void remove() override {
    game.reset();
    log_.push_back("remove game");
  }

 private:
  ChangeLog& log_;
};

// A step held as nothing stands for a step whose file is there but cannot be read.
class MemorySteps : public StepStore {
 public:
  explicit MemorySteps(ChangeLog& log) : log_(log) {}
  std::map<int, std::optional<Grid>> steps;

  void write(int step, const Grid& grid) override {
    steps[step] = grid;
    log_.push_back("write step " + std::to_string(step));
  }
  std::optional<Grid> read(int step) const override {
    auto it = steps.find(step);
    return it == steps.end() ? std::nullopt : it->second;
  }
  std::vector<int> numbers() const override {
    std::vector<int> n;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) n.push_back(it->first);
    return n;
  }
  void remove(int step) override {
    steps.erase(step);
    log_.push_back("remove step " + std::to_string(step));
  }

 private:
  ChangeLog& log_;
};

// Set full, it stores nothing and reports the failure, as stats.json on a full disk.
class MemoryBestTimes : public BestTimeStore {
 public:
  explicit MemoryBestTimes(ChangeLog& log) : log_(log) {}
  std::vector<std::pair<int, std::string>> recorded;
  bool full = false;

  bool record(int pzlId, const std::string& time) override {
    if (full) return false;
    recorded.emplace_back(pzlId, time);
    log_.push_back("best time");
    return true;
  }

 private:
  ChangeLog& log_;
};

}  // namespace bb::test
