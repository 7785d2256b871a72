// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace Quenda::Platform {

// Raw bytes as they cross the serial link.
using Bytes = std::vector<std::uint8_t>;

} // namespace Quenda::Platform
