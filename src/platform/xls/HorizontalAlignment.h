// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Quenda::Platform {

/// Horizontal alignment of a cell style; the values are the format's own codes.
enum class HorizontalAlignment : std::uint8_t { General = 0, Left = 1, Center = 2, Right = 3 };

}  // namespace Quenda::Platform
