// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/locale/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

#include "platform/locale/DateTime.h"

namespace Quenda::Platform {

namespace {

// Supplies the current UTC instant and reads UTC text into the same unit, milliseconds since
// 1970-01-01. Two process-wide atomics decide where the time comes from: while fixedClock is set,
// NowUtcMillis answers from fixedMillis, otherwise from the system clock. NowUtcSeconds goes
// through NowUtcMillis and so follows the same switch. ParseUtc uses neither; it eats its text
// from the front with Digits and Take, then checks the ranges and builds the instant on DateTime's
// day count.
std::atomic<bool> fixedClock{false};
std::atomic<int64_t> fixedMillis{0};

// The next `digits` characters of text as a number; they are taken off text.
std::optional<int> Digits(std::string_view& text, std::size_t digits) {
    // The text is shortened only after the whole run has passed, so a failed call leaves it as it
    // was.
    if (text.size() < digits) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    text.remove_prefix(digits);
    return value;
}

bool Take(std::string_view& text, std::string_view expected) {
    if (text.substr(0, expected.size()) != expected) return false;
    text.remove_prefix(expected.size());
    return true;
}

}  // namespace

std::optional<int64_t> Clock::ParseUtc(std::string_view text) {
    const std::optional<int> year = Digits(text, 4);
    if (!year || !Take(text, "-")) return std::nullopt;
    const std::optional<int> month = Digits(text, 2);
    if (!month || !Take(text, "-")) return std::nullopt;
    const std::optional<int> day = Digits(text, 2);
    if (!day || !Take(text, "T")) return std::nullopt;
    const std::optional<int> hour = Digits(text, 2);
    if (!hour || !Take(text, ":")) return std::nullopt;
    const std::optional<int> minute = Digits(text, 2);
    if (!minute) return std::nullopt;
    double second = 0.0;
    if (Take(text, ":")) {
        const std::optional<int> whole = Digits(text, 2);
        if (!whole) return std::nullopt;
        second = *whole;
        if (Take(text, ".")) {
            double scale = 0.1;
            std::size_t used = 0;
            for (; used < text.size() && text[used] >= '0' && text[used] <= '9'; ++used, scale /= 10.0)
                second += (text[used] - '0') * scale;
            if (used == 0) return std::nullopt;
            text.remove_prefix(used);
        }
    }
    if (!text.empty() && text != "Z" && text != "+00:00") return std::nullopt;
    // A leap second (60) is taken as the next instant.
    if (*month < 1 || *month > 12 || *day < 1 || *day > DateTime::DaysInMonth(*year, *month) || *hour > 23 ||
        *minute > 59 || second >= 61.0)
        return std::nullopt;
    const int64_t days = DateTime(*year, *month, *day).DaysSinceEpoch();
    // 2025-03-05T10:30:00Z is day 20152, so ((20152 * 24 + 10) * 60 + 30) * 60000 = 1741170600000.
    // Rounding matters because a fraction summed in binary can land just below a whole
    // millisecond.
    return ((days * 24 + *hour) * 60 + *minute) * 60000 + static_cast<int64_t>(std::round(second * 1000.0));
}

int64_t Clock::NowUtcMillis() {
    if (fixedClock.load()) return fixedMillis.load();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::NowUtcSeconds() {
    const int64_t millis = NowUtcMillis();
    // Division truncates toward zero, so a negative remainder takes one more off: -1500 gives -1 -
    // 1 = -2, while -1000 stays -1.
    return millis / 1000 - (millis % 1000 < 0);
}

void Clock::SetFixed(int64_t utcMillis) {
    // The value goes in before the flag, so switching over from the system clock never exposes an
    // earlier fixed value.
    fixedMillis.store(utcMillis);
    fixedClock.store(true);
}

void Clock::Advance(int64_t millis) {
    if (fixedClock.load()) fixedMillis.fetch_add(millis);
}

void Clock::UseSystem() { fixedClock.store(false); }

}  // namespace Quenda::Platform
