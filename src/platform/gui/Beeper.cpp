// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/Beeper.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/controls/AudioSource.h"
#include "platform/log/Log.h"

namespace Quenda::Platform {

namespace {
constexpr int kRate = 44100;
constexpr double kFrequency = 1000.0;
constexpr double kSeconds = 0.09;
constexpr double kFadeSeconds = 0.005;

// ALSA's error printer, silent.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);
}  // namespace

void Beeper::LibraryCloser::operator()(void* library) const { dlclose(library); }

Beeper::Beeper() {
    // SDL's ALSA driver loads libasound, which prints every failure of its search for a device on
    // standard error (eight lines on a machine without a sound card). The same library, loaded
    // first here, is told to keep quiet; the failure is logged once below.
    _alsa.reset(dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL));
    if (_alsa) {
        if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(_alsa.get(), "snd_lib_error_set_handler")))
            set(&IgnoreAlsaError);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Sin sonido: ") + SDL_GetError());
        return;
    }
    _subsystem = true;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    SDL_AudioSpec have{};
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device == 0) {
        Log::Warning(std::string("Sin sonido: ") + SDL_GetError());
        return;
    }
    const int samples = static_cast<int>(kRate * kSeconds);
    const int fade = static_cast<int>(kRate * kFadeSeconds);
    _clip.resize(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i) {
        // Short fades at both ends keep the speaker from clicking.
        const double envelope = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(samples - i) / fade});
        const double wave = std::sin(2.0 * M_PI * kFrequency * i / kRate);
        _clip[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(9000.0 * envelope * wave);
    }
    SDL_PauseAudioDevice(_device, 0);
    _listenerId = AudioSource::onAnyPlay.Add([this](const std::string&) { Play(); });
}

Beeper::~Beeper() {
    if (_listenerId != 0) AudioSource::onAnyPlay.Remove(_listenerId);
    if (_device != 0) SDL_CloseAudioDevice(_device);
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Beeper::Play() {
    if (_device == 0) return;
    SDL_ClearQueuedAudio(_device);
    SDL_QueueAudio(_device, _clip.data(), static_cast<Uint32>(_clip.size() * sizeof(std::int16_t)));
}

}  // namespace Quenda::Platform
