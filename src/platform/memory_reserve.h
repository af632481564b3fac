// A reserve of address space given back when memory runs out, so that the run can end cleanly.
#pragma once

#include <cstddef>

namespace pf {

// Sets the reserve aside (address space only: its pages are never touched) and installs the
// new-handler that frees it at the first allocation that fails; that allocation and the
// teardown after it then succeed (destructors that allocate cannot throw). A failure once the
// reserve is gone throws std::bad_alloc as usual.
void keepMemoryReserve(size_t bytes);
// Whether the reserve had to be given back: the run must end.
bool memoryRanOut();

}  // namespace pf
