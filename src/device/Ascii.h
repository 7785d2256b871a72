// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quenda {

// The device speaks ASCII, one byte per character.
class Ascii {
public:
    // UTF-8 text to bytes: every character outside ASCII becomes one "?" (0x3F), however many
    // bytes its UTF-8 form takes; a byte that starts no valid character is one "?" too.
    static std::vector<std::uint8_t> Encode(std::string_view texto);

    // Bytes to text: bytes 0x80 to 0xFF read as "?".
    static std::string Decode(const std::vector<std::uint8_t>& bytes);
};

} // namespace Quenda
