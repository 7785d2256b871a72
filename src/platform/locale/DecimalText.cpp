// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/locale/DecimalText.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace Quenda::Platform {

// Turns a float or double into its shortest decimal digits, then rounds and writes those digits as
// text. Both Of overloads print the value in scientific form and hand it to FromScientific, which
// splits it into sign, digits and decimal point. The rounding methods return new values through
// RoundedToLength, and Fixed or General then writes one out. Rounding comes before Fixed, which
// simply leaves out digits beyond the decimals asked for. The value must be finite, since the
// parser expects digits and an exponent.
DecimalText DecimalText::Of(float value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return FromScientific(buffer, result.ptr);
}

DecimalText DecimalText::Of(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return FromScientific(buffer, result.ptr);
}

// 1250 arrives as "1.25e+03" and becomes digits "125" with _point 4, that is 0.125 × 10^4.
DecimalText DecimalText::FromScientific(const char* begin, const char* end) {
    // Shortest scientific form: [-]d[.ddd]e±XX
    DecimalText text;
    const char* p = begin;
    if (p != end && *p == '-') {
        text._negative = true;
        ++p;
    }
    std::string digits;
    for (; p != end && *p != 'e'; ++p) {
        if (*p != '.') digits.push_back(*p);
    }
    int exponent = 0;
    if (p != end) {
        ++p;
        // std::from_chars accepts a minus sign but not a plus.
        if (p != end && *p == '+') ++p;
        std::from_chars(p, end, exponent);
    }
    std::size_t last = digits.find_last_not_of('0');
    if (last == std::string::npos) return text;  // zero; the sign of -0 is kept
    digits.resize(last + 1);
    text._digits = digits;
    text._point = exponent + 1;
    return text;
}

DecimalText DecimalText::RoundedToLength(int keep) const {
    // This test also guards the read of _digits[keep] below, which needs keep to be inside the
    // digits.
    if (keep >= static_cast<int>(_digits.size())) return *this;
    DecimalText result;
    result._negative = _negative;
    if (keep < 0) return result;
    const bool up = _digits[keep] >= '5';
    std::string digits = _digits.substr(0, keep);
    int point = _point;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            // Every kept digit was a 9, or none was kept. 9.96 to one decimal turns "99" into
            // "100" and moves _point from 1 to 2, giving 10; 0.6 to no decimals gives 1.
            digits.insert(digits.begin(), '1');
            ++point;
        }
    }
    std::size_t last = digits.find_last_not_of('0');
    if (last == std::string::npos) return result;
    digits.resize(last + 1);
    result._digits = digits;
    result._point = point;
    return result;
}

DecimalText DecimalText::RoundedToDecimals(int decimals) const {
    if (IsZero()) return *this;
    // _point digits stand before the decimal point, so 12.5 to no decimals keeps two of "125" and
    // rounds up to 13.
    return RoundedToLength(_point + decimals);
}

DecimalText DecimalText::RoundedToSignificant(int digits) const { return RoundedToLength(digits); }

std::string DecimalText::Fixed(int decimals, const std::string& separator) const {
    // Positions outside the stored digits read as zero. 0.05 has digits "5" and _point -1, so its
    // two decimals are positions -1 and 0, "05"; 1500 gets its last two zeros the same way.
    auto digitAt = [this](int index) { return index >= 0 && index < static_cast<int>(_digits.size()) ? _digits[index] : '0'; };
    std::string text;
    if (_point <= 0 || IsZero()) {
        text = "0";
    } else {
        for (int i = 0; i < _point; ++i) text.push_back(digitAt(i));
    }
    if (decimals > 0) {
        text += separator;
        for (int i = 0; i < decimals; ++i) text.push_back(IsZero() ? '0' : digitAt(_point + i));
    }
    return text;
}

std::string DecimalText::General(int maxExponent, const std::string& separator) const {
    if (IsZero()) return "0";
    const int exponent = _point - 1;
    if (exponent < -5 || exponent >= maxExponent) {
        std::string text(1, _digits[0]);
        if (_digits.size() > 1) text += separator + _digits.substr(1);
        const int magnitude = std::abs(exponent);
        text += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) text.push_back('0');
        text += std::to_string(magnitude);
        return text;
    }
    // 0.05 needs 1 - (-1) = 2 decimals; a whole number such as 1500 comes out negative and is
    // raised to 0.
    const int decimals = std::max(0, static_cast<int>(_digits.size()) - _point);
    return Fixed(decimals, separator);
}

}  // namespace Quenda::Platform
