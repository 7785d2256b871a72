// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Component.h"

namespace Quenda::Platform {

// The keys a screen, or a part of it, answers to, as the F1 panel lists them. Any shown
// object may carry one; the panel lists every shown one in tree order.
class KeyHints : public Component {
public:
    struct Hint {
        std::string keys;
        std::string action;
    };

    void Add(std::string keys, std::string action) { _hints.push_back({std::move(keys), std::move(action)}); }
    const std::vector<Hint>& hints() const { return _hints; }

private:
    std::vector<Hint> _hints;
};

}  // namespace Quenda::Platform
