// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/CsvWriter.h"

#include "platform/locale/Locale.h"

namespace Quenda {

// Builds the CSV in one growing string: Text and Value both pass through Field, which separates
// and quotes, and EndLine closes the line. The shared _lineStart flag keeps the separator off the
// first field of each line.
char CsvWriter::SeparatorForLocale() {
    return Platform::Locale::FormatNumber(0.5, "0.0").find(',') != std::string::npos ? ';' : ',';
}

CsvWriter::CsvWriter(char separator) : _separator(separator), _text("\xEF\xBB\xBF") {}

void CsvWriter::Text(std::string_view text) {
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) {
        // The prefix goes on before quoting, so it ends up inside the quotes.
        Field("'" + std::string(text));
    } else {
        Field(text);
    }
}

void CsvWriter::Value(std::string_view text) { Field(text); }

void CsvWriter::EndLine() {
    _text += "\r\n";
    _lineStart = true;
}

void CsvWriter::Field(std::string_view text) {
    if (!_lineStart) _text += _separator;
    _lineStart = false;
    // With ";" as separator, a;b"c becomes "a;b""c".
    if (text.find_first_of(std::string{_separator, '"', '\r', '\n'}) == std::string_view::npos) {
        _text += text;
        return;
    }
    _text += '"';
    for (char c : text) {
        if (c == '"') _text += '"';
        _text += c;
    }
    _text += '"';
}

}  // namespace Quenda
