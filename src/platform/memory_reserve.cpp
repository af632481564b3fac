// The reserve and the new-handler that spends it.
#include "memory_reserve.h"

#include <atomic>
#include <new>

namespace pf {

namespace {

std::atomic<char*> reserve{nullptr};
std::atomic<bool> ranOut{false};

// Called by operator new, on any thread, each time it finds no memory; it tries again after.
void spendReserve() {
  if (char* block = reserve.exchange(nullptr)) {
    delete[] block;
    ranOut = true;
    return;
  }
  // Nothing left to give: the failing allocation throws.
  std::set_new_handler(nullptr);
}

}  // namespace

void keepMemoryReserve(size_t bytes) {
  if (reserve) return;
  reserve = new (std::nothrow) char[bytes];
  std::set_new_handler(spendReserve);
}

bool memoryRanOut() { return ranOut; }

}  // namespace pf
