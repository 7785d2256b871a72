// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <SDL.h>

namespace Quenda::Platform {

// A short synthesised beep through SDL audio; every AudioSource.Play() starts it again. Without
// an audio device it stays silent.
class Beeper {
public:
    Beeper();
    Beeper(const Beeper&) = delete;
    Beeper& operator=(const Beeper&) = delete;
    ~Beeper();

    void Play();

private:
    struct LibraryCloser {
        void operator()(void* library) const;
    };

    // ALSA, when present, held open while its error printer is quieted.
    std::unique_ptr<void, LibraryCloser> _alsa;
    SDL_AudioDeviceID _device = 0;
    std::vector<std::int16_t> _clip;
    int _listenerId = 0;
    bool _subsystem = false;
};

}  // namespace Quenda::Platform
