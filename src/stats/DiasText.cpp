// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/DiasText.h"

#include "records/DateTimeExtend.h"

namespace Quenda {

// Puts the separator before each day except the first, so the text never starts or ends with one.
std::string DiasText::Join(const std::vector<Platform::DateTime>& dias) {
    std::string text;
    for (const Platform::DateTime& dia : dias) {
        if (!text.empty()) text += '|';
        text += std::to_string(DateTimeExtend::ToUnixTimestamp(dia));
    }
    return text;
}

}  // namespace Quenda
