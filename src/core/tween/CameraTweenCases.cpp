/*
 * Animates a camera's orthographic size or its field of view. Both tweens work alike: the
 * constructor takes the start from the camera, Invoke overwrites the field with the interpolated
 * value, and completion writes the result. The free functions build a tween and start it with the
 * caller's timing.
 */
#include "core/tween/CameraTweenCases.h"

#include "core/tween/TweenHandle.h"

namespace curbside {

namespace CameraTweenCases {

CameraSize::CameraSize(engine::Camera* camera, float result) : TweenCaseFunction(camera, result) {
    if (camera) startValue = camera->orthographicSize;
}
void CameraSize::Invoke(float) {
    tweenObject->orthographicSize = Lerp();
}
void CameraSize::DefaultComplete() {
    // Sets the exact result, so the final size does not depend on where the last interpolated step
    // landed.
    tweenObject->orthographicSize = resultValue;
}

CameraFOV::CameraFOV(engine::Camera* camera, float result) : TweenCaseFunction(camera, result) {
    // The start is fixed here, before any delay runs.
    if (camera) startValue = camera->fieldOfView;
}
void CameraFOV::Invoke(float) {
    tweenObject->fieldOfView = Lerp();
}
void CameraFOV::DefaultComplete() {
    tweenObject->fieldOfView = resultValue;
}

}  // namespace CameraTweenCases

TweenCase::Ptr DOSize(engine::Camera* camera, float resultValue, float time, float delay, bool unscaledTime,
                      UpdateMethod tweenType) {
    auto tween = MakeTween<CameraTweenCases::CameraSize>(camera, resultValue);
    return StartTypedTween(std::move(tween), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOFieldOfView(engine::Camera* camera, float resultValue, float time, float delay, bool unscaledTime,
                             UpdateMethod tweenType) {
    auto tween = MakeTween<CameraTweenCases::CameraFOV>(camera, resultValue);
    return StartTypedTween(std::move(tween), time, delay, unscaledTime, tweenType);
}

}  // namespace curbside
