// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/locale/DateTime.h"

#include <algorithm>

namespace Quenda::Platform {

namespace {

// Does calendar arithmetic by turning a civil date into a day number and back. DaysFromCivil and
// FromDaysSinceEpoch are inverses of each other, and AddDays, AddSeconds and DayOfWeek all work on
// the day number between them. AddMonths and AddYears count in months instead, because months
// differ in length. FloorDiv is used throughout so that dates before 1970 follow the same formulas
// as later ones.
constexpr int64_t kSecondsPerDay = 86400;

// Rounds toward minus infinity where plain division truncates: FloorDiv(-1, 12) is -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day at the very end; January and February
    // belong to the year before.
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    // Day of that March-based year: 1 March gives 2 / 5 + 0 = 0, and 29 February gives 1685 / 5 +
    // 28 = 365.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

}  // namespace

DateTime::DateTime(int y, int m, int d, int h, int mi, int s, int ms)
    : year(y), month(m), day(d), hour(h), minute(mi), second(s), millisecond(ms) {}

DateTime DateTime::Date() const { return DateTime(year, month, day); }

int DateTime::DayOfWeek() const {
    // 1970-01-01 was a Thursday (4).
    return static_cast<int>(((DaysSinceEpoch() % 7) + 7 + 4) % 7);
}

DateTime DateTime::AddDays(int days) const {
    DateTime result = FromDaysSinceEpoch(DaysSinceEpoch() + days);
    result.hour = hour;
    result.minute = minute;
    result.second = second;
    result.millisecond = millisecond;
    return result;
}

DateTime DateTime::AddMonths(int months) const {
    // Months since year 0, with January as 0. January 2025 minus one month is 24299, which splits
    // into year 2024 and remainder 11, December.
    const int64_t total = static_cast<int64_t>(year) * 12 + (month - 1) + months;
    DateTime result = *this;
    result.year = static_cast<int>(FloorDiv(total, 12));
    result.month = static_cast<int>(total - FloorDiv(total, 12) * 12) + 1;
    result.day = std::min(day, DaysInMonth(result.year, result.month));
    return result;
}

DateTime DateTime::AddYears(int years) const { return AddMonths(years * 12); }

DateTime DateTime::AddSeconds(int64_t seconds) const {
    DateTime result = FromSecondsSinceEpochAsIfUtc(SecondsSinceEpochAsIfUtc() + seconds);
    // The count of seconds carries no milliseconds, so they are put back from this value.
    result.millisecond = millisecond;
    return result;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int64_t DateTime::DaysSinceEpoch() const { return DaysFromCivil(year, month, day); }

DateTime DateTime::FromDaysSinceEpoch(int64_t days) {
    // H. Hinnant's civil_from_days.
    days += 719468;
    const int64_t era = FloorDiv(days, 146097);
    const int64_t doe = days - era * 146097;
    // The corrections take out the leap days, so that dividing by 365 does not run into the next
    // year too early.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int64_t y = yoe + era * 400 + (m <= 2);
    return DateTime(static_cast<int>(y), m, d);
}

int64_t DateTime::SecondsSinceEpochAsIfUtc() const {
    return DaysSinceEpoch() * kSecondsPerDay + static_cast<int64_t>(hour) * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSecondsSinceEpochAsIfUtc(int64_t seconds) {
    const int64_t days = FloorDiv(seconds, kSecondsPerDay);
    // Between 0 and 86399 even for negative input: -1 is day -1 with 86399 left, 1969-12-31
    // 23:59:59.
    const int64_t rest = seconds - days * kSecondsPerDay;
    DateTime result = FromDaysSinceEpoch(days);
    result.hour = static_cast<int>(rest / 3600);
    result.minute = static_cast<int>(rest % 3600 / 60);
    result.second = static_cast<int>(rest % 60);
    return result;
}

}  // namespace Quenda::Platform
