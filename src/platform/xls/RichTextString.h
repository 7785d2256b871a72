// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/xls/SharedStringTable.h"

namespace Quenda::Platform {

class Font;
class Workbook;

/// Text in which fonts apply to ranges of characters. Character indices count UTF-16 code
/// units, as the workbook stores text: a character outside the Basic Multilingual Plane (an
/// emoji) counts two. Characters no font was applied to keep the font of the cell's style.
class RichTextString {
public:
    explicit RichTextString(std::string_view utf8);

    /// Applies `font` to characters startIndex (inclusive) to endIndex (exclusive); a later
    /// call wins where ranges overlap. Throws XlsError unless 0 <= start <= end <= length, or
    /// when the font's workbook differs from that of fonts applied before.
    void ApplyFont(int startIndex, int endIndex, const Font& font);

    /// Length in UTF-16 code units.
    int length() const { return static_cast<int>(text_.size()); }
    const std::u16string& text() const { return text_; }
    /// Runs covering the text from index 0, in order; font -1 is the cell's own font.
    const std::vector<SharedStringTable::Run>& runs() const { return runs_; }
    /// The workbook whose fonts were applied, or null when none was.
    const Workbook* fontOwner() const { return fontOwner_; }

private:
    int FontAt(int index) const;

    std::u16string text_;
    std::vector<SharedStringTable::Run> runs_;
    const Workbook* fontOwner_ = nullptr;
};

}  // namespace Quenda::Platform
