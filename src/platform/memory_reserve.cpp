// The reserve and the new-handler that spends it.
#include "memory_reserve.h"

#include <atomic>
#include <new>

namespace pf {

namespace {

std::atomic<bool> ranOut{false};

#ifndef __EMSCRIPTEN__
std::atomic<char*> reserve{nullptr};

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
#endif

}  // namespace

void keepMemoryReserve(size_t bytes) {
#ifdef __EMSCRIPTEN__
  // The page's heap grows as needed or the page ends: a reserve would only cost it memory.
  (void)bytes;
#else
  if (reserve) return;
  reserve = new (std::nothrow) char[bytes];
  std::set_new_handler(spendReserve);
#endif
}

bool memoryRanOut() { return ranOut; }

}  // namespace pf
