// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace Quenda::Platform {

// Translates the system's custom date-time patterns (the .NET custom format convention) to
// ICU SimpleDateFormat patterns. "/" and ":" become the given date and time separators, tt
// the AM/PM marker; every other literal is quoted so that ICU never reads it as a field.
class DateTimePattern {
public:
    // Patterns and separators in UTF-8; the result is an ICU pattern in UTF-8.
    static std::string ToIcu(std::string_view pattern, const std::string& dateSeparator,
                             const std::string& timeSeparator);
};

}  // namespace Quenda::Platform
