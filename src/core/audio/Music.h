#pragma once
// The music record. Every clip field here is a candidate of AudioController::PlayRandomMusic.

#include "engine/audio/AudioClip.h"

#include <vector>

namespace curbside {

struct Music {
    engine::AudioClipPtr gameMusic;

    // The clip fields that hold a clip, in field order.
    std::vector<engine::AudioClipPtr> Fields() const {
        std::vector<engine::AudioClipPtr> out;
        if (gameMusic) out.push_back(gameMusic);
        return out;
    }
};

}  // namespace curbside
