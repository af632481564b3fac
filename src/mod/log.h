// The app's print and its three debug printers; silent in release builds on devices.
#pragma once

#include <functional>
#include <string>

namespace bb {

class Log {
 public:
  // The line sink: standard output by default, the browser console on the web.
  void setSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
  void setSilenced(bool silenced) { silenced_ = silenced; }
  bool silenced() const { return silenced_; }

  void print(const std::string& line) const;
  void debug_system(const std::string& line) const { print(line); }
  void debug_scene(const std::string& line) const { print(line); }
  void debug_other(const std::string& line) const { print(line); }

 private:
  std::function<void(const std::string&)> sink_;
  bool silenced_ = false;
};

// The web support library; elsewhere a placeholder that only warns.
class Html5Functions {
 public:
  virtual ~Html5Functions() = default;
  virtual void log(const std::string& message) = 0;
  virtual void popup(const std::string& message) = 0;
};

class Html5Placeholder : public Html5Functions {
 public:
  static constexpr const char* kWarning =
      "WARNING: The 'html5_functions' library is not available on this platform.";
  explicit Html5Placeholder(const Log& log) : log_(log) {}
  void log(const std::string&) override { log_.print(kWarning); }
  void popup(const std::string&) override { log_.print(kWarning); }

 private:
  const Log& log_;
};

}  // namespace bb
