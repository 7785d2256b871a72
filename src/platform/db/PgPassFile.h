// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Quenda::Platform {

// libpq's password file ($PGPASSFILE, or ~/.pgpass): the one place a server password typed
// on the "Conexion" screen is kept, so that the settings never hold it. libpq reads it only
// when no one but its owner may read it; it is always written that way.
class PgPassFile {
public:
    // A larger file is not a password file: it is neither read nor replaced.
    static constexpr std::size_t MaxBytes = 1024 * 1024;

    static std::filesystem::path Path();

    // Keeps `password` for the server, base and user of `connection` (a field the text leaves
    // out matches any) as the file's first line, so that libpq takes it before any other
    // line for that server; the lines it makes useless go, every other line stays. False
    // when nothing was written, with the reason in `problem` (Spanish, without the password);
    // the old file is then left as it was. A file that exists but cannot be read whole
    // (denied, a link, a pipe or device, too large) is never replaced.
    static bool Store(const std::string& connection, const std::string& password, std::string& problem);

    // The file's text with `entry` (the four escaped key fields and the escaped password,
    // joined by ':') as its first line, without the lines that entry hides from libpq.
    static std::string WithEntry(std::string_view content, std::string_view entry);
};

}  // namespace Quenda::Platform
