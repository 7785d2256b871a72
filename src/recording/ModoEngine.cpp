#include "recording/ModoEngine.h"

#include <charconv>

#include "platform/log/Log.h"
#include "recording/FormEngineModos.h"

namespace Quenda {

void ModoEngine::StartJumps() {
    SubscribeDataReceive();
    maxCount = 0;
    const auto* modos = form ? dynamic_cast<const FormEngineModos*>(form.get()) : nullptr;
    if (modos != nullptr && modos->repeticionesText) {
        const std::string& text = modos->repeticionesText->text;
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, maxCount);
        if (ec != std::errc() || ptr != end) {
            Platform::Log::Warning("Repeticiones no válidas: " + text);
            maxCount = 0;
        }
    }
    ClearRun();
    SendMessageToBT();
}

void ModoEngine::HandleOnDataReceive(const std::string& s) {
    const std::int32_t n = currentCount();
    if (n < maxCount) {
        SendMessageToBT();
        AddNewEntrenamiento(s);
    } else if (n == maxCount) {
        // A line that is not a measurement does not end the run: the device answered, so it is
        // armed again for the jump still missing.
        if (!AddNewEntrenamiento(s)) {
            SendMessageToBT();
            return;
        }
        onFinish.Emit();
        UnsubscribeDataReceive();
    }
}

}  // namespace Quenda
