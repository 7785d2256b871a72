// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quenda::Platform {

/// A stretch of the workbook stream being built: BIFF records appended in little-endian order
/// into one contiguous buffer, emptied into the file as it fills, so writing costs one
/// reused allocation and no per-record heap.
class RecordBuffer {
public:
    /// The most data bytes one BIFF8 record may carry; longer data goes on in CONTINUE records.
    static constexpr std::size_t kMaxRecordData = 8224;

    /// Starts a record and returns its position, to be passed to End once its data is written.
    std::size_t Begin(std::uint16_t id);
    /// Patches the record's length; throws XlsError when the data exceed kMaxRecordData.
    void End(std::size_t record);
    /// Data bytes written so far into the record started at `record`.
    std::size_t DataSize(std::size_t record) const { return data_.size() - record - 4; }

    void U8(std::uint8_t v) { data_.push_back(v); }
    void U16(std::uint16_t v);
    void U32(std::uint32_t v);
    void F64(double v);
    void Bytes(const void* bytes, std::size_t count);
    void Zeros(std::size_t count) { data_.resize(data_.size() + count, 0); }

    /// Extends the buffer by `count` bytes and returns where they start, for records of fixed
    /// size written with Store16/Store32 without a bounds-checked append per field.
    std::uint8_t* Grow(std::size_t count)
    {
        const std::size_t at = data_.size();
        data_.resize(at + count);
        return data_.data() + at;
    }
    static void Store16(std::uint8_t* at, std::uint16_t v)
    {
        at[0] = static_cast<std::uint8_t>(v);
        at[1] = static_cast<std::uint8_t>(v >> 8);
    }
    static void Store32(std::uint8_t* at, std::uint32_t v)
    {
        Store16(at, static_cast<std::uint16_t>(v));
        Store16(at + 2, static_cast<std::uint16_t>(v >> 16));
    }

    void PatchU32(std::size_t position, std::uint32_t v);
    std::size_t size() const { return data_.size(); }
    /// Empties the buffer, keeping its memory for the records that follow.
    void Clear() { data_.clear(); }
    const std::vector<std::uint8_t>& data() const { return data_; }

private:
    std::vector<std::uint8_t> data_;
};

}  // namespace Quenda::Platform
