// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/xls/Utf16.h"

namespace Quenda::Platform {

namespace {

// Decodes UTF-8 one sequence at a time and appends UTF-16 units, putting U+FFFD in place of what
// is malformed, so bad input never stops the conversion.
constexpr char16_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

void Utf16::Append(std::string_view utf8, std::u16string& out)
{
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    // Most text is ASCII (formatted numbers, titles): copy runs of it in one go.
    while (i < n && static_cast<unsigned char>(utf8[i]) < 0x80) {
        ++i;
    }
    out.append(utf8.begin(), utf8.begin() + static_cast<std::ptrdiff_t>(i));
    while (i < n) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char16_t>(c));
            ++i;
            continue;
        }
        int length = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2; cp = c & 0x1F; minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3; cp = c & 0x0F; minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4; cp = c & 0x07; minimum = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        int taken = 1;
        // Stops at the first byte that is not a continuation; that byte then starts the next
        // sequence, so E2 82 41 gives one U+FFFD and an A.
        while (taken < length && i + taken < n && IsContinuation(static_cast<unsigned char>(utf8[i + taken]))) {
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + taken]) & 0x3F);
            ++taken;
        }
        i += taken;
        // The minimum catches overlong forms: C0 80 decodes to 0, below 0x80, and is replaced.
        if (taken < length || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
        } else if (cp >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 leaves 0xF600, which gives D83D and DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
}

std::u16string Utf16::FromUtf8(std::string_view utf8)
{
    std::u16string out;
    // No UTF-8 byte yields more than one UTF-16 unit, so this room is enough.
    out.reserve(utf8.size());
    Append(utf8, out);
    return out;
}

}  // namespace Quenda::Platform
