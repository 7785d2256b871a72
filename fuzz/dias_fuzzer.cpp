// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of the settings value "Dias" on arbitrary text: no crash (also not on numbers
// far outside any calendar), and never more days than pieces.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "browser/LIDBEntrenamientos.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Quenda::Platform::Log::SetStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string dias(reinterpret_cast<const char*>(data), size);
    const auto days = Quenda::LIDBEntrenamientos::ParseDias(dias);
    const auto pieces = dias.empty() ? 0 : static_cast<std::size_t>(std::count(dias.begin(), dias.end(), '|')) + 1;
    if (days.size() > pieces) std::abort();
    return 0;
}
