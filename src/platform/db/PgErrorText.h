// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace Quenda::Platform {

// What a coach reads when the server cannot be used: libpq's and the server's English
// messages turned into the common causes in Spanish. The raw message belongs in the log.
class PgErrorText {
public:
    static std::string ForCoach(std::string_view message);
};

}  // namespace Quenda::Platform
