// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/locale/DateTime.h"

namespace Quenda::Platform {
namespace {

// Checks a calendar value made of plain fields, from year to millisecond, with no time zone
// attached. Conversion to and from epoch seconds reads the fields as if they were UTC, and the
// arithmetic returns new values that the tests compare with freshly built ones. The chosen dates
// sit where calendar code tends to slip: leap days, century years, year ends and moments before
// 1970.
TEST(DateTime, EpochSecondsRoundTripAcrossTheCalendar) {
    struct Case {
        DateTime value;
        int64_t seconds;
    };
    // Times before 1970 are negative: 21:00 on the last day of 1969 is 3 h early, or -10800. The
    // date in 2038 is 2147483648, one more than a signed 32-bit number holds, and 1 March 1900
    // follows a February without a 29th.
    const Case cases[] = {
        {DateTime(1970, 1, 1), 0},
        {DateTime(1969, 12, 31, 23, 59, 59), -1},
        {DateTime(1969, 12, 31, 21, 0, 0), -10800},
        {DateTime(2024, 3, 5, 15, 42, 9), 1709653329},
        {DateTime(2000, 2, 29), 951782400},
        {DateTime(1900, 3, 1), -2203891200},
        {DateTime(2038, 1, 19, 3, 14, 8), 2147483648},
        {DateTime(1, 1, 1), -62135596800},
    };
    for (const auto& c : cases) {
        // Both directions are checked for each case, so an error in one cannot be hidden by the
        // opposite error in the other.
        EXPECT_EQ(c.value.SecondsSinceEpochAsIfUtc(), c.seconds) << c.seconds;
        EXPECT_EQ(DateTime::FromSecondsSinceEpochAsIfUtc(c.seconds), c.value) << c.seconds;
    }
    // The fraction of a second is cut off, not rounded.
    EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 0, 999).SecondsSinceEpochAsIfUtc(), 0);
}

TEST(DateTime, DayOfWeekAndDate) {
    // Sunday is 0 and Saturday 6, so the Thursday of the epoch is 4.
    EXPECT_EQ(DateTime(1970, 1, 1).DayOfWeek(), 4);
    EXPECT_EQ(DateTime(2024, 3, 5, 23, 59).DayOfWeek(), 2);
    EXPECT_EQ(DateTime(2024, 3, 3).DayOfWeek(), 0);
    // Five days before the epoch: 4 - 5 = -1, which has to wrap to 6. A plain remainder in C++
    // would stay negative.
    EXPECT_EQ(DateTime(1969, 12, 27).DayOfWeek(), 6);
    EXPECT_EQ(DateTime(2024, 3, 5, 15, 42, 9, 500).Date(), DateTime(2024, 3, 5));
}

TEST(DateTime, CalendarArithmetic) {
    EXPECT_EQ(DateTime(2024, 2, 28, 10, 0).AddDays(1), DateTime(2024, 2, 29, 10, 0));
    EXPECT_EQ(DateTime(2024, 3, 1).AddDays(-1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2023, 12, 31).AddDays(1), DateTime(2024, 1, 1));
    // A day that the target month lacks is pulled back to its last day, here 31 to 29, and does
    // not run over into March.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2023, 1, 31).AddMonths(1), DateTime(2023, 2, 28));
    EXPECT_EQ(DateTime(2024, 3, 31, 8, 30).AddMonths(-1), DateTime(2024, 2, 29, 8, 30));
    // Thirteen months back from January 2024 crosses two year ends, one for the first month and
    // one for the thirteenth, and lands in December 2022.
    EXPECT_EQ(DateTime(2024, 1, 15).AddMonths(-13), DateTime(2022, 12, 15));
    EXPECT_EQ(DateTime(2024, 11, 30).AddMonths(14), DateTime(2026, 1, 30));
    // The same clamping applies to years: 29 February becomes the 28th in a common year and stays
    // the 29th four years later.
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29));
    // The carry runs from seconds through to the day, while the milliseconds are left alone.
    EXPECT_EQ(DateTime(2024, 3, 5, 23, 59, 59, 250).AddSeconds(1), DateTime(2024, 3, 6, 0, 0, 0, 250));
    // One day and one second back, so it ends on 30 December and not on the 31st.
    EXPECT_EQ(DateTime(1970, 1, 1).AddSeconds(-86401), DateTime(1969, 12, 30, 23, 59, 59));
}

TEST(DateTime, MonthLengthsAndLeapYears) {
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    // Years divisible by 100 are leap years only if 400 divides them too, so 2000 is one while
    // 1900 and 2100 are not.
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 12), 31);
    // A month outside the year gives 0 days, not an error.
    EXPECT_EQ(DateTime::DaysInMonth(2024, 13), 0);
}

TEST(DateTime, OrdersFieldByField) {
    // The earlier field decides first; milliseconds count only when all the fields before them are
    // equal.
    EXPECT_LT(DateTime(2024, 3, 5, 15, 42, 9, 1), DateTime(2024, 3, 5, 15, 42, 9, 2));
    EXPECT_LT(DateTime(2023, 12, 31, 23), DateTime(2024, 1, 1));
    // Time fields left out of the constructor are zero.
    EXPECT_EQ(DateTime(2024, 3, 5), DateTime(2024, 3, 5, 0, 0, 0, 0));
    EXPECT_NE(DateTime(2024, 3, 5), DateTime(2024, 3, 5, 0, 0, 0, 1));
}

}  // namespace
}  // namespace Quenda::Platform
