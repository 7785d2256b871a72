// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/xls/RichTextString.h"

#include <algorithm>

#include "platform/xls/Font.h"
#include "platform/xls/Utf16.h"
#include "platform/xls/XlsError.h"

namespace Quenda::Platform {

// Holds UTF-16 text with a sorted list of font runs, where a run lasts until the next one starts.
// The list begins as a single run at 0 with font -1, and ApplyFont rewrites it so that it still
// starts at 0 and neighbouring runs differ in font.
RichTextString::RichTextString(std::string_view utf8) : text_(Utf16::FromUtf8(utf8))
{
    runs_.push_back({0, -1});
}

int RichTextString::FontAt(int index) const
{
    int font = -1;
    for (const auto& run : runs_) {
        if (run.start > index) {
            break;
        }
        font = run.font;
    }
    return font;
}

void RichTextString::ApplyFont(int startIndex, int endIndex, const Font& font)
{
    if (startIndex < 0 || endIndex < startIndex || endIndex > length()) {
        throw XlsError("rango de texto con formato fuera del texto");
    }
    if (fontOwner_ != nullptr && fontOwner_ != &font.owner()) {
        throw XlsError("la fuente pertenece a otro libro");
    }
    fontOwner_ = &font.owner();
    if (startIndex == endIndex) {
        return;
    }
    // Read before the erase below, which may remove the very run that sets the font at endIndex.
    const int after = FontAt(endIndex);
    // Runs starting inside [start, end] are replaced by the new one and, when text follows,
    // by a run restoring the font that was in force at `end`.
    std::erase_if(runs_, [&](const SharedStringTable::Run& run) {
        return run.start >= startIndex && run.start <= endIndex;
    });
    std::vector<SharedStringTable::Run> added{{static_cast<std::uint16_t>(startIndex), font.index()}};
    if (endIndex < length()) {
        added.push_back({static_cast<std::uint16_t>(endIndex), after});
    }
    const auto at = std::find_if(runs_.begin(), runs_.end(),
                                 [&](const SharedStringTable::Run& run) { return run.start > startIndex; });
    runs_.insert(at, added.begin(), added.end());

    // Drops runs that repeat the font before them. In a text of 10 units, font 6 on 2 to 5 gives
    // {0,-1}, {2,6}, {5,-1}; font 6 again on 5 to 7 leaves {0,-1}, {2,6}, {7,-1}.
    std::vector<SharedStringTable::Run> merged;
    for (const auto& run : runs_) {
        if (merged.empty() || merged.back().font != run.font) {
            merged.push_back(run);
        }
    }
    runs_ = std::move(merged);
}

}  // namespace Quenda::Platform
