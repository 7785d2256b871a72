#pragma once

#include <cstdint>
#include <string>

#include "recording/EngineBase.h"

namespace Quenda {

// The series mode: a run of one kind of jump with the number of repetitions read from the
// series form when the run starts; the device is armed once before each jump of the run.
class ModoEngine : public EngineBase {
public:
    std::int32_t maxCount = 0;

    void StartJumps() override;
    void HandleOnDataReceive(const std::string& s) override;
};

}  // namespace Quenda
