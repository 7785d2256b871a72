// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Quenda::Platform {

/// Vertical alignment of a cell style; the values are the format's own codes.
enum class VerticalAlignment : std::uint8_t { Top = 0, Center = 1, Bottom = 2 };

}  // namespace Quenda::Platform
