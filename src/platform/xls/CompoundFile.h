// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

namespace Quenda::Platform {

/// The compound-file container (version 3, 512-byte sectors) holding one stream beside the
/// root entry, written straight to its output: the header first, for a stream whose size is
/// known ahead, then the stream's bytes as they come, then the directory, FAT and DIFAT
/// sectors after them. The stream must be at least 4096 bytes so that it lives in ordinary
/// sectors and no mini stream is needed; past 109 FAT sectors the FAT is listed in DIFAT
/// sectors.
class CompoundFile {
public:
    static constexpr std::size_t kSectorSize = 512;
    static constexpr std::size_t kMiniStreamCutoff = 4096;

    /// Writes the header. Throws XlsError when the stream is shorter than kMiniStreamCutoff,
    /// too long for the format, or its name longer than 31 characters.
    CompoundFile(std::ostream& out, std::u16string_view streamName, std::size_t streamSize);
    CompoundFile(const CompoundFile&) = delete;
    CompoundFile& operator=(const CompoundFile&) = delete;

    /// The next bytes of the stream; throws XlsError past the size given.
    void Append(const std::uint8_t* bytes, std::size_t count);
    /// Pads the stream's last sector and writes the directory, FAT and DIFAT sectors. Throws
    /// XlsError unless the stream had exactly its size or when writing to the output failed.
    void Finish();

    /// The stream's bytes appended so far.
    std::size_t written() const { return written_; }

private:
    std::ostream* out_;
    std::u16string_view name_;
    std::size_t size_;
    std::size_t written_ = 0;
    std::size_t streamSectors_;
    std::size_t fatSectors_;
    std::size_t difatSectors_;
};

}  // namespace Quenda::Platform
