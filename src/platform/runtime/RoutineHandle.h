// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Quenda::Platform {

// Names one routine started on a component; id 0 means "no routine".
struct RoutineHandle {
    std::uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace Quenda::Platform
