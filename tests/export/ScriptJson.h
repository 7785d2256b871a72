// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quenda::Testing {

// A reader script's JSON: argv (the interpreter first) is started with its standard output
// in `output`, and what it wrote is parsed; an empty object when it wrote nothing. A failed
// run fails the test with `failure`.
nlohmann::json ScriptJson(std::vector<std::string> argv, const std::filesystem::path& output,
                          const std::string& failure);

}  // namespace Quenda::Testing
