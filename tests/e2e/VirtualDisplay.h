// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "WindowProcess.h"

namespace Quenda::Testing {

// Xvfb on a display number it picks itself; stopped when this goes, whatever happened. Its
// log goes to xvfb.log in `folder`.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::filesystem::path& folder, const std::string& screen = "1280x800x24");
    // ":N", or empty when the server did not start.
    const std::string& name() const { return _name; }

private:
    std::unique_ptr<WindowProcess> _server;
    std::string _name;
};

}  // namespace Quenda::Testing
