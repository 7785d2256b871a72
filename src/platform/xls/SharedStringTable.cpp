// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/xls/SharedStringTable.h"

#include <algorithm>
#include <functional>

#include "platform/xls/Utf16.h"
#include "platform/xls/XlsError.h"

namespace Quenda::Platform {

namespace {

// Collects the workbook's strings and writes them as SST, CONTINUE and EXTSST records. Add finds
// or appends plain strings through a hash index, while AddRich appends without a lookup; both hand
// out the position in entries_, which is also the order Write follows, so indexes stay valid.
// Resolve has to supply a rich entry's cell font before Write, which turns negative run fonts into
// that font. SstWriter tracks the open record and its remaining room, so Write can decide where a
// string may be split.
constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint16_t kExtSst = 0x00FF;

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

void CheckLength(std::size_t length)
{
    if (length > SharedStringTable::kMaxChars) {
        throw XlsError("texto de " + std::to_string(length) + " caracteres UTF-16; el máximo es 32767");
    }
}

// Writes the SST body across as many records as it needs. A string's header (length, flags,
// run count) never straddles two records; its characters may, and then the continuing record
// starts with the flags byte again; formatting runs split only between whole runs.
class SstWriter {
public:
    explicit SstWriter(RecordBuffer& out) : out_(out), record_(out.Begin(kSst)) {}

    std::size_t Room() const { return RecordBuffer::kMaxRecordData - out_.DataSize(record_); }
    // End patches the length of the full record first; the new record then becomes the one that
    // Room and OffsetInRecord measure.
    void Continue()
    {
        out_.End(record_);
        record_ = out_.Begin(kContinue);
    }
    void Finish() { out_.End(record_); }
    // Counts from the record's id, so the four header bytes are included: the first string of the
    // table, after the two counts, is at 4 + 8 = 12.
    std::uint16_t OffsetInRecord() const { return static_cast<std::uint16_t>(out_.size() - record_); }

private:
    RecordBuffer& out_;
    std::size_t record_;
};

}  // namespace

// Converts into scratch_, whose memory is reused between calls, and probes slots_ from the hash
// onwards until it meets an equal text or an empty slot. The full hash is compared first, which
// spares most text comparisons.
std::uint32_t SharedStringTable::Add(std::string_view utf8)
{
    scratch_.clear();
    Utf16::Append(utf8, scratch_);
    CheckLength(scratch_.size());
    const std::size_t hash = std::hash<std::u16string_view>{}(scratch_);
    // The slot count is a power of two, 1024 doubled as needed, so the mask does the work of a
    // modulo.
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash & mask;
    while (slots_[slot] != 0) {
        const Entry& entry = entries_[slots_[slot] - 1];
        if (entry.hash == hash && entry.text == scratch_) {
            return slots_[slot] - 1;
        }
        slot = (slot + 1) & mask;
    }
    const auto index = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back(Entry{scratch_, {}, false, 0, hash});
    plain_.push_back(1);
    slots_[slot] = index + 1;
    // Keeps at least half the slots empty, which also guarantees that probing ends. With 1024
    // slots, the 513th plain string makes 1026 > 1024 and doubles the table.
    if (++plainCount_ * 2 > slots_.size()) {
        Grow();
    }
    return index;
}

// Places the occupied slots again under the wider mask, using the hashes kept in the entries. The
// texts are known to be distinct, so finding an empty slot is enough and no strings are compared.
void SharedStringTable::Grow()
{
    std::vector<std::uint32_t> slots(slots_.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    for (const std::uint32_t occupied : slots_) {
        if (occupied != 0) {
            std::size_t slot = entries_[occupied - 1].hash & mask;
            while (slots[slot] != 0) {
                slot = (slot + 1) & mask;
            }
            slots[slot] = occupied;
        }
    }
    slots_ = std::move(slots);
}

// Rich entries stay out of slots_, so Add can never return one for an equal plain text. The 0
// pushed to plain_ keeps that vector in step with entries_.
std::uint32_t SharedStringTable::AddRich(std::u16string text, std::vector<Run> runs)
{
    CheckLength(text.size());
    const auto index = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back(Entry{std::move(text), std::move(runs), true, 0, 0});
    plain_.push_back(0);
    return index;
}

void SharedStringTable::Resolve(std::uint32_t index, std::uint16_t cellFont)
{
    entries_[index].cellFont = cellFont;
}

void SharedStringTable::Write(RecordBuffer& out, std::uint32_t references, std::size_t fontCount) const
{
    // Buckets of the EXTSST index: at most 128 of them, each at least eight strings.
    const std::size_t perBucket = std::max<std::size_t>(8, (entries_.size() + 127) / 128);
    std::vector<Bucket> buckets;
    buckets.reserve(entries_.size() / perBucket + 1);

    SstWriter sst(out);
    out.U32(references);
    out.U32(static_cast<std::uint32_t>(entries_.size()));

    std::vector<std::pair<std::uint16_t, std::uint16_t>> runs;
    std::size_t ordinal = 0;
    for (const Entry& entry : entries_) {
        const std::u16string& text = entry.text;
        // One unit of 0x100 or more makes the whole string two bytes per unit; otherwise the high
        // bytes, being zero, are left out.
        const bool compressed = std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x100; });
        const std::size_t unit = compressed ? 1 : 2;

        // Leading cell-font runs are dropped: text before the first run takes the cell's font.
        runs.clear();
        for (const Run& run : entry.runs) {
            const auto font = run.font < 0 ? entry.cellFont : static_cast<std::uint16_t>(run.font);
            // Font numbering in the format skips 4, so five fonts have indexes 0 to 3 and 5, and
            // the bound is one above the count.
            if (static_cast<std::size_t>(font) >= fontCount + 1 || font == 4) {
                throw XlsError("fuente inexistente en un texto con formato");
            }
            if (runs.empty() && run.start == 0 && run.font < 0) {
                continue;
            }
            // Resolving a gap to the cell's font can make it equal to the run before it.
            if (!runs.empty() && runs.back().second == font) {
                continue;
            }
            runs.emplace_back(run.start, font);
        }
        // A rich entry whose runs were all dropped is written as a plain string, without a run
        // count.
        const bool rich = entry.rich && !runs.empty();

        const std::size_t header = rich ? 5 : 3;
        std::size_t firstChar = 0;
        if (!text.empty()) {
            // The first character must fit behind the header; a surrogate pair needs four bytes
            // because it is not split.
            firstChar = (!compressed && text.size() > 1 && IsHighSurrogate(text[0])) ? 4 : unit;
        }
        if (sst.Room() < header + firstChar) {
            sst.Continue();
        }
        if (ordinal % perBucket == 0) {
            // Taken after any Continue, so that it points at the string's header in the record
            // that really holds it. The stream position is the buffer's size, which requires the
            // buffer to still hold the stream from its beginning.
            buckets.push_back(Bucket{static_cast<std::uint32_t>(out.size()), sst.OffsetInRecord()});
        }
        ++ordinal;

        const std::uint8_t flags = static_cast<std::uint8_t>((compressed ? 0x00 : 0x01) | (rich ? 0x08 : 0x00));
        out.U16(static_cast<std::uint16_t>(text.size()));
        out.U8(flags);
        if (rich) {
            out.U16(static_cast<std::uint16_t>(runs.size()));
        }

        std::size_t position = 0;
        while (position < text.size()) {
            std::size_t take = std::min(text.size() - position, sst.Room() / unit);
            // A surrogate pair stays in one record: readers decode each record's piece alone.
            if (!compressed && take > 0 && position + take < text.size() && IsHighSurrogate(text[position + take - 1])) {
                --take;
            }
            // No whole character fits, so the rest goes into a new record. Its flags byte repeats
            // only the character width, as the run count has already been written.
            if (take == 0) {
                sst.Continue();
                out.U8(compressed ? 0x00 : 0x01);
                continue;
            }
            if (compressed) {
                for (std::size_t i = 0; i < take; ++i) {
                    out.U8(static_cast<std::uint8_t>(text[position + i]));
                }
            } else {
                for (std::size_t i = 0; i < take; ++i) {
                    out.U16(static_cast<std::uint16_t>(text[position + i]));
                }
            }
            position += take;
        }

        if (rich) {
            for (const auto& [start, font] : runs) {
                // Unlike characters, runs carried into a new record are not preceded by a flags
                // byte.
                if (sst.Room() < 4) {
                    sst.Continue();
                }
                out.U16(start);
                out.U16(font);
            }
        }
    }
    sst.Finish();

    // With at most 128 buckets the data take no more than 2 + 8 * 128 = 1026 bytes, so this record
    // needs no continuation.
    const std::size_t extSst = out.Begin(kExtSst);
    out.U16(static_cast<std::uint16_t>(perBucket));
    for (const Bucket& bucket : buckets) {
        out.U32(bucket.streamPosition);
        out.U16(bucket.recordOffset);
        out.U16(0);
    }
    out.End(extSst);
}

}  // namespace Quenda::Platform
