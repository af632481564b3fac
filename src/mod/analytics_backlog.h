// How many undelivered batch files the documents keep, and which ones go beyond that.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace bb {

// Batch files that cannot be delivered pile up by one per offline start; past this many the
// oldest go, so a long offline spell costs neither the disk nor every pass's CPU.
inline constexpr size_t kBacklogLimit = 1000;
// At most this many of those beyond are removed at one time: unlinking is the file system's slow
// work (100,000 at once held the app for a minute and more on a busy disk), so a larger backlog
// shrinks over a few passes while none of it beyond the limit is sent.
inline constexpr size_t kBacklogDropsAtOnce = 1000;

// The batch files among names that lie beyond the newest limit of them, oldest first: ordered by
// stamp, and by name between an event and a device file of the same stamp. Other names are no
// batch files and never counted.
std::vector<std::string> batchesBeyondBacklog(const std::vector<std::string>& names,
                                              size_t limit = kBacklogLimit);

}  // namespace bb
