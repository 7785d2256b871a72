#include "platform/controls/AudioSource.h"

namespace Quenda::Platform {

void AudioSource::Play() {
    ++_playCount;
    onAnyPlay.Emit(clip);
}

}  // namespace Quenda::Platform
