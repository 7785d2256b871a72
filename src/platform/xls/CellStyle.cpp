// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/xls/CellStyle.h"

#include "platform/xls/Font.h"
#include "platform/xls/XlsError.h"

namespace Quenda::Platform {

// Ties a style to its workbook and its index there.
CellStyle::CellStyle(const Workbook& owner, std::uint16_t index) : owner_(&owner), index_(index) {}

void CellStyle::SetFont(const Font& font)
{
    // Owners are compared by address, because only the font's index is kept.
    if (&font.owner() != owner_) {
        throw XlsError("la fuente pertenece a otro libro");
    }
    font_ = font.index();
}

}  // namespace Quenda::Platform
