// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "platform/locale/DateTime.h"

namespace Quenda::Platform {

// The process's current time zone (ICU zone rules, summer time included).
class TimeZone {
public:
    // An Olson id ("Europe/Madrid", "America/Argentina/Buenos_Aires", "UTC"); an unknown id
    // is logged as an error and leaves the zone unchanged.
    static void SetCurrent(const std::string& id);
    // Whether ICU knows the id, so that a caller can refuse it before anything runs.
    static bool Knows(const std::string& id);
    // TZ when set (a leading ':' is ignored), else the system's zone.
    static void InitFromEnvironment();
    static std::string CurrentId();

    // UTC seconds since the epoch → the local civil time.
    static DateTime ToLocal(int64_t utcSeconds);
    // Local civil time → UTC seconds. A time skipped by a summer-time change is read with the
    // offset in force before the change; a repeated time gives its first occurrence.
    static int64_t ToUtc(const DateTime& local);
};

}  // namespace Quenda::Platform
