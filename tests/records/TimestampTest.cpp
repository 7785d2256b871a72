// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <unordered_set>

#include "platform/locale/TimeZone.h"
#include "records/DateTimeComparer.h"
#include "records/DateTimeExtend.h"
#include "records/Entrenamiento.h"
#include "support/ProcessStateTest.h"

namespace {

using Quenda::DateTimeComparer;
using Quenda::DateTimeExtend;
using Quenda::Platform::DateTime;
using Quenda::Platform::TimeZone;

// Checks how clock readings turn into Unix seconds and back, and how dates are compared by day.
// The two directions are not inverses: ToUnixTimestamp ignores the time zone, while
// UnixTimestampToDateTime and FechaToDateTime give local time in the zone current at the call. The
// tests therefore set the process-wide zone before each step that depends on it.
class TimestampTest : public Quenda::Testing::ProcessStateTest {};

TEST_F(TimestampTest, ToUnixTimestampCountsTheClockReadingAndCutsFractionsTowardZero) {
    struct Case {
        DateTime value;
        std::int64_t expected;
    };
    // The negative cases tell cutting from rounding down: -1.5 s must give -1, where rounding down
    // would give -2.
    const Case cases[] = {
        {DateTime(1970, 1, 1), 0},
        {DateTime(1970, 1, 2), 86400},
        {DateTime(1970, 1, 1, 0, 0, 0, 900), 0},
        {DateTime(1969, 12, 31, 23, 59, 59, 100), 0},  // -0.9 s
        {DateTime(1969, 12, 31, 23, 59, 59), -1},
        {DateTime(1969, 12, 31, 23, 59, 58, 500), -1},  // -1.5 s
        {DateTime(2019, 5, 4, 8, 0), 1556956800},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTimeExtend::ToUnixTimestamp(c.value), c.expected) << c.value.year << "-" << c.value.second;
    }
    // The zone never enters: the same clock reading gives the same number anywhere.
    TimeZone::SetCurrent("America/Argentina/Buenos_Aires");
    // If the zone were applied, midnight at UTC-3 would give 97200.
    EXPECT_EQ(DateTimeExtend::ToUnixTimestamp(DateTime(1970, 1, 2)), 86400);
}

TEST_F(TimestampTest, UnixTimestampToDateTimeGivesLocalTime) {
    TimeZone::SetCurrent("America/Argentina/Buenos_Aires");
    EXPECT_EQ(DateTimeExtend::UnixTimestampToDateTime(0), DateTime(1969, 12, 31, 21, 0, 0));
    Quenda::Models::Entrenamiento jump;
    jump.Fecha = 1556956800;
    EXPECT_EQ(jump.FechaToDateTime(), DateTime(2019, 5, 4, 5, 0, 0));
    TimeZone::SetCurrent("UTC");
    // Fecha has not changed since the check above; only the zone has, so the local time is worked
    // out at each call and not kept in the record.
    EXPECT_EQ(jump.FechaToDateTime(), DateTime(2019, 5, 4, 8, 0, 0));
}

TEST_F(TimestampTest, ComparerMatchesCalendarDaysOnly) {
    const DateTimeComparer comparer;
    EXPECT_TRUE(comparer.Equals(DateTime(2019, 5, 4, 8, 0), DateTime(2019, 5, 4, 23, 59)));
    EXPECT_FALSE(comparer.Equals(DateTime(2019, 5, 4), DateTime(2019, 5, 5)));
    EXPECT_FALSE(comparer.Equals(DateTime(2019, 5, 4), DateTime(2019, 6, 4)));
    EXPECT_FALSE(comparer.Equals(DateTime(2019, 5, 4), DateTime(2020, 5, 4)));
    // The hash is the year, month and day combined by exclusive or, here 2018. The hour must stay
    // out of it, because values that compare equal need equal hashes.
    EXPECT_EQ(comparer.GetHashCode(DateTime(2019, 5, 4, 8, 0)), 2019 ^ 5 ^ 4);
    EXPECT_EQ(comparer.GetHashCode(DateTime(2019, 5, 4, 8, 0)), comparer.GetHashCode(DateTime(2019, 5, 4, 23, 59)));

    // The comparer serves as both hash and equality, so the two readings of 4 May collapse into
    // one entry, and noon on the 5th finds the entry made at midnight.
    std::unordered_set<DateTime, DateTimeComparer, DateTimeComparer> days;
    days.insert(DateTime(2019, 5, 4, 8, 0));
    days.insert(DateTime(2019, 5, 4, 23, 59));
    days.insert(DateTime(2019, 5, 5, 0, 0));
    EXPECT_EQ(days.size(), 2u);
    EXPECT_EQ(days.count(DateTime(2019, 5, 5, 12, 0)), 1u);
}

}  // namespace
