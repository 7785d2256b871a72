// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <compare>
#include <cstdint>

namespace Quenda::Platform {

// A civil date and time with no zone attached (proleptic Gregorian calendar). Arithmetic is
// pure calendar arithmetic; the zone is applied only by TimeZone.
struct DateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    DateTime() = default;
    DateTime(int y, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0);

    auto operator<=>(const DateTime&) const = default;
    bool operator==(const DateTime&) const = default;

    // 00:00:00.000 of the same day.
    DateTime Date() const;
    // 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const;

    DateTime AddDays(int days) const;
    // Months and years keep the day, clamped to the target month's length (31 Jan + 1 month =
    // 29 Feb in a leap year).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;
    DateTime AddSeconds(int64_t seconds) const;

    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year);

    // Seconds from 1970-01-01 00:00:00 to this clock reading, counted as if it were UTC; the
    // milliseconds are dropped. Negative before 1970.
    int64_t SecondsSinceEpochAsIfUtc() const;
    static DateTime FromSecondsSinceEpochAsIfUtc(int64_t seconds);

    // Days from 1970-01-01 (negative before), and back.
    int64_t DaysSinceEpoch() const;
    static DateTime FromDaysSinceEpoch(int64_t days);
};

}  // namespace Quenda::Platform
