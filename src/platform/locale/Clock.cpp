#include "platform/locale/Clock.h"

#include <atomic>
#include <chrono>

namespace Quenda::Platform {

namespace {

std::atomic<bool> fixedClock{false};
std::atomic<int64_t> fixedMillis{0};

}  // namespace

int64_t Clock::NowUtcMillis() {
    if (fixedClock.load()) return fixedMillis.load();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::NowUtcSeconds() {
    const int64_t millis = NowUtcMillis();
    return millis / 1000 - (millis % 1000 < 0);
}

void Clock::SetFixed(int64_t utcMillis) {
    fixedMillis.store(utcMillis);
    fixedClock.store(true);
}

void Clock::Advance(int64_t millis) {
    if (fixedClock.load()) fixedMillis.fetch_add(millis);
}

void Clock::UseSystem() { fixedClock.store(false); }

}  // namespace Quenda::Platform
