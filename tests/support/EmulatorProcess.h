// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace Quenda::Testing {

// Runs tools/jumpmat-emulator with the given options and reads the pseudo-terminal path it
// prints. The process is ended when this object goes.
class EmulatorProcess {
public:
    explicit EmulatorProcess(const std::vector<std::string>& options);
    ~EmulatorProcess();
    EmulatorProcess(const EmulatorProcess&) = delete;
    EmulatorProcess& operator=(const EmulatorProcess&) = delete;

    const std::string& slavePath() const { return _slavePath; }
    bool running();

private:
    int _pid = -1;
    std::string _slavePath;
};

} // namespace Quenda::Testing
