#pragma once
// Typed tweens on transforms. They are free functions taking the transform first, so a call
// reads like an operation on the target:
//
//   curbside::DOMove(transform, glm::vec3(0, 1, 0), 0.3f)->SetEasing(Ease::Type::CubicOut);
//
// For a component, pass component->transform(). Each operation reads its start value from the
// transform now, applies delay, duration, time mode and list, starts the tween and returns it.
// A null or destroyed transform gives a tween that ends on its first step without writing or
// calling its listeners. The tween classes behind them live in TransformTweenCaseTypes.h.

#include "core/tween/Ease.h"
#include "core/tween/TweenCase.h"
#include "core/tween/UpdateMethod.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <span>

namespace engine {
class Transform;
}

namespace curbside {

// Which local axis DOLookAt2D turns toward the point.
enum class LookAtType : std::int32_t { Up = 0, Right = 1, Forward = 2 };

// World position.
TweenCase::Ptr DOMove(engine::Transform* transform, const glm::vec3& resultValue, float time, float delay = 0,
                      bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
// Toward another object's position, re-read every step.
TweenCase::Ptr DOMove(engine::Transform* transform, engine::Transform* target, float time, float delay = 0,
                      bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
// One world axis; the other axes are re-read every step.
TweenCase::Ptr DOMoveX(engine::Transform* transform, float resultValue, float time, float delay = 0,
                       bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOMoveY(engine::Transform* transform, float resultValue, float time, float delay = 0,
                       bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOMoveZ(engine::Transform* transform, float resultValue, float time, float delay = 0,
                       bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOMoveXZ(engine::Transform* transform, float x, float z, float time, float delay = 0,
                        bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);

TweenCase::Ptr DOLocalMove(engine::Transform* transform, const glm::vec3& resultValue, float time, float delay = 0,
                           bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOLocalMoveX(engine::Transform* transform, float resultValue, float time, float delay = 0,
                            bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOLocalMoveY(engine::Transform* transform, float resultValue, float time, float delay = 0,
                            bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOLocalMoveZ(engine::Transform* transform, float resultValue, float time, float delay = 0,
                            bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);

// Local scale; a float scales all three axes alike.
TweenCase::Ptr DOScale(engine::Transform* transform, const glm::vec3& resultValue, float time, float delay = 0,
                       bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOScale(engine::Transform* transform, float resultValue, float time, float delay = 0,
                       bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOScaleX(engine::Transform* transform, float resultValue, float time, float delay = 0,
                        bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOScaleY(engine::Transform* transform, float resultValue, float time, float delay = 0,
                        bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOScaleZ(engine::Transform* transform, float resultValue, float time, float delay = 0,
                        bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);

// Two phases: to firstScale in firstScaleTime, then to secondScale in secondScaleTime, each with
// its own easing (the tween's own easing is not used).
TweenCase::Ptr DOPushScale(engine::Transform* transform, const glm::vec3& firstScale, const glm::vec3& secondScale,
                           float firstScaleTime, float secondScaleTime,
                           Ease::Type firstScaleEasing = Ease::Type::Linear,
                           Ease::Type secondScaleEasing = Ease::Type::Linear, float delay = 0,
                           bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOPushScale(engine::Transform* transform, float firstScale, float secondScale, float firstScaleTime,
                           float secondScaleTime, Ease::Type firstScaleEasing = Ease::Type::Linear,
                           Ease::Type secondScaleEasing = Ease::Type::Linear, float delay = 0,
                           bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
// Uniform scale min -> max -> min over time; always in the per-frame list.
TweenCase::Ptr DOPingPongScale(engine::Transform* transform, float minValue, float maxValue, float time,
                               Ease::Type positiveScaleEasing = Ease::Type::Linear,
                               Ease::Type negativeScaleEasing = Ease::Type::Linear, float delay = 0,
                               bool unscaledTime = false);

// World rotation from Euler angles (degrees) interpolated component-wise.
TweenCase::Ptr DORotate(engine::Transform* transform, const glm::vec3& eulerAngles, float time, float delay = 0,
                        bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
// World rotation, unclamped quaternion interpolation.
TweenCase::Ptr DORotate(engine::Transform* transform, const glm::quat& rotation, float time, float delay = 0,
                        bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOLocalRotate(engine::Transform* transform, const glm::quat& rotation, float time, float delay = 0,
                             bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOLocalRotate(engine::Transform* transform, const glm::vec3& eulerAngles, float time, float delay = 0,
                             bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
// Turns by rotationVector degrees per second for the whole time; writes nothing at the end.
TweenCase::Ptr DORotateConstant(engine::Transform* transform, const glm::vec3& rotationVector, float time,
                                float delay = 0, bool unscaledTime = false,
                                UpdateMethod tweenType = UpdateMethod::Update);
// Turns to look from the current position at the point.
TweenCase::Ptr DOLookAt(engine::Transform* transform, const glm::vec3& point, float time, float delay = 0,
                        bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
// Turns about the world z axis only, so that the chosen axis points at the point.
TweenCase::Ptr DOLookAt2D(engine::Transform* transform, const glm::vec3& point, LookAtType type, float time,
                          float delay = 0, bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);

// Jitters around the start position with a growing amplitude; ends where it started.
TweenCase::Ptr DOShake(engine::Transform* transform, float magnitude, float time, float delay = 0,
                       bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
// A cubic curve to target whose two key points are lifted by upOffset and pushed sideways by
// rightOffset, with a random spread along the way.
TweenCase::Ptr DOBezierMove(engine::Transform* transform, const glm::vec3& target, float upOffset, float rightOffset,
                            float time, float delay = 0, bool unscaledTime = false,
                            UpdateMethod tweenType = UpdateMethod::Update);
// The same curve, ending on a moving object's current position.
TweenCase::Ptr DOBezierFollow(engine::Transform* transform, engine::Transform* target, float upOffset,
                              float rightOffset, float time, float delay = 0, bool unscaledTime = false,
                              UpdateMethod tweenType = UpdateMethod::Update);
// Straight segments through the points, progress shared out by length; ends on the last point.
TweenCase::Ptr DoPath(engine::Transform* transform, std::span<const glm::vec3> points, float time, float delay = 0,
                      bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
// Chases the target at speed units per second, without a time limit, until within
// minimumDistance; ends on the target's position.
TweenCase::Ptr DoFollow(engine::Transform* transform, engine::Transform* target, float speed, float minimumDistance,
                        float delay = 0, bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);

}  // namespace curbside
