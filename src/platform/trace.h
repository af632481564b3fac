// The harness's trace: one JSON object per line with the time and the kind of what happened.
#pragma once

#include <fstream>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace pf {

class Clock;

class Trace {
 public:
  explicit Trace(const Clock& clock) : clock_(clock) {}
  bool open(const std::string& path);
  bool isOpen() const { return out_ != nullptr; }
  // Writes {"t": now, "kind": kind, ...fields}; does nothing without a file.
  void write(const std::string& kind);
  void write(const std::string& kind, nlohmann::json fields);

 private:
  const Clock& clock_;
  std::unique_ptr<std::ofstream> out_;
};

}  // namespace pf
