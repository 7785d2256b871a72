// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace Quenda::Platform {

/// UTF-8 to UTF-16 conversion as the workbook stores text.
class Utf16 {
public:
    /// Appends the UTF-16 form of `utf8` to `out`. Malformed sequences become U+FFFD, so
    /// text from any source can be written without failing.
    static void Append(std::string_view utf8, std::u16string& out);
    static std::u16string FromUtf8(std::string_view utf8);
};

}  // namespace Quenda::Platform
