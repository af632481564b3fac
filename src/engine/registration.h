// A move-only handle on a registered listener: dropping the handle unregisters it.
#pragma once

#include <functional>
#include <utility>

namespace pf {

class Registration {
 public:
  Registration() = default;
  explicit Registration(std::function<void()> unregister) : unregister_(std::move(unregister)) {}
  Registration(Registration&& other) noexcept
      : unregister_(std::exchange(other.unregister_, nullptr)) {}
  Registration& operator=(Registration&& other) noexcept {
    if (this != &other) {
      reset();
      unregister_ = std::exchange(other.unregister_, nullptr);
    }
    return *this;
  }
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;
  ~Registration() { reset(); }

  // Unregisters now; later calls do nothing.
  void reset() {
    if (auto unregister = std::exchange(unregister_, nullptr)) unregister();
  }
  bool active() const { return static_cast<bool>(unregister_); }

 private:
  std::function<void()> unregister_;
};

}  // namespace pf
