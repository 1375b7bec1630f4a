#pragma once
// How a flying-coin case is made in code: a name, the element that flies (a template, or a sprite
// shown by a plain image of a given size) and its sounds. Chainable setters:
//
//   FloatingCloud::RegisterCase(FloatingCloudSettings("Coins", "Coin", {100, 100}).SetAudio(appear, collect));

#include "engine/Prefab.h"
#include "engine/audio/AudioClip.h"

#include <glm/vec2.hpp>
#include <string>

namespace curbside {

class FloatingCloudSettings {
public:
    static constexpr float DEFAULT_RADIUS = 200;

    // The given template flies.
    FloatingCloudSettings(std::string name, engine::Prefab prefab);
    // A template made here: an image of the named UI sprite, size reference units square-ish.
    FloatingCloudSettings(std::string name, std::string sprite, glm::vec2 size);

    FloatingCloudSettings& SetAudio(engine::AudioClipPtr appear, engine::AudioClipPtr collect);
    FloatingCloudSettings& SetRadius(float radius);

    std::string name;
    float cloudRadius = DEFAULT_RADIUS;
    engine::Prefab prefab;
    std::string sprite;  // empty when a template was given
    engine::AudioClipPtr appearAudioClip;
    engine::AudioClipPtr collectAudioClip;
};

}  // namespace curbside
