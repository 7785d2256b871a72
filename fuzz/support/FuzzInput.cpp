// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzInput.h"

#include <array>
#include <bit>
#include <cstring>
#include <limits>

namespace Quenda::Fuzz {

namespace {

// Texts that have broken text handling elsewhere: direction marks, joiners and combining
// marks, emoji, bytes that are not UTF-8, format directives, quotes and SQL, line breaks.
constexpr std::array<const char*, 12> kHostile = {
    "\u202e\u0645\u0631\u062d\u0628\u0627 abc\u202c", "\u05e9\u05dc\u05d5\u05dd Ana \u200f",
    "e\u0301\u0301\u0301\u0301\u0301\u0301", "\U0001F469\u200D\U0001F469\u200D\U0001F467 \U0001F3C3",
    "\xff\xfe\xc3\x28\xe2\x82", "%s%n%x%p{}{0}", "'; drop table \"Lista\"; --", "l\u00ednea\runo\ndos\ttres",
    "\x1b[31mrojo\x1b[0m\a\b", "\u00c1lvarez, \u00d1\u00fa\u00f1ez", "\x00oculto", "\uFEFF\u2028\u2029"};

// Kind indexes this by the byte modulo 5, so the order decides what a saved input means: byte 7
// gives 7 % 5 = 2, ROCKET JUMP.
constexpr std::array<const char*, 5> kKinds = {"ABALAKOK", "SQUAT JUMP", "ROCKET JUMP", "COUNTER MOVEMENT JUMP",
                                               "DROP JUMP"};

}  // namespace

// The first byte read ends up highest. Byte gives 0 past the end, so with only 0x12 0x34 left the
// word is 0x1234000000000000.
std::uint64_t FuzzInput::Word() {
    std::uint64_t word = 0;
    for (int i = 0; i < 8; ++i) word = (word << 8) | Byte();
    return word;
}

// Stops at the end of the input instead of padding with zeros, so the text may be shorter than
// asked for, or empty.
std::string FuzzInput::Literal(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length && pos_ < size_; ++i) text.push_back(static_cast<char>(Byte()));
    return text;
}

std::string FuzzInput::Text() {
    const std::uint8_t head = Byte();
    // The low two bits choose the form and the higher bits are its parameter. A head of 20 has 20
    // & 3 = 0 and 20 >> 2 = 5, so it is five literal bytes; that form reaches 63 at most.
    switch (head & 3) {
        case 0:
            return Literal(head >> 2);
        case 1: {
            // The top three bits give a unit of 1 to 8 bytes. It is repeated 80 to 20480 times, so
            // two input bytes of head and count plus the unit can make up to 163840 bytes. If the
            // input ends before the unit, the result is empty.
            const std::string unit = Literal(1 + (head >> 5));
            const std::size_t times = (static_cast<std::size_t>(Byte()) + 1) * 80;
            std::string text;
            text.reserve(unit.size() * times);
            for (std::size_t i = 0; i < times; ++i) text += unit;
            return text;
        }
        case 2: {
            // Building a string from a plain pointer stops at the first NUL, which would leave
            // that sample empty; 7 counts the NUL and the six letters.
            const char* sample = kHostile[(head >> 2) % kHostile.size()];
            // The NUL sample keeps its leading NUL byte.
            return sample[0] == '\0' ? std::string("\0oculto", 7) : std::string(sample);
        }
        default:
            return {};
    }
}

Platform::DbValue FuzzInput::Value() {
    switch (Byte() % 5) {
        case 0:
            return nullptr;
        case 1:
            return static_cast<std::int64_t>(Word());
        case 2:
            // Any bit pattern may come out, so this includes NaN, the infinities and denormals.
            return std::bit_cast<double>(Word());
        case 3:
            return static_cast<std::int64_t>(Byte());
        default:
            return Text();
    }
}

Platform::DbValue FuzzInput::Key(std::int64_t plain) {
    // Half of the remainders, 6 to 11, keep the plain key. An exhausted input reads 0 and takes
    // the first case: key 1 becomes 4294967297, whose low 32 bits are still 1.
    switch (Byte() % 12) {
        case 0:
            return (std::int64_t{1} << 32) + plain;
        case 1:
            return -plain;
        case 2:
            return static_cast<double>(plain) + 0.5;
        case 3:
            return std::to_string(plain);
        case 4:
            return nullptr;
        case 5:
            // Cannot overflow as long as plain is not negative; the callers pass 1 or more.
            return std::numeric_limits<std::int64_t>::max() - plain;
        default:
            return plain;
    }
}

Platform::DbValue FuzzInput::Instant() {
    // Remainders 4 to 9 give a recent instant. An exhausted input takes case 0, the largest
    // integer.
    switch (Byte() % 10) {
        case 0:
            return std::numeric_limits<std::int64_t>::max();
        case 1:
            return std::numeric_limits<std::int64_t>::min();
        case 2:
            return static_cast<std::int64_t>(Word());
        case 3:
            return Text();
        default:
            // 2024-01-01 onwards, within about three years.
            return std::int64_t{1704067200} + static_cast<std::int64_t>(Word() % (3 * 366 * 86400));
    }
}

Platform::DbValue FuzzInput::Number() {
    switch (Byte() % 10) {
        case 0:
            return std::bit_cast<double>(Word());
        case 1:
            return 0.0;
        case 2:
            return -1.0;
        case 3:
            return std::numeric_limits<double>::infinity();
        case 4:
            // Still finite as a float, whose limit is about 3.4e38, but doubling it in float
            // overflows.
            return 3.0e38;
        default:
            // One byte gives 0.00 to 2.55 in steps of a hundredth.
            return static_cast<double>(Byte()) / 100.0;
    }
}

Platform::DbValue FuzzInput::Kind() {
    const std::uint8_t pick = Byte();
    // Seven in eight byte values, 0 to 223, give a catalogue name; 224 to 255 give a text.
    if (pick < 224) return std::string(kKinds[pick % kKinds.size()]);
    return Text();
}

}  // namespace Quenda::Fuzz
