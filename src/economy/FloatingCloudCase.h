#pragma once
// How a currency flies to its balance panel when paid out: whether it has a flying-coin case at
// all, the element to fly instead of its plain icon, and the sounds of the burst.

#include "engine/Prefab.h"
#include "engine/audio/AudioClip.h"

namespace curbside {

struct FloatingCloudCase {
    bool addToCloud = true;
    engine::Prefab specialPrefab;  // empty: the currency's icon flies
    engine::AudioClipPtr appearAudioClip;
    engine::AudioClipPtr collectAudioClip;
};

}  // namespace curbside
