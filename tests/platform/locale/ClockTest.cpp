// SPDX-License-Identifier: GPL-3.0-or-later
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/locale/Clock.h"

namespace Quenda::Platform {
namespace {

// Checks a static clock that can be frozen, advanced by hand or tied to the system, and its parser
// for UTC instants. The clock's mode and the TZ variable belong to the whole process, so a test
// that changes them puts them back before it ends. Parsing is run under several time zones because
// its result must not depend on the machine's zone.
TEST(Clock, FixedClockStaysUntilAdvanced) {
    Clock::SetFixed(1709653329500);
    EXPECT_EQ(Clock::NowUtcMillis(), 1709653329500);
    EXPECT_EQ(Clock::NowUtcSeconds(), 1709653329);
    Clock::Advance(600);
    // 329500 + 600 = 330100 in the last digits, so the step crosses a second boundary and the
    // whole seconds go up by one.
    EXPECT_EQ(Clock::NowUtcMillis(), 1709653330100);
    EXPECT_EQ(Clock::NowUtcSeconds(), 1709653330);
    Clock::SetFixed(-1);
    EXPECT_EQ(Clock::NowUtcSeconds(), -1);  // whole seconds round toward the past
    // The fixed time would otherwise stay in force for later tests in the same process.
    Clock::UseSystem();
}

TEST(Clock, SystemClockFollowsTheSystem) {
    Clock::UseSystem();
    Clock::Advance(1000000);  // no effect on the system clock
    using namespace std::chrono;
    // Two readings of the system clock bracket the one under test. Cutting to milliseconds keeps
    // their order, so the checks hold even when all three fall in the same millisecond. Had
    // Advance worked, now would lie 1000 s past the later reading.
    const int64_t before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const int64_t now = Clock::NowUtcMillis();
    const int64_t after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

// An empty millis means that the text must be refused.
struct InstantCase {
    const char* text;
    std::optional<int64_t> millis;
};

// The instant is UTC whatever zone the machine is in.
TEST(Clock, ParsesUtcInstantsOnRealCalendarDatesInAnyZone) {
    // Text without a zone counts as UTC, and ".25" is a fraction, so it adds 250 ms. An offset
    // other than zero is refused, not converted. Days are checked against the real month, which
    // lets 29 February through in 2024 but not in 2025.
    const InstantCase cases[] = {
        {"2025-03-05T10:00:00Z", 1741168800000},
        {"2025-03-05T10:00:00+00:00", 1741168800000},
        {"2025-03-05T10:00", 1741168800000},
        {"2025-03-05T10:00Z", 1741168800000},
        {"2025-03-05T10:00:00.25Z", 1741168800250},
        {"2024-02-29T00:00:00Z", 1709164800000},
        {"1969-12-31T23:59:59Z", -1000},
        {"2025-02-31T10:00:00Z", std::nullopt},
        {"2025-02-29T10:00:00Z", std::nullopt},
        {"2025-04-31T10:00:00Z", std::nullopt},
        {"2025-13-05T10:00:00Z", std::nullopt},
        {"2025-03-00T10:00:00Z", std::nullopt},
        {"2025-03-05T24:00:00Z", std::nullopt},
        {"2025-03-05T10:60:00Z", std::nullopt},
        {"2025-03-05T-1:00:00Z", std::nullopt},
        {"2025-03-05T10:00:00+02:00", std::nullopt},
        {"2025-03-05T10:00:00.Z", std::nullopt},
        {"2025-03-05T10:00garbage", std::nullopt},
        {"+025-03-05T10:00:00Z", std::nullopt},
        {"2025-3-5T10:00:00Z", std::nullopt},
        {"mañana", std::nullopt},
        {"", std::nullopt},
    };
    const char* saved = std::getenv("TZ");
    // Copied into a string, because the pointer from getenv may stop being valid once setenv
    // changes the variable.
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    // Zones west and east of UTC, some with summer time: a parser going through local time would
    // be hours off in at least one of them.
    for (const char* zone : {"UTC", "America/Argentina/Buenos_Aires", "Pacific/Auckland", "Europe/Madrid"}) {
        setenv("TZ", zone, 1);
        tzset();
        for (const InstantCase& c : cases) EXPECT_EQ(Clock::ParseUtc(c.text), c.millis) << c.text << " in " << zone;
    }
    // An unset TZ is not the same as an empty one, so it is unset again instead of being set to
    // "". The tzset after it makes the C library take up the restored value.
    if (previous) setenv("TZ", previous->c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

}  // namespace
}  // namespace Quenda::Platform
