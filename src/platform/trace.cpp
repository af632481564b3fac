// The trace file: one JSON object per line, written through at once so a crash loses nothing.
#include "trace.h"

#include <nlohmann/json.hpp>

#include "engine/clock.h"
#include "utf8_path.h"

namespace pf {

bool Trace::open(const std::string& path) {
  // Binary: the lines end in LF on every system.
  auto out = std::make_unique<std::ofstream>(pathOf(path),
                                             std::ios::out | std::ios::trunc | std::ios::binary);
  if (!*out) return false;
  out_ = std::move(out);
  return true;
}

void Trace::write(const std::string& kind) { write(kind, nlohmann::json::object()); }

void Trace::write(const std::string& kind, nlohmann::json fields) {
  if (!out_) return;
  // Ordered, so that every line starts with its time and kind.
  nlohmann::ordered_json line;
  line["t"] = clock_.nowMs();
  line["kind"] = kind;
  if (fields.is_object()) {
    for (auto& [key, value] : fields.items()) line[key] = std::move(value);
  }
  *out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  out_->flush();
}

}  // namespace pf
