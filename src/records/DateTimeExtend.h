// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "platform/locale/DateTime.h"

namespace Quenda {

// Conversions between stored Unix-second timestamps and civil date-times.
class DateTimeExtend {
public:
    DateTimeExtend() = delete;

    // Seconds from 1970-01-01 00:00:00 to the date-time's clock reading taken as it stands
    // (no zone conversion), the fraction of a second cut off toward zero.
    static std::int64_t ToUnixTimestamp(const Platform::DateTime& dateTime);
    // The inverse of ToUnixTimestamp: the clock reading those seconds stand for, with no zone
    // conversion. A stored chosen day reads back as the same day in every zone.
    static Platform::DateTime TimestampToClockReading(std::int64_t timestamp);
    // The UTC instant that many seconds after the epoch, as local time in the current zone.
    static Platform::DateTime UnixTimestampToDateTime(std::int64_t timestamp);
};

}  // namespace Quenda
