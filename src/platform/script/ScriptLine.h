// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Quenda::Platform {

// The words of one script line, read left to right, and the readings of its values.
class ScriptLine {
public:
    explicit ScriptLine(std::string_view text) : _rest(text) {}

    // The next word, or a double-quoted text.
    std::string Next();
    // What is left after the single separating space: a text may start with spaces.
    std::string Rest() const;

    static std::string Quote(const std::string& text);
    // "\n" and "\\" in an expected text, and back.
    static std::string Unescape(const std::string& text);
    static std::string Escape(const std::string& text);
    static std::optional<bool> YesNo(const std::string& word, const char* yes, const char* no);
    static std::optional<long> Whole(const std::string& word);
    // A finite decimal number with "." as its separator, whatever the locale.
    static std::optional<double> Decimal(const std::string& word);

private:
    std::string_view _rest;
};

}  // namespace Quenda::Platform
