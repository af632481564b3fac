// Reading and writing the window's last size.
#include "window_size_file.h"

#include <nlohmann/json.hpp>

#include "platform/json_store.h"

namespace pf {

namespace {

// A side counts only if it is stored as a whole number: 800 is taken, while 800.0, "800" or a
// missing key gives nothing. Both bounds are themselves allowed, so 120 passes and 119 does not.
std::optional<int> side(const nlohmann::json& table, const char* key) {
  const auto it = table.find(key);
  if (it == table.end() || !it->is_number_integer()) return std::nullopt;
  const long long v = it->get<long long>();
  // Checked while still a long long: 4294967416 cast to int first would typically wrap to 120 and
  // pass.
  if (v < kSmallestWindowSide || v > kLargestWindowSide) return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace

std::optional<WindowSize> loadWindowSize(const std::string& documentsDir) {
  const std::optional<nlohmann::json> table =
      JsonStore::loadFile(documentsDir + "/" + kWindowSizeFile);
  if (!table || !table->is_object()) return std::nullopt;
  const std::optional<int> width = side(*table, "width"), height = side(*table, "height");
  // One bad side discards the other too, so a stored size is never half applied.
  if (!width || !height) return std::nullopt;
  return WindowSize{*width, *height};
}

void saveWindowSize(const JsonStore& store, WindowSize size) {
  store.save(kWindowSizeFile, {{"width", size.width}, {"height", size.height}});
}

}  // namespace pf
