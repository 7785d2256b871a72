// SPDX-License-Identifier: GPL-3.0-or-later
#include "XwdShot.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "WindowProcess.h"

namespace Quenda::Testing {

XwdShot XwdShot::Read(const std::filesystem::path& file) {
    const std::string bytes = ReadText(file);
    XwdShot shot;
    if (bytes.size() < 100) return shot;
    const auto field = [&bytes](std::size_t index) {
        const std::size_t at = index * 4;
        return (std::uint32_t{static_cast<std::uint8_t>(bytes[at])} << 24) |
               (std::uint32_t{static_cast<std::uint8_t>(bytes[at + 1])} << 16) |
               (std::uint32_t{static_cast<std::uint8_t>(bytes[at + 2])} << 8) |
               std::uint32_t{static_cast<std::uint8_t>(bytes[at + 3])};
    };
    const std::uint32_t headerSize = field(0);
    shot.width = field(4);
    shot.height = field(5);
    const std::uint32_t bytesPerLine = field(12);
    const std::uint32_t colourCount = field(19);
    const std::size_t pixels = headerSize + static_cast<std::size_t>(colourCount) * 12;
    std::vector<std::uint32_t> seen;
    for (std::uint32_t y = 0; y < shot.height && seen.size() < 64; y += 7) {
        for (std::uint32_t x = 0; x < shot.width && seen.size() < 64; x += 7) {
            const std::size_t at = pixels + static_cast<std::size_t>(y) * bytesPerLine + x * 4;
            if (at + 4 > bytes.size()) break;
            std::uint32_t value = 0;
            std::memcpy(&value, bytes.data() + at, 4);
            if (std::find(seen.begin(), seen.end(), value) == seen.end()) seen.push_back(value);
        }
    }
    shot.colours = seen.size();
    return shot;
}

}  // namespace Quenda::Testing
