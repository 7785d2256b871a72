// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace Quenda::Testing {

// An XWD dump, as `xwd` writes it for a window or the whole display, read into its pixels, and
// how many different colours it holds (up to 64): a drawn screen has many, an empty one one or
// two. A file that is no dump of four bytes a pixel reads as an empty shot (width 0).
struct XwdShot {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::size_t colours = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row

    static XwdShot Read(const std::filesystem::path& file);
    std::uint32_t At(std::uint32_t x, std::uint32_t y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace Quenda::Testing
