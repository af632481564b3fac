// Command line of the puzzle generator: writes the puzzle database for a seed.
//
// The shipped resources/data/puzzles.json was made, from the top of the tree, with
//   puzzlegen --seed 1213 --count-per-level 240 --out resources/data/puzzles.json
// (puzzlegen as built in build/tools/puzzlegen/). A larger count with the same seed keeps
// every earlier record unchanged and only appends puzzles.

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "generator.hpp"
#include "puzzle_record.hpp"

namespace {

struct Options {
  std::uint64_t seed = 0;
  int count_per_level = 0;
  std::string out;
};

template <class T>
std::optional<T> parseNumber(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<Options> parseOptions(int argc, char** argv) {
  Options options;
  bool has_seed = false;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    const std::string_view value = argv[i + 1];
    if (flag == "--seed") {
      const auto seed = parseNumber<std::uint64_t>(value);
      if (!seed) return std::nullopt;
      options.seed = *seed;
      has_seed = true;
    } else if (flag == "--count-per-level") {
      const auto count = parseNumber<int>(value);
      if (!count || *count < 1 || *count > puzzlegen::kMaxCountPerLevel) return std::nullopt;
      options.count_per_level = *count;
    } else if (flag == "--out") {
      options.out = value;
    } else {
      return std::nullopt;
    }
  }
  if (argc % 2 == 0 || !has_seed || options.count_per_level == 0 || options.out.empty()) {
    return std::nullopt;
  }
  return options;
}

// Writes beside the target and renames, so a failed run leaves the old database intact.
bool writeFile(const std::string& path, const std::string& text) {
  const std::string temp = path + ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) return false;
  }
  std::error_code error;
  std::filesystem::rename(temp, path, error);
  if (error) std::filesystem::remove(temp, error);
  return !error;
}

void printSummary(const std::vector<puzzlegen::Puzzle>& puzzles) {
  std::map<std::pair<int, int>, std::pair<int, int>> tally;  // (level, side) -> (count, givens)
  for (const auto& puzzle : puzzles) {
    auto& [count, givens] = tally[{static_cast<int>(puzzle.difficulty), puzzle.givens.size()}];
    ++count;
    givens += puzzle.givens.filledCount();
  }
  for (const auto& [key, value] : tally) {
    std::cout << "difficulty " << key.first << ", " << key.second << "x" << key.second << ": "
              << value.first << " puzzles, " << std::fixed << std::setprecision(2)
              << static_cast<double>(value.second) / value.first << " givens on average\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = parseOptions(argc, argv);
  if (!options) {
    std::cerr << "usage: puzzlegen --seed N --count-per-level K --out FILE  (1 <= K <= "
              << puzzlegen::kMaxCountPerLevel << ")\n";
    return 2;
  }
  const auto puzzles = puzzlegen::generatePuzzles(options->seed, options->count_per_level);
  if (!writeFile(options->out, puzzlegen::databaseText(puzzles))) {
    std::cerr << "puzzlegen: cannot write " << options->out << "\n";
    return 1;
  }
  printSummary(puzzles);
  return 0;
}
