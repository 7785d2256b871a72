// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/locale/DateTime.h"

namespace Quenda::Platform {

// The current locale's formatting, parsing, collation and casing (ICU, CLDR data). ICU
// objects are built once per locale and reused.
class Locale {
public:
    // "es_ES", "en_US", "es_AR", ...: a language ICU has data for, optionally a script and a
    // country ("sr_Latn_RS"), as `-` or `_`, encoding and modifier stripped. Anything else is
    // refused (false) and the default, es_ES, is used instead.
    static bool SetCurrent(const std::string& name);
    // Whether SetCurrent takes name as it stands.
    static bool Supports(const std::string& name);
    // LC_ALL, LC_MESSAGES, LANG (encoding and modifier stripped), else es_ES; "C"/"POSIX" or a
    // name SetCurrent refuses → es_ES.
    static void InitFromEnvironment();
    static std::string Current();

    // Patterns: "0", "0.0", "0.00" (that many decimals, halves away from zero), "G" (general:
    // shortest form, up to 7 significant digits for float, 15 for double). The float overload
    // rounds the shortest decimal form of the float, so 12.5f gives "13". The locale's decimal
    // separator, no grouping. A value that is not finite gives "-".
    static std::string FormatNumber(float value, std::string_view pattern);
    static std::string FormatNumber(double value, std::string_view pattern);

    // What the user types: the locale's decimal and group separators, sign, exponent,
    // surrounding white space. Anything else left over → nullopt.
    static std::optional<double> ParseNumber(std::string_view text);

    // The locale's collation: <0, 0, >0.
    static int Compare(std::string_view a, std::string_view b);
    static std::string ToUpper(std::string_view text);

    // Custom patterns as the system writes them: "dd/MM/yyyy", "dd/MM/yy", "dd/MM/yyyy hh:mm",
    // "dd/MM/yyyy HH:mm", "dd/MM/yy\nhh:mm:ss", "hh:mm tt", "ddMMyyyyHHmmss", ... where "/" and
    // ":" are the locale's date and time separators, hh the 12-hour clock, HH the 24-hour
    // clock, tt the AM/PM designator, text in quotes literal. "g" = the locale's short date
    // and time.
    static std::string FormatDateTime(const DateTime& value, std::string_view pattern);

    // The locale's full month name, standalone form (month 1..12), e.g. "marzo".
    static std::string MonthName(int month);
};

}  // namespace Quenda::Platform
