// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/DayRange.h"

#include <array>
#include <charconv>

#include "platform/locale/TimeZone.h"

namespace Quenda::Figures {

using Platform::DateTime;
using Platform::TimeZone;

// Converts between local calendar days and stored UTC seconds, and reads a day typed as text. Both
// ends of a range are computed from local midnights, so the time zone decides how long a day
// lasts.
std::int64_t DayRange::FromUtc() const { return TimeZone::ToUtc(first.Date()); }

// One second before the next day's midnight, which suits an inclusive "between"; adding 24 hours
// would miss on days when the clock changes.
std::int64_t DayRange::ToUtc() const { return TimeZone::ToUtc(last.Date().AddDays(1)) - 1; }

DateTime DayRange::DayOf(std::int64_t utcSeconds) { return TimeZone::ToLocal(utcSeconds).Date(); }

std::optional<DateTime> DayRange::ParseDay(std::string_view text) {
    std::array<int, 3> parts{};
    std::size_t part = 0;
    std::size_t begin = 0;
    // Runs one step past the text so that its end closes the last number as a separator would.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        if (!end && text[i] >= '0' && text[i] <= '9') continue;
        if (!end && text[i] != '/' && text[i] != '-' && text[i] != '.') return std::nullopt;
        // Refuses a fourth number, an empty one as in "5//2025", and one longer than four digits,
        // which also keeps from_chars within int.
        if (part >= parts.size() || i == begin || i - begin > 4) return std::nullopt;
        std::from_chars(text.data() + begin, text.data() + i, parts[part]);
        ++part;
        begin = i + 1;
    }
    if (part != parts.size()) return std::nullopt;
    const int day = parts[0];
    const int month = parts[1];
    const int year = parts[2];
    // The month is checked before DaysInMonth is asked about it; "31/4/2025" fails on the last
    // test.
    if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DateTime::DaysInMonth(year, month)) {
        return std::nullopt;
    }
    return DateTime(year, month, day);
}

}  // namespace Quenda::Figures
