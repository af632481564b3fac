// Picking the oldest batch files beyond the backlog's limit.
#include "mod/analytics_backlog.h"

#include <algorithm>
#include <utility>

#include "mod/analytics_records.h"

namespace bb {

std::vector<std::string> batchesBeyondBacklog(const std::vector<std::string>& names, size_t limit) {
  std::vector<std::pair<long long, const std::string*>> batches;
  for (const std::string& name : names) {
    long long stamp = batchStamp(name, kEventBatchPrefix);
    if (stamp < 0) stamp = batchStamp(name, kDeviceBatchPrefix);
    if (stamp >= 0) batches.emplace_back(stamp, &name);
  }
  if (batches.size() <= limit) return {};
  const size_t beyond = batches.size() - limit;
  const auto older = [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : *a.second < *b.second;
  };
  // Only the oldest need their order: a pass over 100,000 files sorts none of the rest.
  std::partial_sort(batches.begin(), batches.begin() + static_cast<std::ptrdiff_t>(beyond),
                    batches.end(), older);
  std::vector<std::string> oldest;
  oldest.reserve(beyond);
  for (size_t i = 0; i < beyond; ++i) oldest.push_back(*batches[i].second);
  return oldest;
}

}  // namespace bb
