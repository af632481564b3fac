// Finding a missing or damaged resource before the game shows an empty browser or a black screen.
#include "mod/resource_check.h"

namespace bb {

namespace {

// Far below any real font: a file this small was cut short.
constexpr long long kMinFontBytes = 1024;

const char* const kFonts[] = {"OpenSans.ttf", "OpenSans-Bold.ttf"};
// The splash and the browser's backdrop: without them the first screens are black.
const char* const kFirstPictures[] = {"launch_bg.jpg", "launch_logo.png", "background.jpg"};

std::string missing(const std::string& path) { return "the file " + path + " is missing"; }
std::string damaged(const std::string& path) { return "the file " + path + " is damaged"; }

}  // namespace

std::string resourceProblem(const pf::Files& files, const Vars& vars, const PuzzleDb& puzzles,
                            const Localize& localize) {
  const std::string database = files.resourcePath(vars.dataDir + "puzzles.json");
  if (!puzzles.loaded() || puzzles.size() == 0)
    return pf::Files::fileSize(database) ? damaged(database) : missing(database);
  for (const char* font : kFonts) {
    const std::string path = files.resourcePath(vars.fontDir + font);
    if (pf::Files::isArriving(path)) continue;
    const auto size = pf::Files::fileSize(path);
    if (!size) return missing(path);
    if (*size < kMinFontBytes) return damaged(path);
  }
  const std::string pictures = files.resourcePath(vars.imgDir);
  if (pf::Files::listDirectory(pictures).empty())
    return "the pictures folder " + pictures + " is missing or empty";
  for (const char* picture : kFirstPictures) {
    const std::string path = files.resourcePath(vars.imgDir + picture);
    if (pf::Files::isArriving(path)) continue;
    const auto size = pf::Files::fileSize(path);
    if (!size) return missing(path);
    if (*size == 0) return damaged(path);
  }
  const std::string english = localize.filePath("en");
  const auto size = pf::Files::fileSize(english);
  if (!size) return missing(english);
  if (*size == 0) return damaged(english);
  return {};
}

}  // namespace bb
