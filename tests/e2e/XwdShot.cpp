// SPDX-License-Identifier: GPL-3.0-or-later
#include "XwdShot.h"

#include <algorithm>
#include <string>

#include "WindowProcess.h"

namespace Quenda::Testing {

namespace {

// The shift that brings a colour mask's lowest bit to bit 0.
int MaskShift(std::uint32_t mask) {
    // Bits are dropped from the low end until a set one arrives: 0x00FF0000 takes 16 rounds. A
    // zero mask has no set bit, so it is tested first and gives 0 instead of looping for ever.
    int shift = 0;
    while (mask != 0 && (mask & 1u) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

}  // namespace

XwdShot XwdShot::Read(const std::filesystem::path& file) {
    const std::string bytes = ReadText(file);
    XwdShot shot;
    // 100 bytes hold 25 four-byte fields, so the highest index read below, 19, stays inside the
    // file.
    if (bytes.size() < 100) return shot;
    const auto field = [&bytes](std::size_t index) {
        const std::size_t at = index * 4;
        std::uint32_t value = 0;
        // Header words come most significant byte first, whatever order the pixels use. The cast
        // keeps a byte of 0x80 or more from spreading its sign over the higher bits.
        for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
        return value;
    };
    const std::uint32_t headerSize = field(0);
    const std::uint32_t width = field(4);
    const std::uint32_t height = field(5);
    const bool lsbFirst = field(7) == 0;
    const std::uint32_t bytesPerLine = field(12);
    const std::uint32_t red = field(14);
    const std::uint32_t green = field(15);
    const std::uint32_t blue = field(16);
    const std::uint32_t colourCount = field(19);
    const std::size_t start = headerSize + static_cast<std::size_t>(colourCount) * 12;
    // Four bytes a pixel, whether xwd calls the depth 24 or 32 bits a pixel (it does either,
    // with the server's visual); the masks say where each colour sits.
    if (width == 0 || height == 0 || width > 10000 || height > 10000 || bytesPerLine / width != 4 ||
        start + static_cast<std::size_t>(bytesPerLine) * height > bytes.size())
        return shot;

    shot.width = width;
    shot.height = height;
    shot.pixels.resize(static_cast<std::size_t>(width) * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // Rows are stepped by bytesPerLine because a line may end in padding: the check above
            // accepts 400 to 499 bytes for a width of 100.
            const std::size_t at = start + static_cast<std::size_t>(y) * bytesPerLine + x * 4;
            std::uint32_t value = 0;
            for (std::size_t i = 0; i < 4; ++i) {
                const std::uint32_t byte = static_cast<std::uint8_t>(bytes[at + i]);
                // Bytes 11 22 33 44 become 0x44332211 when the lowest comes first, and 0x11223344
                // otherwise.
                value |= lsbFirst ? byte << (8 * i) : byte << (8 * (3 - i));
            }
            const auto part = [value](std::uint32_t mask) { return ((value & mask) >> MaskShift(mask)) & 0xFF; };
            shot.pixels[static_cast<std::size_t>(y) * width + x] = (part(red) << 16) | (part(green) << 8) | part(blue);
        }
    }
    std::vector<std::uint32_t> seen;
    // Stopping at 64 keeps this linear search short on a picture with many colours.
    for (std::size_t i = 0; i < shot.pixels.size() && seen.size() < 64; ++i) {
        if (std::find(seen.begin(), seen.end(), shot.pixels[i]) == seen.end()) seen.push_back(shot.pixels[i]);
    }
    shot.colours = seen.size();
    return shot;
}

}  // namespace Quenda::Testing
