#pragma once
// The named clips gameplay and UI play. A clip that could not be made is null; playing it logs.

#include "engine/audio/AudioClip.h"

namespace curbside {

struct Sounds {
    engine::AudioClipPtr buttonSound;
    engine::AudioClipPtr matchSound;
    engine::AudioClipPtr completeSound;
    engine::AudioClipPtr failSound;
    engine::AudioClipPtr clickSound;
    engine::AudioClipPtr clickBlockedSound;
};

}  // namespace curbside
