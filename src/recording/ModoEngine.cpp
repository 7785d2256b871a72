// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/ModoEngine.h"

#include <charconv>

#include "platform/log/Log.h"
#include "recording/FormEngineModos.h"

namespace Quenda {

// Records a series of a fixed number of jumps, read from the form's repetitions label when the run
// starts. Each line received either adds a jump or is ignored, and the device is armed again until
// the target is reached; then listening stops and onFinish is emitted. Removing a jump from a full
// series reopens it.
void ModoEngine::StartJumps() {
    SubscribeDataReceive();
    maxCount = 0;
    const auto* modos = form ? dynamic_cast<const FormEngineModos*>(form.get()) : nullptr;
    if (modos != nullptr && modos->repeticionesText) {
        const std::string& text = modos->repeticionesText->text;
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, maxCount);
        // The whole text must be a number: "5x" parses as 5 but stops before the end, so it is
        // rejected.
        if (ec != std::errc() || ptr != end) {
            Platform::Log::Warning("Repeticiones no válidas: " + text);
            maxCount = 0;
        }
    }
    ClearRun();
    BeginRun();
    _target = maxCount < 1 ? 0 : maxCount;
    if (_target == 0) {
        UnsubscribeDataReceive();
        return;
    }
    SendMessageToBT();
}

bool ModoEngine::runComplete() const {
    return run().has_value() && static_cast<int>(_currentEntrenamientos.size()) >= _target;
}

void ModoEngine::HandleOnDataReceive(const std::string& s) {
    if (static_cast<int>(_currentEntrenamientos.size()) >= _target) return;
    // A line that is not a measurement does not count: the device answered, so it is armed
    // again for the jump still missing.
    if (!AddNewEntrenamiento(s)) {
        SendMessageToBT();
        return;
    }
    if (static_cast<int>(_currentEntrenamientos.size()) < _target) {
        SendMessageToBT();
        return;
    }
    UnsubscribeDataReceive();
    onFinish.Emit();
}

void ModoEngine::OnJumpRemoved() {
    // While still subscribed the device is already armed for the next jump; only a series that had
    // filled up needs listening and arming again.
    if (static_cast<int>(_currentEntrenamientos.size()) >= _target || isSubscribed()) return;
    SubscribeDataReceive();
    SendMessageToBT();
}

}  // namespace Quenda
