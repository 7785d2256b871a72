// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace Quenda {

// A CSV text as RFC 4180 gives it (fields joined by the separator, lines ended by CRLF, a field
// quoted when it holds the separator, a quote or a line break, quotes doubled inside), in UTF-8
// with a byte order mark so spreadsheets take it as UTF-8. Text that a spreadsheet would run as
// a formula (starting with "=", "+", "-", "@", a tab or a carriage return, which spreadsheets
// skip before reading the formula) is written with a leading "'".
class CsvWriter {
public:
    // ";" where the locale writes decimal commas (so numbers keep their comma), "," otherwise.
    static char SeparatorForLocale();

    explicit CsvWriter(char separator);

    // A field of free text: names, comments.
    void Text(std::string_view text);
    // A field the application wrote itself (a number in the locale's format, a date): only
    // quoted when it must be, never prefixed.
    void Value(std::string_view text);
    void EndLine();

    const std::string& text() const { return _text; }
    char separator() const { return _separator; }

private:
    void Field(std::string_view text);

    char _separator;
    bool _lineStart = true;
    std::string _text;
};

}  // namespace Quenda
