// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "recording/EngineBase.h"

namespace Quenda {

// The series mode: a run of one kind of jump with the number of repetitions read from the
// series form when the run starts; the device is armed once before each jump of the run. A
// jump removed from the run is expected again: the device is armed until the run is complete.
class ModoEngine : public EngineBase {
public:
    std::int32_t maxCount = 0;

    void StartJumps() override;
    void HandleOnDataReceive(const std::string& s) override;
    bool runComplete() const override;
    int expectedJumps() const override { return _target; }

protected:
    void OnJumpRemoved() override;

private:
    // The jumps the run takes, fixed when it starts: the rows on screen never decide it.
    int _target = 0;
};

}  // namespace Quenda
