// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/xls/RecordBuffer.h"

#include <bit>
#include <cstring>
#include <string>

#include "platform/xls/XlsError.h"

namespace Quenda::Platform {

// Appends little-endian records to one byte vector and fills in lengths afterwards. Begin writes
// the id and an empty length and returns the record's offset; the caller appends data, then hands
// that offset to End, which patches the length. Offsets count from the start of the buffer, so
// Clear must not come between Begin and End.
std::size_t RecordBuffer::Begin(std::uint16_t id)
{
    const std::size_t position = data_.size();
    U16(id);
    U16(0);
    return position;
}

void RecordBuffer::End(std::size_t record)
{
    const std::size_t length = DataSize(record);
    if (length > kMaxRecordData) {
        throw XlsError("registro BIFF de " + std::to_string(length) + " bytes");
    }
    // The length goes low byte first over the two bytes after the id: 300 (0x012C) is stored as 2C
    // 01.
    data_[record + 2] = static_cast<std::uint8_t>(length & 0xFF);
    data_[record + 3] = static_cast<std::uint8_t>(length >> 8);
}

void RecordBuffer::U16(std::uint16_t v)
{
    const std::uint8_t b[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
    data_.insert(data_.end(), b, b + 2);
}

void RecordBuffer::U32(std::uint32_t v)
{
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                               static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    data_.insert(data_.end(), b, b + 4);
}

void RecordBuffer::F64(double v)
{
    const auto bits = std::bit_cast<std::uint64_t>(v);
    // Low half first, so the eight bytes come out in little-endian order as a whole.
    U32(static_cast<std::uint32_t>(bits));
    U32(static_cast<std::uint32_t>(bits >> 32));
}

void RecordBuffer::Bytes(const void* bytes, std::size_t count)
{
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    data_.insert(data_.end(), p, p + count);
}

void RecordBuffer::PatchU32(std::size_t position, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        data_[position + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

}  // namespace Quenda::Platform
