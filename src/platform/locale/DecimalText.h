// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace Quenda::Platform {

// A finite number as its shortest decimal digits (the fewest that read back as the same float
// or double), rounded and written the way the system's number patterns need. Rounding works on
// these decimal digits, so 12.5f rounds up although the float lies a hair below 12.5.
class DecimalText {
public:
    static DecimalText Of(float value);
    static DecimalText Of(double value);

    // Halves away from zero.
    DecimalText RoundedToDecimals(int decimals) const;
    DecimalText RoundedToSignificant(int digits) const;

    bool IsZero() const { return _digits.empty(); }
    bool negative() const { return _negative; }

    // Exactly `decimals` decimals after `separator`; no sign (the caller writes it).
    std::string Fixed(int decimals, const std::string& separator) const;
    // The digits as they are, without trailing zeros; scientific ("1.5E+07") when the decimal
    // exponent is below -5 or at least maxExponent, as .NET's general format writes it.
    std::string General(int maxExponent, const std::string& separator) const;

private:
    static DecimalText FromScientific(const char* begin, const char* end);
    DecimalText RoundedToLength(int keep) const;

    bool _negative = false;
    // Significant digits without leading or trailing zeros; empty for zero.
    std::string _digits;
    // Value = 0.<digits> × 10^_point.
    int _point = 0;
};

}  // namespace Quenda::Platform
