// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"

namespace Quenda::Platform {

// Plays a named clip. Without a sound backend a play is only counted; a backend listens to
// onAnyPlay.
class AudioSource : public Component {
public:
    std::string clip;

    // Starts the clip from its beginning, also when it is still playing.
    void Play();
    int playCount() const { return _playCount; }

    static inline Event<std::string> onAnyPlay;

private:
    int _playCount = 0;
};

}  // namespace Quenda::Platform
