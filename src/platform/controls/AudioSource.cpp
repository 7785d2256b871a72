// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/AudioSource.h"

namespace Quenda::Platform {

void AudioSource::Play() {
    ++_playCount;
    onAnyPlay.Emit(clip);
}

}  // namespace Quenda::Platform
