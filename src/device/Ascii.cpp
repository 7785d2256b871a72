// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/Ascii.h"

namespace Quenda {

namespace {

constexpr std::uint8_t Sustituto = 0x3F;

bool EsContinuacion(std::uint8_t b)
{
    // Continuation bytes have the bit form 10xxxxxx.
    return (b & 0xC0) == 0x80;
}

// Length of the well-formed UTF-8 sequence starting at `i`, or 0 when there is none.
std::size_t LongitudSecuencia(std::string_view texto, std::size_t i)
{
    const auto b0 = static_cast<std::uint8_t>(texto[i]);
    std::size_t largo = 0;
    // Lead bytes 0xC0 and 0xC1 are left out because they could only begin overlong forms.
    if (b0 >= 0xC2 && b0 <= 0xDF)
        largo = 2;
    else if (b0 >= 0xE0 && b0 <= 0xEF)
        largo = 3;
    else if (b0 >= 0xF0 && b0 <= 0xF4)
        largo = 4;
    else
        return 0;
    // A sequence cut off by the end of the text is malformed; this check also keeps the reads
    // below in bounds.
    if (i + largo > texto.size())
        return 0;
    for (std::size_t k = 1; k < largo; ++k) {
        if (!EsContinuacion(static_cast<std::uint8_t>(texto[i + k])))
            return 0;
    }
    const auto b1 = static_cast<std::uint8_t>(texto[i + 1]);
    // Overlong forms, UTF-16 surrogates and code points above U+10FFFF are not characters.
    if ((b0 == 0xE0 && b1 < 0xA0) || (b0 == 0xED && b1 > 0x9F) || (b0 == 0xF0 && b1 < 0x90)
        || (b0 == 0xF4 && b1 > 0x8F))
        return 0;
    return largo;
}

} // namespace

std::vector<std::uint8_t> Ascii::Encode(std::string_view texto)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(texto.size());
    std::size_t i = 0;
    while (i < texto.size()) {
        const auto b = static_cast<std::uint8_t>(texto[i]);
        if (b < 0x80) {
            bytes.push_back(b);
            ++i;
            continue;
        }
        const std::size_t largo = LongitudSecuencia(texto, i);
        bytes.push_back(Sustituto);
        // A malformed start advances by one byte, so what follows is still examined. The bytes C3
        // B1 give one "?" and advance by 2, while C3 followed by "a" gives "?" and then "a".
        i += largo == 0 ? 1 : largo;
    }
    return bytes;
}

std::string Ascii::Decode(const std::vector<std::uint8_t>& bytes)
{
    std::string texto;
    texto.reserve(bytes.size());
    for (const std::uint8_t b : bytes)
        texto.push_back(b < 0x80 ? static_cast<char>(b) : static_cast<char>(Sustituto));
    return texto;
}

} // namespace Quenda
