// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/locale/Locale.h"

namespace Quenda::Platform {
namespace {

// Checks how numbers are written and read under locales with a decimal point and with a decimal
// comma. Formatting takes a float or double and a pattern, and the table gives both expected texts
// so that one list serves the three locales. Parsing goes the other way and refuses doubtful text
// instead of guessing, and a last test feeds formatted values back through the parser.
struct NumberCase {
    float value;
    const char* pattern;
    const char* point;  // expected with "." as decimal separator (en_US)
    const char* comma;  // expected with "," (es_ES, es_AR)
};

// Times are shown as seconds × 1000 computed in float, so the products below are the float
// products the screens format.
const NumberCase kNumberCases[] = {
    {0.5f * 1000.0f, "0", "500", "500"},
    {0.0125f * 1000.0f, "0", "13", "13"},
    {0.0004f * 1000.0f, "0", "0", "0"},
    {19.616f, "0.00", "19.62", "19,62"},
    {30.65f, "0.00", "30.65", "30,65"},
    {1.5f, "0.00", "1.50", "1,50"},
    {4.9f, "0.0", "4.9", "4,9"},
    {4.95f, "0.0", "5.0", "5,0"},
    {0.05f, "0.0", "0.1", "0,1"},
    {1.85f, "0.00", "1.85", "1,85"},
    {2.5f, "0", "3", "3"},
    {-2.5f, "0", "-3", "-3"},
    {-0.004f, "0.00", "0.00", "0,00"},
    {999.995f, "0.00", "1000.00", "1000,00"},
    {1234567.0f, "0", "1234567", "1234567"},
    {72.5f, "G", "72.5", "72,5"},
    {70.0f, "G", "70", "70"},
    {0.1f + 0.2f, "G", "0.3", "0,3"},
    {1.0f / 3.0f, "G", "0.3333333", "0,3333333"},
    {12345678.0f, "G", "1.234568E+07", "1,234568E+07"},
    {0.0f, "G", "0", "0"},
    {std::numeric_limits<float>::infinity(), "0.00", "-", "-"},
    {-std::numeric_limits<float>::infinity(), "G", "-", "-"},
    {std::numeric_limits<float>::quiet_NaN(), "0", "-", "-"},
};

TEST(LocaleFormatNumber, FloatCasesUnderEachLocale) {
    for (const char* locale : {"en_US", "es_ES", "es_AR"}) {
        Locale::SetCurrent(locale);
        const bool comma = std::string(locale) != "en_US";
        // Rounding works on the shortest decimal that stands for the float, with halves going away
        // from zero: 4.95f is slightly below 4.95 in binary yet gives 5.0, and -2.5 gives -3. A
        // result of zero loses its minus sign, as -0.004 shows. "G" keeps seven significant digits
        // for a float, so 12345678 turns to an exponent. Infinities and NaN print as "-".
        for (const auto& c : kNumberCases) {
            EXPECT_EQ(Locale::FormatNumber(c.value, c.pattern), comma ? c.comma : c.point)
                << locale << " " << c.value << " " << c.pattern;
        }
    }
}

TEST(LocaleFormatNumber, DoubleUsesItsOwnShortestFormAndFifteenDigits) {
    Locale::SetCurrent("en_US");
    // The double sum is really 0.30000000000000004; cut to fifteen significant digits it becomes
    // 0.3.
    EXPECT_EQ(Locale::FormatNumber(0.1 + 0.2, "G"), "0.3");
    EXPECT_EQ(Locale::FormatNumber(1.0 / 3.0, "G"), "0.333333333333333");
    EXPECT_EQ(Locale::FormatNumber(2.675, "0.00"), "2.68");  // shortest "2.675", though below in binary
    EXPECT_EQ(Locale::FormatNumber(static_cast<double>(72.5f), "G"), "72.5");
    EXPECT_EQ(Locale::FormatNumber(std::nan(""), "G"), "-");
}

TEST(LocaleFormatNumber, UnknownPatternFallsBackToGeneral) {
    Locale::SetCurrent("es_ES");
    // A pattern outside the supported set is treated as "G". Applied as written, it would have
    // rounded the value to a whole number.
    EXPECT_EQ(Locale::FormatNumber(72.5f, "#,##0"), "72,5");
}

// An empty expected value means that the text must be refused.
struct ParseCase {
    const char* locale;
    const char* text;
    std::optional<double> expected;
};

// Outer spaces and a leading plus are allowed, and digits before the decimal sign may be missing.
// Thousands separators count only in front of groups of three, so "1.500,25" is read but "1.50" is
// refused in Spanish. The whole text must be a number, which rules out "12kg" and "1e", and 1e999
// is refused because it does not fit a double.
const ParseCase kParseCases[] = {
    {"es_ES", "72,5", 72.5},
    {"es_ES", "  72,5 ", 72.5},
    {"es_ES", "1.500,25", 1500.25},
    {"es_ES", "-3", -3.0},
    {"es_ES", "+3,5", 3.5},
    {"es_ES", "1,5e2", 150.0},
    {"es_ES", "1,5E-1", 0.15},
    {"es_ES", ",5", 0.5},
    {"es_ES", "72.5", std::nullopt},  // "." groups thousands here; "72.5" is not a grouped number
    {"es_ES", "1.50", std::nullopt},
    {"es_AR", "72,5", 72.5},
    {"en_US", "72.5", 72.5},
    {"en_US", "1,500.25", 1500.25},
    {"en_US", "72,5", std::nullopt},
    {"en_US", "", std::nullopt},
    {"en_US", "   ", std::nullopt},
    {"en_US", "-", std::nullopt},
    {"en_US", "abc", std::nullopt},
    {"en_US", "12kg", std::nullopt},
    {"en_US", "1e", std::nullopt},
    {"en_US", "1e999", std::nullopt},
};

TEST(LocaleParseNumber, CasesUnderEachLocale) {
    for (const auto& c : kParseCases) {
        Locale::SetCurrent(c.locale);
        EXPECT_EQ(Locale::ParseNumber(c.text), c.expected) << c.locale << " \"" << c.text << "\"";
    }
}

TEST(LocaleParseNumber, ReadsBackWhatItFormats) {
    for (const char* locale : {"en_US", "es_ES", "es_AR"}) {
        Locale::SetCurrent(locale);
        // The values have at most two decimals, so the "0.00" pattern loses nothing and the text
        // can lead back to the same float.
        for (float value : {72.5f, 0.25f, -19.62f, 1500.0f}) {
            auto parsed = Locale::ParseNumber(Locale::FormatNumber(value, "0.00"));
            // Fatal, because the next line dereferences the result.
            ASSERT_TRUE(parsed.has_value()) << locale << " " << value;
            EXPECT_FLOAT_EQ(static_cast<float>(*parsed), value) << locale;
        }
    }
}

}  // namespace
}  // namespace Quenda::Platform
