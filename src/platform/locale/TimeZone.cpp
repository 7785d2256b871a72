// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/locale/TimeZone.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>

#include <unicode/basictz.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "platform/log/Log.h"

namespace Quenda::Platform {

namespace {

// Converts between UTC seconds and local civil times through one process-wide ICU zone. The zone
// is loaded from the environment the first time it is needed, unless SetCurrent or
// InitFromEnvironment has put one in place. Both setters build the new zone first and take the
// mutex just to swap it in, while readers hold the mutex for as long as they use the zone.
constexpr double kMillisPerSecond = 1000.0;

// The mutex guards the zone object as well as the pointer: a swap destroys the old zone, so a
// reference from Zone() is valid only while the lock is held.
struct ZoneState {
    std::mutex mutex;
    std::unique_ptr<icu::TimeZone> zone;
};

ZoneState& State() {
    static ZoneState state;
    return state;
}

// ICU answers an unknown id with its "unknown" zone rather than null, so the id of the created
// zone is what tells the two apart. Returns null for an unknown id.
std::unique_ptr<icu::TimeZone> CreateKnown(const std::string& id) {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
    icu::UnicodeString created;
    zone->getID(created);
    if (created == icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID)) return nullptr;
    return zone;
}

// An empty TZ counts as unset. ":Europe/Madrid" is looked up as "Europe/Madrid"; an id ICU does
// not know is logged and the host's zone is taken.
std::unique_ptr<icu::TimeZone> FromEnvironment() {
    if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0') {
        std::string id = tz[0] == ':' ? tz + 1 : tz;
        if (auto zone = CreateKnown(id)) return zone;
        Log::Warning("Zona horaria desconocida en TZ: " + id + "; se usa la del sistema");
    }
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::detectHostTimeZone());
}

// The zone in use, read from the environment on first use. Called with the mutex held.
icu::TimeZone& Zone(ZoneState& state) {
    if (!state.zone) state.zone = FromEnvironment();
    return *state.zone;
}

}  // namespace

void TimeZone::SetCurrent(const std::string& id) {
    auto zone = CreateKnown(id);
    if (!zone) {
        Log::Error("Zona horaria desconocida: " + id);
        return;
    }
    ZoneState& state = State();
    std::lock_guard lock(state.mutex);
    state.zone = std::move(zone);
}

bool TimeZone::Knows(const std::string& id) { return CreateKnown(id) != nullptr; }

void TimeZone::InitFromEnvironment() {
    // Replaces the zone even when SetCurrent has already chosen one.
    auto zone = FromEnvironment();
    ZoneState& state = State();
    std::lock_guard lock(state.mutex);
    state.zone = std::move(zone);
}

std::string TimeZone::CurrentId() {
    ZoneState& state = State();
    std::lock_guard lock(state.mutex);
    icu::UnicodeString id;
    Zone(state).getID(id);
    std::string text;
    id.toUTF8String(text);
    return text;
}

DateTime TimeZone::ToLocal(int64_t utcSeconds) {
    // Civil times are kept within years 1 to 9999; a stored value outside them (a corrupt
    // setting, say) must not overflow the offset arithmetic below.
    constexpr int64_t kFirstSecond = -62135596800;  // 0001-01-01 00:00:00
    constexpr int64_t kLastSecond = 253402300799;   // 9999-12-31 23:59:59
    utcSeconds = std::clamp(utcSeconds, kFirstSecond, kLastSecond);
    ZoneState& state = State();
    std::lock_guard lock(state.mutex);
    UErrorCode status = U_ZERO_ERROR;
    int32_t raw = 0;
    int32_t dst = 0;
    // `false` says the instant is UTC. The standard offset and the summer-time part come back
    // separately, in milliseconds: Madrid in July gives 3600000 and 3600000, so 7200 seconds are
    // added and 10:00 UTC becomes 12:00.
    Zone(state).getOffset(static_cast<UDate>(utcSeconds) * kMillisPerSecond, false, raw, dst, status);
    if (U_FAILURE(status)) {
        Log::Error(std::string("Zona horaria: no se pudo convertir a hora local: ") + u_errorName(status));
        // With both offsets at zero the caller gets the UTC time as the local one.
        raw = 0;
        dst = 0;
    }
    return DateTime::FromSecondsSinceEpochAsIfUtc(utcSeconds + (raw + dst) / 1000);
}

int64_t TimeZone::ToUtc(const DateTime& local) {
    ZoneState& state = State();
    std::lock_guard lock(state.mutex);
    const int64_t asIfUtc = local.SecondsSinceEpochAsIfUtc();
    UErrorCode status = U_ZERO_ERROR;
    int32_t raw = 0;
    int32_t dst = 0;
    icu::TimeZone& zone = Zone(state);
    if (auto* basic = dynamic_cast<icu::BasicTimeZone*>(&zone)) {
        // FORMER takes the offset in force before the change, for skipped and repeated times
        // alike. In Madrid, a skipped 02:30 in March uses +1 h and gives 01:30 UTC; a repeated
        // 02:30 in October uses +2 h and gives 00:30 UTC.
        basic->getOffsetFromLocal(static_cast<UDate>(asIfUtc) * kMillisPerSecond, UCAL_TZ_LOCAL_FORMER,
                                  UCAL_TZ_LOCAL_FORMER, raw, dst, status);
    } else {
        // This general call takes local time too (`true`), but has no option for skipped or
        // repeated times.
        zone.getOffset(static_cast<UDate>(asIfUtc) * kMillisPerSecond, true, raw, dst, status);
    }
    if (U_FAILURE(status)) {
        Log::Error(std::string("Zona horaria: no se pudo convertir a UTC: ") + u_errorName(status));
        raw = 0;
        dst = 0;
    }
    return asIfUtc - (raw + dst) / 1000;
}

}  // namespace Quenda::Platform
