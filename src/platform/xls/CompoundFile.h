#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

namespace Quenda::Platform {

/// The compound-file container (version 3, 512-byte sectors) holding one stream beside the
/// root entry. The stream must be at least 4096 bytes so that it lives in ordinary sectors
/// and no mini stream is needed; past 109 FAT sectors the FAT is listed in DIFAT sectors.
class CompoundFile {
public:
    static constexpr std::size_t kSectorSize = 512;
    static constexpr std::size_t kMiniStreamCutoff = 4096;

    /// Throws XlsError when the stream is shorter than kMiniStreamCutoff, too long for the
    /// format, or when writing to `out` fails.
    static void Write(std::ostream& out, std::u16string_view streamName, const std::vector<std::uint8_t>& stream);
};

}  // namespace Quenda::Platform
