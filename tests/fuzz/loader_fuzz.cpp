// The fuzz target over every loader of a file the game reads: the first byte picks the file,
// the rest is its contents, read through the code the game reads it with.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app.h"
#include "backends/headless/recording_http_client.h"
#include "backends/sdl/renderer_probe_cache.h"
#include "engine/errors.h"
#include "game/game_rules.h"
#include "game/puzzle_grids.h"
#include "mod/analytics.h"
#include "mod/localize.h"
#include "mod/progress/best_times.h"
#include "mod/progress/progress_files.h"
#include "mod/progress/saved_game_file.h"
#include "mod/progress/step_files.h"
#include "mod/puzzle_db.h"
#include "mod/puzzle_order.h"
#include "platform/platform.h"
#include "test_paths.h"
#include "test_platform.h"
#include "ui/help_text.h"

namespace fs = std::filesystem;

namespace bb {
namespace {

void write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The process's own directories: resources hold the shipped language files, fonts and pictures
// and the first records of the shipped database (enough for every kind of puzzle, and a start-up
// that is quick to repeat); documents are emptied before every input.
struct Scratch {
  fs::path root, resources, documents, temp;
  std::string german, puzzles;

  Scratch() {
    const fs::path base = getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp";
    std::string pattern = (base / "brimble_fuzz_XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    root = pattern;
    resources = root / "resources";
    documents = root / "documents";
    temp = root / "temp";
    const fs::path shipped = fs::path(::test::sourceDir()) / "resources";
    fs::create_directories(resources / "data");
    fs::copy(shipped / "lang", resources / "lang");
    // The start-up checks the fonts and the first screens' pictures before it reads a file.
    for (const char* dir : {"fonts", "images"})
      fs::create_directory_symlink(shipped / dir, resources / dir);
    fs::create_directories(documents);
    fs::create_directories(temp);
    nlohmann::json records = nlohmann::json::parse(read(shipped / "data/puzzles.json"));
    records.erase(records.begin() + 10, records.end());
    german = read(resources / "lang/de.txt");
    puzzles = records.dump();
    write(resources / "data/puzzles.json", puzzles);
  }
  ~Scratch() { fs::remove_all(root); }

  void emptyDocuments() const {
    for (const auto& entry : fs::directory_iterator(documents)) fs::remove_all(entry.path());
  }
  void restoreGerman() const { write(resources / "lang/de.txt", german); }
  void restorePuzzles() const { write(resources / "data/puzzles.json", puzzles); }
};

Scratch& scratch() {
  static Scratch s;
  return s;
}

// A fresh platform and app over the scratch directories, started as the game starts: flags,
// database, settings, statistics and language loaded.
struct Run {
  std::unique_ptr<pf::Platform> platform;
  std::unique_ptr<App> app;

  Run() {
    pf::Options options;
    options.resourcesDir = scratch().resources.string();
    options.documentsDir = scratch().documents.string();
    options.tempDir = scratch().temp.string();
    platform = pf::makeTestPlatform(options);
    app = std::make_unique<App>(*platform, makeConfig(""));
    app->loadVars();
  }

  fs::path document(const std::string& name) const { return scratch().documents / name; }

  // The shell's step after start-up: the stored orders checked against the database and the
  // saved games that no longer fit it removed.
  void orderPuzzles() {
    auto settings = platform->store.load("settings.json");
    puzzleOrder(*app, settings && settings->is_object() ? &*settings : nullptr, app->puzzles);
  }

  // The grids of a puzzle as the game scene splits them.
  std::optional<PuzzleGrids> grids(int pzlId) const {
    const PuzzleRecord* record = app->puzzles.find(pzlId);
    if (!record) return std::nullopt;
    return splitGrids({record->grid_puzzle, record->grid_solution}, record->boxes);
  }

  // A visit of the puzzle over its files, as the game scene makes one: its saved game and
  // history loaded, then every move and aid once.
  void visit(int pzlId) {
    auto puzzle = grids(pzlId);
    if (!puzzle) return;
    SavedGameFile saved(platform->store, platform->files, pzlId);
    StepFiles steps(platform->store, platform->files, pzlId, puzzle->cells());
    BestTimesFile bestTimes(platform->store);
    GameRules rules(GameStores{saved, steps, bestTimes}, platform->random, pzlId,
                    std::move(*puzzle), AnimalPair{});
    rules.funcCheck();
    while (rules.undo()) {
    }
    for (int i = 0; i < 3; ++i) rules.redo();
    for (size_t i = 0; i < rules.grids().cells(); ++i)
      if (rules.isTappable(i)) {
        rules.tap(i);
        break;
      }
    rules.hint();
    rules.check();
    rules.eraseErrors();
    rules.complete("00:01:05");
  }
};

// The puzzle (8 x 8) that the seeds' saved game and step files belong to.
constexpr int kPuzzle = 3;

void settings(const std::string& text) {
  write(scratch().documents / "settings.json", text);
  Run run;
  run.orderPuzzles();
}

void stats(const std::string& text) {
  write(scratch().documents / "stats.json", text);
  Run run;
  if (auto table = run.platform->store.load("stats.json")) recordBestTime(*table, 2, "00:00:59");
  run.visit(kPuzzle);
}

void savedGame(const std::string& text) {
  write(scratch().documents / savedGameName(kPuzzle), text);
  Run run;
  run.orderPuzzles();
  run.visit(kPuzzle);
}

// A usable saved game at step 2 whose history is the input, so that undo and redo read it.
void stepFile(const std::string& text) {
  Run run;
  auto puzzle = run.grids(kPuzzle);
  if (!puzzle) return;
  SavedGame game;
  game.step = puzzle->state_puzzle;
  game.puzzle_step = 2;
  SavedGameFile(run.platform->store, run.platform->files, kPuzzle).write(game);
  for (int step : {1, 2, 3}) write(run.document(stepFileName(kPuzzle, step)), text);
  run.visit(kPuzzle);
}

// The input as the current batch files, which new records join, and as an earlier one, which
// the delivery pass sends and deletes once answered.
void batch(const std::string& text) {
  Run run;
  const long long stamp = run.app->vars.analyticsDateToUse;
  write(run.document(Analytics::eventFileName(stamp)), text);
  write(run.document(Analytics::deviceFileName(stamp)), text);
  write(run.document(Analytics::eventFileName(stamp - 3600)), text);
  run.app->analytics.sendEvent("fuzz", "record");
  run.app->analytics.sendDevice();
  run.app->analytics.postEvents();
  auto& http = dynamic_cast<pf::RecordingHttpClient&>(run.platform->http());
  pf::HttpResponse delivered;
  delivered.status = 200;
  for (size_t i = 0; i < http.posted().size(); ++i) http.respond(i, delivered);
  http.deliverCompleted();
}

// A language file behind English: every text of the game looked up, plain and as a format.
// A placeholder without its argument is the error the app is meant to raise.
void languageFile(const std::string& text) {
  write(scratch().resources / "lang/de.txt", text);
  Localize localize(scratch().resources.string());
  localize.setLocale("de");
  localize.setGapReporter([](const std::string&) {});
  auto english = pf::Files::readLines((scratch().resources / "lang/en.txt").string());
  for (const auto& [key, value] : Localize::parse(english.value_or(std::vector<std::string>{}))) {
    try {
      localize.str(key);
      localize.str(key, {"1", "2"});
    } catch (const LocalizationError&) {
    }
  }
  scratch().restoreGerman();
}

void helpMarkup(const std::string& text) { parseHelpText(text); }

void puzzleDatabase(const std::string& text) {
  write(scratch().resources / "data/puzzles.json", text);
  try {
    Run run;
    run.orderPuzzles();
    // The first few records as the browser opens them; the rest are alike.
    const int records = static_cast<int>(std::min<size_t>(run.app->puzzles.size(), 8));
    for (int id = 1; id <= records; ++id) run.visit(id);
  } catch (const pf::CannotRun&) {
    // A database without a puzzle to play ends the start-up before anything is written.
  }
  scratch().restorePuzzles();
}

// The renderer probe's cache file as a window's start reads it, for the surroundings the seed
// names, so that its libraries are looked at too.
void rendererProbeCache(const std::string& text) {
  const fs::path file = pf::sdl::probeCacheFile(scratch().temp.string());
  write(file, text);
  pf::sdl::rememberedProbe(file.string(), "S");
}

struct Loader {
  char tag;
  void (*load)(const std::string& text);
};

// Letters, so that a seed reads as its file; any other first byte picks by its value.
constexpr Loader kLoaders[] = {{'S', settings},   {'T', stats},          {'G', savedGame},
                               {'P', stepFile},   {'A', batch},          {'L', languageFile},
                               {'H', helpMarkup}, {'D', puzzleDatabase}, {'R', rendererProbeCache}};

}  // namespace
}  // namespace bb

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bb::Loader* loader = &bb::kLoaders[data[0] % std::size(bb::kLoaders)];
  for (const bb::Loader& l : bb::kLoaders)
    if (l.tag == static_cast<char>(data[0])) loader = &l;
  bb::scratch().emptyDocuments();
  loader->load(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  return 0;
}
