// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "platform/xls/HorizontalAlignment.h"
#include "platform/xls/VerticalAlignment.h"

namespace Quenda::Platform {

class Font;
class Workbook;

/// A cell format (XF) of one workbook, made by Workbook::CreateCellStyle. Until changed it has
/// the "General" number format, general horizontal alignment, bottom vertical alignment and the workbook's default font.
class CellStyle {
public:
    CellStyle(const Workbook& owner, std::uint16_t index);
    CellStyle(const CellStyle&) = delete;
    CellStyle& operator=(const CellStyle&) = delete;

    void SetAlignment(HorizontalAlignment alignment) { horizontal_ = alignment; }
    void SetVerticalAlignment(VerticalAlignment alignment) { vertical_ = alignment; }
    /// Throws XlsError when the font belongs to another workbook.
    void SetFont(const Font& font);

    /// A number format the workbook made with CreateDataFormat; 0 is "General".
    void SetDataFormat(std::uint16_t format) { format_ = format; }

    HorizontalAlignment alignment() const { return horizontal_; }
    VerticalAlignment verticalAlignment() const { return vertical_; }
    std::uint16_t fontIndex() const { return font_; }
    std::uint16_t dataFormat() const { return format_; }
    /// The XF index that cells refer to.
    std::uint16_t index() const { return index_; }
    const Workbook& owner() const { return *owner_; }

private:
    const Workbook* owner_;
    std::uint16_t index_;
    HorizontalAlignment horizontal_ = HorizontalAlignment::General;
    VerticalAlignment vertical_ = VerticalAlignment::Bottom;
    std::uint16_t font_ = 0;
    std::uint16_t format_ = 0;
};

}  // namespace Quenda::Platform
