// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace Quenda::Testing {

// An XWD dump's size and how many different pixels a sparse grid of it holds (up to 64): a
// drawn screen has many, an empty one one or two.
struct XwdShot {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::size_t colours = 0;

    static XwdShot Read(const std::filesystem::path& file);
};

}  // namespace Quenda::Testing
