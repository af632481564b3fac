// The registry of app-wide names: what the platform and the app register by design.
#pragma once

#include <map>
#include <string>

namespace pf {

class Globals {
 public:
  void set(const std::string& name, std::string valueText) { names_[name] = std::move(valueText); }
  void erase(const std::string& name) { names_.erase(name); }
  bool has(const std::string& name) const { return names_.count(name) != 0; }
  const std::map<std::string, std::string>& all() const { return names_; }

 private:
  std::map<std::string, std::string> names_;
};

}  // namespace pf
