// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace Quenda::App {

// `quenda --copiar-base ORIGEN DESTINO [--reemplazar]` as the terminal sees it: the places
// checked before anything is opened, a password asked for a server that wants one, the
// jumps counted as they go, and one message for the outcome.
class CopyCommand {
public:
    // Exit statuses.
    static constexpr int Copied = 0;
    static constexpr int Failed = 1;
    static constexpr int BadArguments = 2;
    // Copied, but some texts were longer than their column and were cut.
    static constexpr int CopiedWithTextsCut = 3;

    // places: ORIGEN and DESTINO as given, or nothing when only --reemplazar was.
    static int Run(const std::vector<std::string>& places, bool replace);
};

}  // namespace Quenda::App
