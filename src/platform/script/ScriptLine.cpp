// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/script/ScriptLine.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>

namespace Quenda::Platform {

// Cuts a script line into words and converts them to values. Next consumes the line from the
// front, one token per call, while Rest returns what remains without consuming it. A quoted token
// may hold spaces, and an unclosed quote runs to the end of the line; at the end Next returns an
// empty string. The conversions answer with an empty optional for a malformed word.
std::string ScriptLine::Next() {
    while (!_rest.empty() && (_rest.front() == ' ' || _rest.front() == '\t')) _rest.remove_prefix(1);
    std::string token;
    if (!_rest.empty() && _rest.front() == '"') {
        const std::size_t end = _rest.find('"', 1);
        token = std::string(_rest.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1));
        _rest.remove_prefix(end == std::string_view::npos ? _rest.size() : end + 1);
    } else {
        const std::size_t end = _rest.find_first_of(" \t");
        token = std::string(_rest.substr(0, end));
        _rest.remove_prefix(end == std::string_view::npos ? _rest.size() : end);
    }
    return token;
}

std::string ScriptLine::Rest() const {
    std::string_view rest = _rest;
    // Drops only the one separator after the last token, so further leading spaces belong to the
    // text.
    if (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    return std::string(rest);
}

std::string ScriptLine::Quote(const std::string& text) { return "«" + text + "»"; }

std::string ScriptLine::Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            out += text[i + 1] == 'n' ? '\n' : '\\';
            // Skips the second character of the pair, so an escaped backslash before an n does not
            // become a line break.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string ScriptLine::Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

std::optional<bool> ScriptLine::YesNo(const std::string& word, const char* yes, const char* no) {
    if (word == yes) return true;
    if (word == no) return false;
    return std::nullopt;
}

std::optional<long> ScriptLine::Whole(const std::string& word) {
    long value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up: "12" passes, "12x" and an empty word fail.
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::optional<double> ScriptLine::Decimal(const std::string& word) {
    std::istringstream in(word);
    // Fixes the decimal sign as a point, whatever the global locale.
    in.imbue(std::locale::classic());
    double value = 0.0;
    // Reading "1.5x" stops before the end, so it is refused.
    if (!(in >> value) || !in.eof() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace Quenda::Platform
