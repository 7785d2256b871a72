// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/NumeroEscrito.h"

#include <charconv>
#include <cmath>

namespace Quenda {

std::optional<float> NumeroEscrito::Leer(const std::string& text) {
    std::string plain = text;
    // The sign is set aside, so a second "-" fails the digit check.
    const bool negative = !plain.empty() && plain.front() == '-';
    if (negative) plain.erase(0, 1);
    int marks = 0;
    for (char& c : plain) {
        if (c == ',' || c == '.') {
            // from_chars accepts only "." as the mark: "-72,5" is parsed as "72.5" and returns
            // -72.5.
            c = '.';
            ++marks;
        } else if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    // Rejects "1.234,5" for its two marks, and also "-", ".5" and "5.".
    if (marks > 1 || plain.empty() || plain.front() == '.' || plain.back() == '.') return std::nullopt;
    float value = 0.0f;
    const char* end = plain.data() + plain.size();
    const auto [ptr, ec] = std::from_chars(plain.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

}  // namespace Quenda
