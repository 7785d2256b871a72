// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/locale/DateTime.h"

namespace Quenda {

// Equality of date-times by calendar day, the time of day ignored, with a matching hash.
// Serves as both Hash and KeyEqual of an unordered container of days.
class DateTimeComparer {
public:
    bool Equals(const Platform::DateTime& a, const Platform::DateTime& b) const {
        return a.year == b.year && a.month == b.month && a.day == b.day;
    }
    std::int32_t GetHashCode(const Platform::DateTime& d) const {
        return static_cast<std::int32_t>(d.year ^ d.month ^ d.day);
    }

    bool operator()(const Platform::DateTime& a, const Platform::DateTime& b) const { return Equals(a, b); }
    std::size_t operator()(const Platform::DateTime& d) const {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(GetHashCode(d)));
    }
};

}  // namespace Quenda
