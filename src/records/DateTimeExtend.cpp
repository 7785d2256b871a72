// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/DateTimeExtend.h"

#include <algorithm>

#include "platform/locale/TimeZone.h"

namespace Quenda {

std::int64_t DateTimeExtend::ToUnixTimestamp(const Platform::DateTime& dateTime) {
    std::int64_t seconds = dateTime.SecondsSinceEpochAsIfUtc();
    // Whole seconds count down before the epoch; a fraction there must be cut toward zero.
    if (seconds < 0 && dateTime.millisecond > 0) ++seconds;
    return seconds;
}

Platform::DateTime DateTimeExtend::TimestampToClockReading(std::int64_t timestamp) {
    // A corrupt value outside years 1 to 9999 reads as the nearest second of the calendar.
    static const std::int64_t first = Platform::DateTime(1, 1, 1).SecondsSinceEpochAsIfUtc();
    static const std::int64_t last = Platform::DateTime(9999, 12, 31, 23, 59, 59).SecondsSinceEpochAsIfUtc();
    return Platform::DateTime::FromSecondsSinceEpochAsIfUtc(std::clamp(timestamp, first, last));
}

Platform::DateTime DateTimeExtend::UnixTimestampToDateTime(std::int64_t timestamp) {
    return Platform::TimeZone::ToLocal(timestamp);
}

}  // namespace Quenda
