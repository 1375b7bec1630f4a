#pragma once
// Typed tweens on sound sources, free functions like the transform ones:
//
//   curbside::DOVolume(source, 0.0f, 0.5f, 0, true);  // fade out over half a second of real time
//
// A source that is destroyed (alone or with its object) ends the tween without a write.

#include "core/tween/TweenCase.h"
#include "core/tween/TweenCaseFunction.h"
#include "core/tween/UpdateMethod.h"
#include "engine/audio/AudioSource.h"

namespace curbside {

namespace AudioTweenCases {

class Volume final : public TweenCaseFunction<engine::AudioSource, float> {
public:
    Volume(engine::AudioSource* tweenObject, float resultValue);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

}  // namespace AudioTweenCases

TweenCase::Ptr DOVolume(engine::AudioSource* source, float resultValue, float time, float delay = 0,
                        bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);

}  // namespace curbside
