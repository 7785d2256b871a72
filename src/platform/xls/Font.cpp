// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/xls/Font.h"

#include <string>

#include "platform/xls/XlsError.h"

namespace Quenda::Platform {

// Ties a font to its workbook and index for good, and keeps the old height when a new one falls
// outside 1 to 409.
Font::Font(const Workbook& owner, std::uint16_t index) : owner_(&owner), index_(index) {}

void Font::SetHeightInPoints(short points)
{
    if (points < 1 || points > 409) {
        throw XlsError("altura de fuente fuera de rango: " + std::to_string(points));
    }
    points_ = points;
}

}  // namespace Quenda::Platform
