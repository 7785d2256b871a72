// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/locale/Locale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <unicode/coll.h>
#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "platform/locale/DateTimePattern.h"
#include "platform/locale/DecimalText.h"
#include "platform/log/Log.h"

namespace Quenda::Platform {

namespace {

// Formats, parses, compares and upper-cases text by the rules of one current locale, using ICU.
// SetCurrent checks a name and selects a LocaleData, which is built on first use and then kept in
// the cache of the single LocaleState. The public methods that need locale data take that state's
// mutex and work on the current entry, which becomes the default locale if nothing was selected
// before. Numbers pass through DecimalText, and dates through a formatter cached for each pattern.
// Helpers in the unnamed namespace do not lock; their callers do.
constexpr const char* kDefaultLocale = "es_ES";

std::string Utf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

std::string Symbol(const icu::DecimalFormatSymbols& symbols, icu::DecimalFormatSymbols::ENumberFormatSymbol which) {
    return Utf8(symbols.getSymbol(which));
}

// The first run of non-letter characters between two fields of an ICU pattern, read as the
// locale's separator of that kind (the "/" of "d/M/yy", the ":" of "H:mm").
std::string SeparatorOf(const icu::UnicodeString& pattern, const std::string& fallback) {
    // For "d/M/yy" the d marks a field, "/" is collected, and M ends the search with "/" as the
    // result.
    icu::UnicodeString separator;
    bool afterField = false;
    bool inQuote = false;
    for (int32_t i = 0; i < pattern.length(); ++i) {
        const char16_t c = pattern[i];
        if (c == u'\'') {
            inQuote = !inQuote;
            // Quoted words are layout, not a separator, so whatever was collected before one is
            // dropped and the search waits for the next field.
            if (afterField) separator.remove();
            afterField = false;
            continue;
        }
        const bool letter = !inQuote && ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'));
        if (letter) {
            // A repeated letter such as the second m of "mm" has collected nothing yet, so it does
            // not end the search.
            if (afterField && separator.length() > 0) break;
            afterField = true;
            separator.remove();
        } else if (afterField && !inQuote) {
            separator.append(c);
        }
    }
    std::string text = Utf8(separator);
    // Trailing or leading spaces belong to the layout ("d 'de' MMMM"), not to the separator.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return fallback;
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

icu::UnicodeString PatternOf(const icu::DateFormat* format) {
    icu::UnicodeString pattern;
    // A null or different kind of format leaves the pattern empty, and SeparatorOf then returns
    // its fallback.
    if (const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format)) simple->toPattern(pattern);
    return pattern;
}

// Everything of one locale that formatting needs, built once and reused.
struct LocaleData {
    std::string name;
    icu::Locale locale;
    // Null when ICU could not create one; Compare then orders by bytes.
    std::unique_ptr<icu::Collator> collator;
    // These initial values stay in force when ICU cannot load the locale's symbols.
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string minusSign = "-";
    std::string plusSign = "+";
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
    // ICU patterns, not system ones: they go to the formatter as they are and must not pass
    // through DateTimePattern::ToIcu.
    icu::UnicodeString shortDatePattern;
    icu::UnicodeString shortTimePattern;
    // Keyed by the system pattern. The cache belongs to one locale because the same pattern gives
    // other separators and names in another. std::less<> allows a lookup by string_view without
    // building a string.
    std::map<std::string, std::unique_ptr<icu::SimpleDateFormat>, std::less<>> dateFormats;

    explicit LocaleData(const std::string& localeName) : name(localeName), locale(localeName.c_str()) {
        UErrorCode status = U_ZERO_ERROR;
        collator.reset(icu::Collator::createInstance(locale, status));
        if (U_FAILURE(status)) {
            Log::Error("Configuracion regional " + name + ": sin ordenacion (" + u_errorName(status) + ")");
            collator.reset();
        }

        // ICU calls do nothing when handed a status that already holds a failure, so it is reset
        // after the collator.
        status = U_ZERO_ERROR;
        icu::DecimalFormatSymbols symbols(locale, status);
        if (U_SUCCESS(status)) {
            decimalSeparator = Symbol(symbols, icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
            groupSeparator = Symbol(symbols, icu::DecimalFormatSymbols::kGroupingSeparatorSymbol);
            minusSign = Symbol(symbols, icu::DecimalFormatSymbols::kMinusSignSymbol);
            plusSign = Symbol(symbols, icu::DecimalFormatSymbols::kPlusSignSymbol);
        }

        std::unique_ptr<icu::DateFormat> date(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
        std::unique_ptr<icu::DateFormat> time(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale));
        shortDatePattern = PatternOf(date.get());
        shortTimePattern = PatternOf(time.get());
        // The separators are read out of the short patterns, so those have to be set first.
        dateSeparator = SeparatorOf(shortDatePattern, "/");
        timeSeparator = SeparatorOf(shortTimePattern, ":");
    }

    // The formatter for a system pattern, made on first use. Formatters work in UTC on the
    // civil reading of a DateTime, with the Gregorian calendar for every date.
    icu::SimpleDateFormat* DateFormatFor(std::string_view pattern) {
        // The cache keeps ownership. The returned pointer stays valid as the map grows, because
        // entries are never removed.
        if (auto found = dateFormats.find(pattern); found != dateFormats.end()) return found->second.get();
        icu::UnicodeString icuPattern;
        // The single letters g, d and t name the locale's own short forms; "d" here is therefore
        // the short date, not the day of the month.
        if (pattern == "g") {
            icuPattern = shortDatePattern + " " + shortTimePattern;
        } else if (pattern == "d") {
            icuPattern = shortDatePattern;
        } else if (pattern == "t") {
            icuPattern = shortTimePattern;
        } else {
            icuPattern = icu::UnicodeString::fromUTF8(DateTimePattern::ToIcu(pattern, dateSeparator, timeSeparator));
        }
        UErrorCode status = U_ZERO_ERROR;
        auto format = std::make_unique<icu::SimpleDateFormat>(icuPattern, locale, status);
        if (U_FAILURE(status)) {
            Log::Error("Formato de fecha no valido: " + std::string(pattern));
            // Nothing is cached for a bad pattern, so each further use tries again and logs again.
            return nullptr;
        }
        // The formatter takes ownership of the zone. Without UTC, the system's zone would shift
        // the clock reading that FormatDateTime passes in.
        format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
        if (auto* gregorian = dynamic_cast<icu::GregorianCalendar*>(const_cast<icu::Calendar*>(format->getCalendar()))) {
            status = U_ZERO_ERROR;
            // By default ICU switches to the Julian calendar before October 1582. Moving the
            // change far into the past keeps old dates in step with DateTime, which is Gregorian
            // throughout.
            gregorian->setGregorianChange(-8.64e15, status);
        }
        return dateFormats.emplace(std::string(pattern), std::move(format)).first->second.get();
    }
};

struct LocaleState {
    // Guards the cache, the current pointer and the use of the ICU objects behind them. It is not
    // recursive, so code that holds it must not call a public Locale method that locks.
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<LocaleData>> cache;
    // Points into the cache and owns nothing; it stays valid because cache entries are never
    // erased.
    LocaleData* current = nullptr;

    // The caller holds the mutex. The default locale is loaded here when nothing has been selected
    // yet.
    LocaleData& Current() {
        if (current == nullptr) current = &Get(kDefaultLocale);
        return *current;
    }

    LocaleData& Get(const std::string& name) {
        auto& slot = cache[name];
        if (!slot) slot = std::make_unique<LocaleData>(name);
        return *slot;
    }
};

LocaleState& State() {
    // Built on first use, so it does not depend on the order in which static objects are
    // initialized.
    static LocaleState state;
    return state;
}

// "es_ES.UTF-8@euro" → "es_ES"; "C" and "POSIX" name no language, so they give the default.
std::string NormalizeName(std::string_view name) {
    // find_first_of gives npos when there is no suffix, and substr then takes the whole name.
    std::string result(name.substr(0, name.find_first_of(".@")));
    std::replace(result.begin(), result.end(), '-', '_');
    if (result.empty() || result == "C" || result == "POSIX") return kDefaultLocale;
    return result;
}

bool AllOf(std::string_view text, std::size_t size, bool (*test)(char)) {
    return text.size() == size && std::all_of(text.begin(), text.end(), test);
}
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// language[_Script][_COUNTRY], checked before ICU sees it: ICU's fixed-size fields do not
// take every text, and an unknown language would silently fall back to ICU's root data.
bool IsKnownName(const std::string& name) {
    std::vector<std::string_view> fields;
    for (std::string_view rest = name;;) {
        const std::size_t cut = rest.find('_');
        // "zh_Hant_TW" splits into three fields. A trailing "_" leaves an empty last field, which
        // the country test refuses.
        fields.push_back(rest.substr(0, cut));
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    if (fields.size() > 3) return false;
    const std::string_view language = fields.front();
    if (!AllOf(language, 2, IsLower) && !AllOf(language, 3, IsLower)) return false;
    std::size_t next = 1;
    // Four letters with one leading capital are a script. It is checked for shape only and then
    // skipped.
    if (next < fields.size() && fields[next].size() == 4 && IsUpper(fields[next][0]) &&
        std::all_of(fields[next].begin() + 1, fields[next].end(), IsLower))
        ++next;
    std::string_view country;
    if (next < fields.size()) {
        country = fields[next++];
        // Two capitals, or a three-digit region such as the 419 of "es_419".
        if (!AllOf(country, 2, IsUpper) && !AllOf(country, 3, IsDigit)) return false;
    }
    if (next != fields.size()) return false;

    bool languageKnown = false;
    int32_t count = 0;
    const icu::Locale* available = icu::Locale::getAvailableLocales(count);
    // Language and country are looked up separately, so a pair is accepted when both exist, even
    // if ICU has no data for that combination.
    for (int32_t i = 0; i < count && !languageKnown; ++i) languageKnown = language == available[i].getLanguage();
    if (!languageKnown) return false;
    // Numeric regions are not in the list of ISO countries, so their shape alone is enough. The
    // empty test must come first, since front() needs a character.
    if (country.empty() || IsDigit(country.front())) return true;
    for (const char* const* code = icu::Locale::getISOCountries(); *code != nullptr; ++code)
        if (country == *code) return true;
    return false;
}

bool IsSpace(UChar32 c) { return u_isUWhiteSpace(c) || c == 0x00A0 || c == 0x202F; }

// The caller holds the mutex. The body is written without a sign, which is added at the end in the
// locale's own form.
std::string FormatDecimal(const DecimalText& number, std::string_view pattern, int generalDigits) {
    LocaleData& data = State().Current();
    std::string body;
    bool zero = false;
    if (pattern == "G" || pattern == "g" || pattern.empty()) {
        DecimalText rounded = number.RoundedToSignificant(generalDigits);
        zero = rounded.IsZero();
        body = rounded.General(generalDigits, data.decimalSeparator);
    } else {
        int decimals = 0;
        const auto point = pattern.find('.');
        // Accepted are one or more zeros, optionally followed by a point and more zeros: "0.00"
        // passes, while "#,##0" and ".00" do not.
        const bool known = pattern.substr(0, point).find_first_not_of('0') == std::string_view::npos &&
                           !pattern.substr(0, point).empty() &&
                           (point == std::string_view::npos ||
                            pattern.substr(point + 1).find_first_not_of('0') == std::string_view::npos);
        if (!known) {
            Log::Error("Formato de numero no valido: " + std::string(pattern));
            // This recurses only once, because "G" takes the first branch.
            return FormatDecimal(number, "G", generalDigits);
        }
        if (point != std::string_view::npos) decimals = static_cast<int>(pattern.size() - point - 1);
        DecimalText rounded = number.RoundedToDecimals(decimals);
        // Tested after rounding: -0.004 under "0.00" becomes zero and is written without its
        // minus.
        zero = rounded.IsZero();
        body = rounded.Fixed(decimals, data.decimalSeparator);
    }
    // A value that rounds to zero is written without a sign.
    return number.negative() && !zero ? data.minusSign + body : body;
}

}  // namespace

bool Locale::SetCurrent(const std::string& name) {
    const std::string normalized = NormalizeName(name);
    const bool known = IsKnownName(normalized);
    // The name is checked and the warning logged before the mutex is taken.
    if (!known) Log::Warning("Configuracion regional desconocida; se usa " + std::string(kDefaultLocale));
    LocaleState& state = State();
    std::lock_guard lock(state.mutex);
    // The cache key is the normalized name, so "es-ES" and "es_ES.UTF-8" share one entry.
    state.current = &state.Get(known ? normalized : kDefaultLocale);
    return known;
}

// Empty, "C" and "POSIX" normalize to the default locale and are judged as that name. The current
// locale does not change.
bool Locale::Supports(const std::string& name) { return IsKnownName(NormalizeName(name)); }

void Locale::InitFromEnvironment() {
    std::string name = kDefaultLocale;
    // The first variable that is set and not empty decides. If its locale is unknown, SetCurrent
    // falls back to the default; the later variables are not tried.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
            name = value;
            break;
        }
    }
    SetCurrent(name);
}

std::string Locale::Current() {
    LocaleState& state = State();
    std::lock_guard lock(state.mutex);
    // Returned as a copy, so the caller can use it after the lock is gone.
    return state.Current().name;
}

std::string Locale::FormatNumber(float value, std::string_view pattern) {
    // DecimalText takes finite numbers only, so infinities and NaN are shown as a dash.
    if (!std::isfinite(value)) return "-";
    DecimalText number = DecimalText::Of(value);
    std::lock_guard lock(State().mutex);
    // Seven significant digits for a float: 16777216 under "G" rounds to 1677722 and, with
    // exponent 7, is written as 1,677722E+07 in es_ES.
    return FormatDecimal(number, pattern, 7);
}

std::string Locale::FormatNumber(double value, std::string_view pattern) {
    if (!std::isfinite(value)) return "-";
    DecimalText number = DecimalText::Of(value);
    std::lock_guard lock(State().mutex);
    // Fifteen digits hide binary noise: 0.1 + 0.2 is shown as 0.3 rather than 0.30000000000000004.
    return FormatDecimal(number, pattern, 15);
}

std::optional<double> Locale::ParseNumber(std::string_view text) {
    // The symbols are copied out so that the parsing below runs without the lock. What follows
    // rewrites the text into the plain form std::from_chars reads: "1.234,5" in es_ES becomes
    // "1234.5".
    std::string decimalSeparator;
    std::string groupSeparator;
    std::string minusSign;
    std::string plusSign;
    {
        LocaleState& state = State();
        std::lock_guard lock(state.mutex);
        LocaleData& data = state.Current();
        decimalSeparator = data.decimalSeparator;
        groupSeparator = data.groupSeparator;
        minusSign = data.minusSign;
        plusSign = data.plusSign;
    }
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
    int32_t begin = 0;
    int32_t end = unicode.length();
    while (begin < end && IsSpace(unicode.char32At(begin))) begin = unicode.moveIndex32(begin, 1);
    while (end > begin && IsSpace(unicode.char32At(unicode.moveIndex32(end, -1)))) end = unicode.moveIndex32(end, -1);
    const std::string trimmed = Utf8(icu::UnicodeString(unicode, begin, end - begin));

    std::string_view rest = trimmed;
    auto take = [&rest](std::string_view prefix) {
        // An empty symbol would match everywhere; an empty group separator, for example, would
        // make every number with integer digits fail.
        if (prefix.empty() || !rest.starts_with(prefix)) return false;
        rest.remove_prefix(prefix.size());
        return true;
    };
    auto digits = [&rest] {
        std::string run;
        while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') {
            run.push_back(rest.front());
            rest.remove_prefix(1);
        }
        return run;
    };

    std::string normalized;
    // The locale's minus may differ from the one on the keyboard, so the hyphen and U+2212 are
    // accepted as well.
    if (take(minusSign) || take("-") || take("\u2212")) {
        normalized.push_back('-');
    } else {
        // A plus is consumed but not copied, because std::from_chars refuses a leading one.
        take(plusSign) || take("+");
    }
    // Group separators are accepted only between groups of three digits, so that a decimal
    // point typed under a comma locale ("72.5" in es_ES) is refused rather than read as 725.
    std::string integer = digits();
    // Where the locale groups with a no-break space, an ordinary typed space counts too.
    const bool spaceGroups = groupSeparator == "\u00a0" || groupSeparator == "\u202f";
    bool grouped = false;
    while (!integer.empty() && (take(groupSeparator) || (spaceGroups && take(" ")))) {
        // The first group has at most three digits, so "1234.567" is refused in es_ES.
        if (!grouped && integer.size() > 3) return std::nullopt;
        grouped = true;
        std::string group = digits();
        // In es_ES, "72.5" ends here: the point is taken as a group separator, but only one digit
        // follows.
        if (group.size() != 3) return std::nullopt;
        integer += group;
    }
    normalized += integer;
    std::string fraction;
    if (take(decimalSeparator)) {
        fraction = digits();
        normalized += "." + fraction;
    }
    // Digits on one side are enough, as in ",5" or "5,", but a lone separator is not a number.
    if (integer.empty() && fraction.empty()) return std::nullopt;
    if (take("e") || take("E")) {
        normalized.push_back('e');
        if (take(minusSign) || take("-") || take("\u2212")) {
            normalized.push_back('-');
        } else {
            take(plusSign) || take("+");
        }
        std::string exponent = digits();
        if (exponent.empty()) return std::nullopt;
        normalized += exponent;
    }
    // Anything left over, such as a unit after the number, refuses the whole text.
    if (!rest.empty()) return std::nullopt;

    double value = 0;
    const char* first = normalized.data();
    const char* last = normalized.data() + normalized.size();
    auto [ptr, error] = std::from_chars(first, last, value);
    // A number too large for a double, such as 1e999, is reported as an error and gives nullopt.
    if (error != std::errc() || ptr != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Gives -1, 0 or 1. Zero means equal for the collation, which can hold for strings with different
// bytes. The current locale is read on each call, so it must not change while SortByText is
// running, or the sort would see two different orders.
int Locale::Compare(std::string_view a, std::string_view b) {
    LocaleState& state = State();
    std::lock_guard lock(state.mutex);
    LocaleData& data = state.Current();
    if (!data.collator) return a.compare(b) < 0 ? -1 : a == b ? 0 : 1;
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        data.collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                   icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status)) return a.compare(b) < 0 ? -1 : a == b ? 0 : 1;
    return result == UCOL_LESS ? -1 : result == UCOL_EQUAL ? 0 : 1;
}

std::string Locale::ToUpper(std::string_view text) {
    LocaleState& state = State();
    std::lock_guard lock(state.mutex);
    icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // The locale matters and the length can change: Turkish turns i into İ, and ß becomes SS.
    return Utf8(unicode.toUpper(state.Current().locale));
}

std::string Locale::FormatDateTime(const DateTime& value, std::string_view pattern) {
    LocaleState& state = State();
    std::lock_guard lock(state.mutex);
    icu::SimpleDateFormat* format = state.Current().DateFormatFor(pattern);
    // The bad pattern has already been logged by DateFormatFor.
    if (format == nullptr) return std::string();
    // The clock reading is counted as if it were UTC and formatted in UTC, so 10:30 comes out as
    // 10:30. The milliseconds are added here because the count of seconds leaves them out.
    const UDate instant = static_cast<UDate>(value.SecondsSinceEpochAsIfUtc()) * 1000.0 + value.millisecond;
    icu::UnicodeString text;
    format->format(instant, text);
    return Utf8(text);
}

std::string Locale::MonthName(int month) {
    if (month < 1 || month > 12) return std::string();
    LocaleState& state = State();
    std::lock_guard lock(state.mutex);
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(state.Current().locale, status);
    if (U_FAILURE(status)) return std::string();
    int32_t count = 0;
    const icu::UnicodeString* names =
        symbols.getMonths(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE);
    // The names belong to symbols, so the text is copied out before that object goes away.
    return month <= count ? Utf8(names[month - 1]) : std::string();
}

}  // namespace Quenda::Platform
