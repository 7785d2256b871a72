// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/script/ScriptRunner.h"

#include <sstream>

#include "platform/runtime/Application.h"
#include "platform/script/ScriptCommands.h"

namespace Quenda::Platform {

std::string ScriptRunner::Result::Describe() const {
    return ok ? std::string() : "línea " + std::to_string(line) + ": " + message;
}

ScriptRunner::ScriptRunner(Runtime& runtime, ScriptScreen& screen, ScriptDevice& device, float frameTime)
    : _session(runtime, screen, device, frameTime) {}

ScriptRunner::Result ScriptRunner::RunText(const std::string& script) {
    std::istringstream in(script);
    return Run(in);
}

ScriptRunner::Result ScriptRunner::Run(std::istream& script) {
    // Measurements come only from the script's "device" lines.
    _session.device().SetScripted(true);
    // The first command meets the screen as the user first sees it: started and drawn.
    _session.Frame();
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        if (ScriptSession::Failure failure = ScriptCommands::Execute(_session, std::string_view(line).substr(first)))
            return {false, number, *failure};
        if (Application::quitRequested()) break;
    }
    return {};
}

}  // namespace Quenda::Platform
