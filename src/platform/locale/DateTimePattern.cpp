// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/locale/DateTimePattern.h"

namespace Quenda::Platform {

namespace {

// Collects literal text and writes it as one ICU quoted run ('' stands for a quote).
class IcuPattern {
public:
    // An open literal has to be closed first, or ICU would take the field letters as quoted text.
    void Field(const std::string& field) {
        CloseLiteral();
        _text += field;
    }
    void Literal(std::string_view text) {
        // An empty literal must not open a run, since the resulting '' would print as an
        // apostrophe.
        if (text.empty()) return;
        // Neighbouring literals share one run. Closing and reopening between them would put two
        // quotes side by side, which ICU reads as an apostrophe. So "d 'de' MMMM" becomes d' de
        // 'MMMM.
        if (!_open) {
            _text.push_back('\'');
            _open = true;
        }
        for (char c : text) {
            if (c == '\'') _text.push_back('\'');
            _text.push_back(c);
        }
    }
    std::string Finish() {
        CloseLiteral();
        return _text;
    }

private:
    void CloseLiteral() {
        if (_open) _text.push_back('\'');
        _open = false;
    }

    std::string _text;
    bool _open = false;
};

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

}  // namespace

std::string DateTimePattern::ToIcu(std::string_view pattern, const std::string& dateSeparator,
                                   const std::string& timeSeparator) {
    IcuPattern out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        switch (c) {
            case 'd':
                // One or two letters are the day of the month, three the short weekday name, and
                // four or more the full one.
                out.Field(run <= 2 ? Repeat('d', run) : run == 3 ? "EEE" : "EEEE");
                break;
            case 'M':
                out.Field(Repeat('M', run > 4 ? 4 : run));
                break;
            case 'y':
                // "y" alone would be the full year in ICU; the nearest form of the convention's
                // one-letter year within the century is the two-digit one.
                out.Field(run <= 2 ? "yy" : Repeat('y', run));
                break;
            case 'h':
            case 'H':
            case 'm':
            case 's':
                out.Field(Repeat(c, run > 2 ? 2 : run));
                break;
            case 'f':
            case 'F':
                out.Field(Repeat('S', run > 7 ? 7 : run));
                break;
            case 't':
                // The length of the run makes no difference: t and tt both give the whole marker.
                out.Field("a");
                break;
            case '/':
                // Only one character is consumed, so a repeated separator is written as often as
                // it appears.
                run = 1;
                out.Literal(dateSeparator);
                break;
            case ':':
                run = 1;
                out.Literal(timeSeparator);
                break;
            case '\'':
            case '"': {
                const std::size_t close = pattern.find(c, i + 1);
                // An unclosed quote runs to the end of the pattern, and there is then no closing
                // character to skip.
                const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
                out.Literal(pattern.substr(i + 1, end - i - 1));
                run = end - i + (close == std::string_view::npos ? 0 : 1);
                break;
            }
            case '\\':
                // A backslash at the very end stands for nothing: the run is 1 and the literal is
                // empty.
                run = i + 1 < pattern.size() ? 2 : 1;
                out.Literal(pattern.substr(i + 1, run - 1));
                break;
            default:
                run = 1;
                // This goes byte by byte; the bytes of a multi-byte UTF-8 character stay together
                // because they land in the same open run.
                out.Literal(pattern.substr(i, 1));
                break;
        }
        i += run;
    }
    return out.Finish();
}

}  // namespace Quenda::Platform
