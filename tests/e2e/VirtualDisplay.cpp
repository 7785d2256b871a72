// SPDX-License-Identifier: GPL-3.0-or-later
#include "VirtualDisplay.h"

#include <unistd.h>

#include <vector>

namespace Quenda::Testing {

VirtualDisplay::VirtualDisplay(const std::filesystem::path& folder, const std::string& screen) {
    int fds[2];
    if (pipe(fds) != 0) return;
    // Xvfb writes the display number it chose to descriptor 3, which is how the pipe's write end
    // reaches it.
    _server = std::make_unique<WindowProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"},
        std::vector<std::string>{}, folder / "xvfb.log", fds[1]);
    // While this copy stayed open, the loop below would never see the end if Xvfb died without
    // writing.
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) _name = ":" + number;
}

}  // namespace Quenda::Testing
