// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xls/RecordBuffer.h"

namespace Quenda::Platform {

/// The workbook's shared string table (SST): every text cell refers to one entry by index.
/// Plain strings are stored once however many cells hold them; each rich text gets its own
/// entry because its gaps take the font of the one cell that holds it.
class SharedStringTable {
public:
    /// A formatting run: from character `start` (UTF-16 units) on, font `font`; a negative
    /// font stands for the holding cell's own font, which Resolve records.
    struct Run {
        std::uint16_t start;
        int font;
    };

    /// Stream position and in-record offset of a bucket's first string (EXTSST).
    struct Bucket {
        std::uint32_t streamPosition;
        std::uint16_t recordOffset;
    };

    /// The longest string a cell may hold, in UTF-16 units.
    static constexpr std::size_t kMaxChars = 32767;

    /// Index of the entry for `utf8`, added when new; throws XlsError past kMaxChars.
    std::uint32_t Add(std::string_view utf8);
    std::uint32_t AddRich(std::u16string text, std::vector<Run> runs);
    /// Gives the cell-font gaps of rich entry `index` the font `cellFont`.
    void Resolve(std::uint32_t index, std::uint16_t cellFont);

    std::size_t size() const { return entries_.size(); }
    const std::u16string& Text(std::uint32_t index) const { return entries_[index].text; }
    /// Whether entry `index` exists and is a plain string (one a cell may share with others).
    bool IsPlain(std::uint32_t index) const { return index < plain_.size() && plain_[index] != 0; }

    /// Writes SST (with CONTINUE records as needed) then EXTSST. `references` is the number of
    /// cells that refer to the table; `fontCount` bounds the fonts a run may name.
    void Write(RecordBuffer& out, std::uint32_t references, std::size_t fontCount) const;

private:
    struct Entry {
        std::u16string text;
        std::vector<Run> runs;
        bool rich = false;
        std::uint16_t cellFont = 0;
        std::size_t hash = 0;
    };

    void Grow();

    std::deque<Entry> entries_;
    // Open-addressing index of the plain entries: entry index + 1, 0 for an empty slot. A flat
    // table of integers keeps the lookup done for every text cell within a few cache lines.
    std::vector<std::uint32_t> slots_ = std::vector<std::uint32_t>(1024, 0);
    std::size_t plainCount_ = 0;
    // 1 for each plain entry, 0 for each rich one: checked for every shared cell, so kept apart
    // from the entries.
    std::vector<std::uint8_t> plain_;
    std::u16string scratch_;
};

}  // namespace Quenda::Platform
