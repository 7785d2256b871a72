// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>
#include <limits>

#include <gtest/gtest.h>

#include "platform/locale/TimeZone.h"
#include "platform/log/LogCapture.h"

namespace Quenda::Platform {
namespace {

TEST(TimeZone, EpochInAZoneThreeHoursBehindUtc) {
    for (const char* zone : {"America/Argentina/Buenos_Aires", "Etc/GMT+3"}) {
        TimeZone::SetCurrent(zone);
        EXPECT_EQ(TimeZone::CurrentId(), zone);
        EXPECT_EQ(TimeZone::ToLocal(0), DateTime(1969, 12, 31, 21, 0, 0)) << zone;
        EXPECT_EQ(TimeZone::ToUtc(DateTime(1969, 12, 31, 21, 0, 0)), 0) << zone;
    }
}

TEST(TimeZone, SummerTimeInMadrid) {
    TimeZone::SetCurrent("Europe/Madrid");
    // 2024-03-31: clocks go from 02:00 CET to 03:00 CEST, at 01:00 UTC.
    const int64_t change = DateTime(2024, 3, 31, 1, 0, 0).SecondsSinceEpochAsIfUtc();
    EXPECT_EQ(TimeZone::ToLocal(change - 1), DateTime(2024, 3, 31, 1, 59, 59));
    EXPECT_EQ(TimeZone::ToLocal(change), DateTime(2024, 3, 31, 3, 0, 0));
    EXPECT_EQ(TimeZone::ToUtc(DateTime(2024, 3, 31, 3, 0, 0)), change);
    EXPECT_EQ(TimeZone::ToUtc(DateTime(2024, 3, 31, 1, 59, 59)), change - 1);
    // 02:30 does not exist that day; it is read with the winter offset.
    EXPECT_EQ(TimeZone::ToUtc(DateTime(2024, 3, 31, 2, 30, 0)), change + 1800);
    // 2024-10-27: 03:00 CEST back to 02:00 CET at 01:00 UTC; 02:30 happens twice.
    const int64_t back = DateTime(2024, 10, 27, 1, 0, 0).SecondsSinceEpochAsIfUtc();
    EXPECT_EQ(TimeZone::ToLocal(back - 1800), DateTime(2024, 10, 27, 2, 30, 0));
    EXPECT_EQ(TimeZone::ToLocal(back + 1800), DateTime(2024, 10, 27, 2, 30, 0));
    EXPECT_EQ(TimeZone::ToUtc(DateTime(2024, 10, 27, 2, 30, 0)), back - 1800);
    // Summer and winter readings of the system's example moment.
    EXPECT_EQ(TimeZone::ToLocal(DateTime(2024, 3, 5, 14, 42, 9).SecondsSinceEpochAsIfUtc()),
              DateTime(2024, 3, 5, 15, 42, 9));
    EXPECT_EQ(TimeZone::ToLocal(DateTime(2024, 7, 5, 13, 42, 9).SecondsSinceEpochAsIfUtc()),
              DateTime(2024, 7, 5, 15, 42, 9));
}

// A stored timestamp far outside the calendar (a corrupt "Dias" value) reads as the nearest
// representable second instead of overflowing the offset arithmetic.
TEST(TimeZone, TimestampsOutsideTheCalendarAreHeldToIt) {
    TimeZone::SetCurrent("Europe/Madrid");
    const int64_t last = DateTime(9999, 12, 31, 23, 59, 59).SecondsSinceEpochAsIfUtc();
    const int64_t first = DateTime(1, 1, 1, 0, 0, 0).SecondsSinceEpochAsIfUtc();
    EXPECT_EQ(TimeZone::ToLocal(std::numeric_limits<int64_t>::max()), TimeZone::ToLocal(last));
    EXPECT_EQ(TimeZone::ToLocal(std::numeric_limits<int64_t>::min()), TimeZone::ToLocal(first));
}

TEST(TimeZone, UnknownZoneIsRefusedAndLogged) {
    TimeZone::SetCurrent("UTC");
    LogCapture capture;
    TimeZone::SetCurrent("Mars/Olympus_Mons");
    EXPECT_EQ(TimeZone::CurrentId(), "UTC");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Mars/Olympus_Mons"));
}

TEST(TimeZone, ReadsTzFromTheEnvironment) {
    const char* saved = std::getenv("TZ");
    const std::string previous = saved ? saved : "";
    setenv("TZ", ":Europe/Madrid", 1);
    TimeZone::InitFromEnvironment();
    EXPECT_EQ(TimeZone::CurrentId(), "Europe/Madrid");
    setenv("TZ", "America/Argentina/Buenos_Aires", 1);
    TimeZone::InitFromEnvironment();
    EXPECT_EQ(TimeZone::CurrentId(), "America/Argentina/Buenos_Aires");
    if (saved) {
        setenv("TZ", previous.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
}

}  // namespace
}  // namespace Quenda::Platform
