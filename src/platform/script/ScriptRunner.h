// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <istream>
#include <string>

#include "platform/runtime/Runtime.h"
#include "platform/script/ScriptDevice.h"
#include "platform/script/ScriptScreen.h"
#include "platform/script/ScriptSession.h"

namespace Quenda::Platform {

// Runs the script language: one command per line, a line starting with "#" is a comment, at a
// fixed frame time of its own (in a window too). Commands act through the drawn screen as a
// person would: the pointer goes where the control was drawn, so a hidden, covered or disabled
// control cannot be used.
//   screen NAME | click PATH [ctrl|shift] | double-click PATH | toggle PATH on|off
//   select PATH INDEX | type PATH TEXT | slide PATH VALUE | key [shift+]NAME | frames N
//   seconds S | device LINE | hangup | screenshot FILE | locate PATH [INDEX]
//   expect PATH TEXT | expect-active PATH yes|no | expect-enabled PATH yes|no | expect-count PATH N
// PATH is the "/"-joined names from the screen's root, or its last names when they are unique;
// a PATH with spaces is written in double quotes. A PATH may name any row of a list kept only in
// view ("scrollContent/150/label"): the list brings the row into view first. expect-count on
// such a list's content counts the whole list. The commands are ScriptCommands.
class ScriptRunner {
public:
    struct Result {
        bool ok = true;
        int line = 0;
        std::string message;
        // "línea N: …", as the executable reports a failure.
        std::string Describe() const;
    };

    ScriptRunner(Runtime& runtime, ScriptScreen& screen, ScriptDevice& device, float frameTime = 1.0f / 60.0f);

    Result Run(std::istream& script);
    Result RunText(const std::string& script);
    // Runs one frame as the script does (the platform's events, then the runtime's frame).
    void Frame() { _session.Frame(); }

private:
    ScriptSession _session;
};

}  // namespace Quenda::Platform
