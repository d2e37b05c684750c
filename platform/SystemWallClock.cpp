#include "platform/SystemWallClock.h"

#include <algorithm>
#include <ctime>

namespace Engine {

DateTime SystemWallClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return DateTime::Min();
    }
    // A leap second (tm_sec 60) is folded into the second before it.
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, std::min(local.tm_sec, 59))
        .value_or(DateTime::Min());
}

} // namespace Engine
