// SPDX-License-Identifier: GPL-3.0-or-later
#include <string>

#include <gtest/gtest.h>

#include "platform/locale/DateTimePattern.h"
#include "platform/locale/Locale.h"

namespace Quenda::Platform {
namespace {

// Checks the translation of date patterns into ICU's pattern language, then the text that comes
// out for several locales. A pattern's "/" and ":" stand for the locale's own separators, and
// literal text is quoted so that ICU does not read it as fields. The formatting tests set the
// process-wide locale first and mostly format one shared afternoon moment, which tells 12-hour and
// 24-hour fields apart.
struct TranslationCase {
    const char* pattern;
    const char* icu;
};

TEST(DateTimePattern, TranslatesToIcu) {
    // Separators, spaces and other literals end up in single quotes, and neighbouring literals
    // share one pair: "d 'de' MMMM" becomes d' de 'MMMM. Quotes of either kind and a backslash
    // mark literals in the source pattern. Some fields change letters, such as tt to a and dddd to
    // EEEE, while a run like ddMMyyyy passes through as it is.
    const TranslationCase cases[] = {
        {"dd/MM/yyyy", "dd'/'MM'/'yyyy"},
        {"dd/MM/yy", "dd'/'MM'/'yy"},
        {"dd/MM/yyyy hh:mm", "dd'/'MM'/'yyyy' 'hh':'mm"},
        {"dd/MM/yyyy HH:mm", "dd'/'MM'/'yyyy' 'HH':'mm"},
        {"dd/MM/yy\nhh:mm:ss", "dd'/'MM'/'yy'\n'hh':'mm':'ss"},
        {"hh:mm tt", "hh':'mm' 'a"},
        {"ddMMyyyyHHmmss", "ddMMyyyyHHmmss"},
        {"d 'de' MMMM", "d' de 'MMMM"},
        {"dddd \"T\" h", "EEEE' T 'h"},
        {"'it''s'", "'its'"},  // two quoted runs side by side; no escaped quote
        {"\\h H", "'h 'H"},
        {"yyyy-MM-ddTHH", "yyyy'-'MM'-'dd'T'HH"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateTimePattern::ToIcu(c.pattern, "/", ":"), c.icu) << c.pattern;
    }
    // The separators are arguments. The time separator "h" has to be quoted, or ICU would take it
    // for an hour field.
    EXPECT_EQ(DateTimePattern::ToIcu("dd/MM HH:mm", ".", "h"), "dd'.'MM' 'HH'h'mm");
    // Within ICU quotes an apostrophe is written twice, so a separator of one apostrophe becomes
    // four: opening quote, doubled apostrophe, closing quote.
    EXPECT_EQ(DateTimePattern::ToIcu("dd/MM", "'", ":"), "dd''''MM");
}

// One expected text serves three locales, because these patterns contain only digits and
// separators on which the three agree.
struct DateCase {
    const char* pattern;
    const char* expected;
};

// 15:42:09 on 5 March 2024: the moment the system's own examples use.
const DateTime kMoment(2024, 3, 5, 15, 42, 9);

TEST(LocaleFormatDateTime, SystemPatternsInEachLocale) {
    // Lower-case hh is the 12-hour clock and gives 03 for 15 h even without a designator, while HH
    // gives 15. The pattern "hh:ss" prints seconds after the hour, 09 and not the minutes 42.
    const DateCase cases[] = {
        {"dd/MM/yyyy", "05/03/2024"},
        {"dd/MM/yy", "05/03/24"},
        {"dd/MM/yyyy hh:mm", "05/03/2024 03:42"},
        {"dd/MM/yyyy HH:mm", "05/03/2024 15:42"},
        {"dd/MM/yyyy hh:ss", "05/03/2024 03:09"},
        {"dd/MM/yy\nhh:mm:ss", "05/03/24\n03:42:09"},
        {"dd/MM/yy\nHH:mm:ss", "05/03/24\n15:42:09"},
        {"ddMMyyyyHHmmss", "05032024154209"},
    };
    for (const char* locale : {"es_ES", "es_AR", "en_US"}) {
        Locale::SetCurrent(locale);
        for (const auto& c : cases) {
            EXPECT_EQ(Locale::FormatDateTime(kMoment, c.pattern), c.expected) << locale << " " << c.pattern;
        }
    }
}

TEST(LocaleFormatDateTime, TwelveHourClockAndDesignator) {
    Locale::SetCurrent("en_US");
    EXPECT_EQ(Locale::FormatDateTime(kMoment, "hh:mm tt"), "03:42 PM");
    // The 12-hour clock has no hour zero: five past midnight is 12:05 AM and noon is 12:00 PM.
    EXPECT_EQ(Locale::FormatDateTime(DateTime(2024, 3, 5, 0, 5), "hh:mm tt"), "12:05 AM");
    EXPECT_EQ(Locale::FormatDateTime(DateTime(2024, 3, 5, 12, 0), "hh:mm tt"), "12:00 PM");
    for (const char* locale : {"es_ES", "es_AR"}) {
        Locale::SetCurrent(locale);
        // CLDR's Spanish designators ("p. m." with a no-break space).
        EXPECT_EQ(Locale::FormatDateTime(kMoment, "hh:mm tt"), "03:42 p.\u00a0m.") << locale;
        EXPECT_EQ(Locale::FormatDateTime(DateTime(2024, 3, 5, 9, 1), "hh:mm tt"), "09:01 a.\u00a0m.") << locale;
    }
}

TEST(LocaleFormatDateTime, ShortDateTimeOfTheLocale) {
    Locale::SetCurrent("en_US");
    // A lone "g" is not a field but asks for the locale's own short date and time. In English the
    // space before PM is U+202F, a narrow no-break space, so a comparison with a normal space
    // would fail.
    EXPECT_EQ(Locale::FormatDateTime(kMoment, "g"), "3/5/24 3:42\u202fPM");
    Locale::SetCurrent("es_ES");
    EXPECT_EQ(Locale::FormatDateTime(kMoment, "g"), "5/3/24 15:42");
}

TEST(LocaleFormatDateTime, SeparatorsComeFromTheLocale) {
    Locale::SetCurrent("de_DE");
    EXPECT_EQ(Locale::FormatDateTime(kMoment, "dd/MM/yyyy HH:mm"), "05.03.2024 15:42");
    Locale::SetCurrent("fi_FI");
    // Finnish uses a dot for the time as well, which shows that ":" is replaced separately from
    // "/".
    EXPECT_EQ(Locale::FormatDateTime(kMoment, "dd/MM/yyyy HH:mm"), "05.03.2024 15.42");
}

TEST(LocaleFormatDateTime, EarlyAndLateDates) {
    Locale::SetCurrent("es_ES");
    EXPECT_EQ(Locale::FormatDateTime(DateTime(1969, 12, 31, 23, 59, 59), "dd/MM/yyyy HH:mm:ss"),
              "31/12/1969 23:59:59");
    // The year 1500 lies before the Gregorian reform. The date must print with the fields it was
    // given, without a switch to the Julian calendar that would move it by days.
    EXPECT_EQ(Locale::FormatDateTime(DateTime(1500, 3, 1), "dd/MM/yyyy"), "01/03/1500");
    // The 999 ms are dropped, not rounded up to the next second.
    EXPECT_EQ(Locale::FormatDateTime(DateTime(2100, 2, 28, 0, 0, 0, 999), "dd/MM/yyyy HH:mm:ss"),
              "28/02/2100 00:00:00");
}

TEST(LocaleMonthName, FullNames) {
    Locale::SetCurrent("es_ES");
    EXPECT_EQ(Locale::MonthName(3), "marzo");
    EXPECT_EQ(Locale::MonthName(12), "diciembre");
    // Months count from 1, and a number outside the year gives an empty name instead of an error.
    EXPECT_EQ(Locale::MonthName(0), "");
    Locale::SetCurrent("en_US");
    EXPECT_EQ(Locale::MonthName(1), "January");
}

}  // namespace
}  // namespace Quenda::Platform
