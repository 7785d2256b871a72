// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/script/ScriptLine.h"
#include "platform/script/ScriptSession.h"

namespace Quenda::Platform {

class ScreenObject;

// The script language's commands, one small handler each, found by name in one table.
class ScriptCommands {
public:
    using Failure = ScriptSession::Failure;

    // The control a command names: the object, or why there is none.
    struct Target {
        ScreenObject* object = nullptr;
        std::string path;
        std::string failure;
    };

    struct Command {
        std::string_view name;
        // As the help and docs/SCREENS.md write it ("click PATH [ctrl|shift]").
        std::string_view usage;
        // One of the two: a command on the screen as a whole, or on the control its PATH names.
        Failure (*onScreen)(ScriptSession&, ScriptLine&) = nullptr;
        Failure (*onControl)(ScriptSession&, ScriptLine&, const Target&) = nullptr;
        // The control may be missing (the command checks that it is).
        bool takesMissing = false;
    };

    static const std::vector<Command>& All();
    // Runs one line that is no comment.
    static Failure Execute(ScriptSession& session, std::string_view line);
};

}  // namespace Quenda::Platform
