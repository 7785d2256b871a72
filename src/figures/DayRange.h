// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/locale/DateTime.h"

namespace Quenda::Figures {

// A range of local calendar days, both ends included, and the stored instants it covers.
struct DayRange {
    Platform::DateTime first;  // 00:00 of the first day
    Platform::DateTime last;   // 00:00 of the last day

    // The first UTC second of the first day and the last UTC second of the last day, in the
    // current time zone (a day is whatever the zone makes of it, 23 or 25 hours included).
    std::int64_t FromUtc() const;
    std::int64_t ToUtc() const;
    bool Valid() const { return !(last < first); }

    // The local day of a stored instant.
    static Platform::DateTime DayOf(std::int64_t utcSeconds);
    // "5/3/2025" or "05/03/2025" (day, month, four-digit year, any one-character separator
    // among "/", "-", "."); none for anything else or a day that does not exist.
    static std::optional<Platform::DateTime> ParseDay(std::string_view text);
};

}  // namespace Quenda::Figures
