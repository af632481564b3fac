// Usage records: delivery comes with the analytics module; until then entries record nothing.
#include "mod/analytics.h"

namespace bb {

void Analytics::str(const AnalyticsEntry&) {}

}  // namespace bb
