#pragma once
// Typed tweens on a camera's projection, free functions like the transform ones:
//
//   curbside::DOSize(camera, 7.5f, 0.4f)->SetEasing(Ease::Type::CubicOut);
//
// A camera that is destroyed (alone or with its object) ends the tween without a write.

#include "core/tween/TweenCase.h"
#include "core/tween/TweenCaseFunction.h"
#include "core/tween/UpdateMethod.h"
#include "engine/Camera.h"

namespace curbside {

namespace CameraTweenCases {

// Half the view height of the orthographic projection.
class CameraSize final : public TweenCaseFunction<engine::Camera, float> {
public:
    CameraSize(engine::Camera* tweenObject, float resultValue);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// The vertical field of view of the perspective projection, in degrees.
class CameraFOV final : public TweenCaseFunction<engine::Camera, float> {
public:
    CameraFOV(engine::Camera* tweenObject, float resultValue);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

}  // namespace CameraTweenCases

TweenCase::Ptr DOSize(engine::Camera* camera, float resultValue, float time, float delay = 0, bool unscaledTime = false,
                      UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOFieldOfView(engine::Camera* camera, float resultValue, float time, float delay = 0,
                             bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);

}  // namespace curbside
