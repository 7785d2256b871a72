// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/Ascii.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Quenda::Ascii;

// Pins the conversion between UTF-8 text and the bytes of the link. Encoding counts characters, so
// a character of two to four bytes becomes one 0x3F, while decoding goes byte by byte.
TEST(Ascii, EncodesOneQuestionMarkPerNonAsciiCharacter)
{
    struct Caso {
        std::string texto;
        std::vector<std::uint8_t> bytes;
    };
    // The ñ literal is split in two because a hex escape takes in every hex digit after it, so
    // \xB1a would be read as one escape.
    const Caso casos[] = {
        {"1\n", {0x31, 0x0A}},
        {"ALTA\n", {'A', 'L', 'T', 'A', 0x0A}},
        {"Baja\xC3\xB1" "a", {'B', 'a', 'j', 'a', 0x3F, 'a'}},      // ñ: 2 bytes
        {"\xE2\x82\xAC", {0x3F}},                                      // €: 3 bytes
        {"\xF0\x9F\x98\x80!", {0x3F, '!'}},                            // emoji: 4 bytes
        {"\xC3", {0x3F}},                                              // cut sequence
        {"\x80\x80", {0x3F, 0x3F}},                                    // stray continuations
        {"\xC0\xAF", {0x3F, 0x3F}},                                    // overlong "/"
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(Ascii::Encode(caso.texto), caso.bytes) << caso.texto;
}

TEST(Ascii, DecodesHighBytesAsQuestionMarks)
{
    // 0x7F is the last byte kept and 0x80 the first one replaced.
    EXPECT_EQ(Ascii::Decode({'0', '.', '5', 0x80, 0xFF, 0x7F}), std::string("0.5??\x7F"));
    EXPECT_EQ(Ascii::Decode({}), "");
}

