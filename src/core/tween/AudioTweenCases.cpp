/*
 * Fades a source's volume toward a given result: the constructor captures the starting level,
 * Invoke writes the interpolated one, and completion writes the result itself.
 */
#include "core/tween/AudioTweenCases.h"

#include "core/tween/TweenHandle.h"
namespace curbside {

namespace AudioTweenCases {

Volume::Volume(engine::AudioSource* source, float result) : TweenCaseFunction(source, result) {
    // Read when the tween is built, not when its delay has passed.
    if (source) startValue = source->volume();
}
void Volume::Invoke(float) {
    tweenObject->SetVolume(Lerp());
}
void Volume::DefaultComplete() {
    tweenObject->SetVolume(resultValue);
}

}  // namespace AudioTweenCases

TweenCase::Ptr DOVolume(engine::AudioSource* source, float resultValue, float time, float delay, bool unscaledTime,
                        UpdateMethod tweenType) {
    auto tween = MakeTween<AudioTweenCases::Volume>(source, resultValue);
    return StartTypedTween(std::move(tween), time, delay, unscaledTime, tweenType);
}

}  // namespace curbside
