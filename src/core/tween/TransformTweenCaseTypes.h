/*
 * Declares the tween cases that move, turn and scale a transform. Each derives from
 * TweenCaseFunction, which is given the object and the end value, and adds what its own motion
 * needs. Invoke writes one step, given the step's time, and DefaultComplete settles the object at
 * the end. Both use tweenObject without a null check, while the constructors do check it, so a
 * case may be built without an object but not stepped. Cases that write part of a vector read the
 * rest from the object each time, so tweens on different axes can run side by side.
 */
#pragma once
// The tweens behind the transform operations of TransformTweenCases.h.

#include "core/tween/Ease.h"
#include "core/tween/TransformTweenCases.h"
#include "core/tween/TweenCaseFunction.h"
#include "engine/Transform.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace curbside::TransformTweenCases {

using engine::Transform;

// Both ends are fixed at construction; moving the object by other means is overwritten at the next
// step.
class Position final : public TweenCaseFunction<Transform, glm::vec3> {
public:
    Position(Transform* tweenObject, const glm::vec3& resultValue);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// Toward another transform whose position is read again every step.
class PositionTransform final : public TweenCaseFunction<Transform, glm::vec3> {
public:
    PositionTransform(Transform* tweenObject, Transform* target);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;

private:
    // Not owned. The constructor registers it with RequireAlso, and the steps then read it without
    // a check of their own.
    Transform* target;
};

// One world axis (0 x, 1 y, 2 z); the others are read again every step.
template <int Axis>
class PositionAxis final : public TweenCaseFunction<Transform, float> {
public:
    PositionAxis(Transform* tweenObject, float resultValue) : TweenCaseFunction(tweenObject, resultValue) {
        // Only the chosen component is kept as the start, so changes to the other two do not
        // matter here.
        if (tweenObject) startValue = tweenObject->position()[Axis];
    }
    void Invoke(float) override { Write(Lerp()); }
    void DefaultComplete() override { Write(resultValue); }

private:
    // The setter takes a whole vector, hence read, replace one component, write back. A y tween to
    // 5 on an object at (1, 2, 3) ends at (1, 5, 3).
    void Write(float value) {
        glm::vec3 position = tweenObject->position();
        position[Axis] = value;
        tweenObject->SetPosition(position);
    }
};
using PositionX = PositionAxis<0>;
using PositionY = PositionAxis<1>;
using PositionZ = PositionAxis<2>;

// World x and z as one (x, z) pair; y is read again every step.
class PositionXZ final : public TweenCaseFunction<Transform, glm::vec2> {
public:
    PositionXZ(Transform* tweenObject, float x, float z);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;

private:
    // Takes x and z as the pair's first and second components and keeps the object's current y.
    void Write(const glm::vec2& xz);
};

// Like Position, but reads and writes the local position.
class LocalMove final : public TweenCaseFunction<Transform, glm::vec3> {
public:
    LocalMove(Transform* tweenObject, const glm::vec3& resultValue);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// PositionAxis for the local position, with the same numbering of axes.
template <int Axis>
class LocalPositionAxis final : public TweenCaseFunction<Transform, float> {
public:
    LocalPositionAxis(Transform* tweenObject, float resultValue) : TweenCaseFunction(tweenObject, resultValue) {
        if (tweenObject) startValue = tweenObject->localPosition()[Axis];
    }
    void Invoke(float) override { Write(Lerp()); }
    void DefaultComplete() override { Write(resultValue); }

private:
    // Reads the local position at the moment of writing, so a tween on another axis keeps its
    // progress.
    void Write(float value) {
        glm::vec3 position = tweenObject->localPosition();
        position[Axis] = value;
        tweenObject->SetLocalPosition(position);
    }
};
using LocalPositionX = LocalPositionAxis<0>;
using LocalPositionY = LocalPositionAxis<1>;
using LocalPositionZ = LocalPositionAxis<2>;

class Scale final : public TweenCaseFunction<Transform, glm::vec3> {
public:
    Scale(Transform* tweenObject, const glm::vec3& resultValue);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// One component of the local scale, numbered as in PositionAxis.
template <int Axis>
class ScaleAxis final : public TweenCaseFunction<Transform, float> {
public:
    ScaleAxis(Transform* tweenObject, float resultValue) : TweenCaseFunction(tweenObject, resultValue) {
        if (tweenObject) startValue = tweenObject->localScale()[Axis];
    }
    void Invoke(float) override { Write(Lerp()); }
    void DefaultComplete() override { Write(resultValue); }

private:
    // Starting from the current scale keeps the other two components as they are now, not as they
    // were at construction.
    void Write(float value) {
        glm::vec3 scale = tweenObject->localScale();
        scale[Axis] = value;
        tweenObject->SetLocalScale(scale);
    }
};
using ScaleX = ScaleAxis<0>;
using ScaleY = ScaleAxis<1>;
using ScaleZ = ScaleAxis<2>;

// Start -> firstScaleValue in firstTime, then -> secondScaleValue (the result) in the rest of the
// duration, each phase with its own easing.
class PushScale final : public TweenCaseFunction<Transform, glm::vec3> {
public:
    // secondScaleValue is handed to the base as the result, which is why there is no member for
    // it.
    PushScale(Transform* tweenObject, const glm::vec3& firstScaleValue, const glm::vec3& secondScaleValue,
              float firstTime, Ease::Type firstScaleEasing, Ease::Type secondScaleEasing);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;

private:
    glm::vec3 firstScaleValue;
    // In seconds, compared with duration times state, so changing the duration alters only the
    // second phase.
    float firstTime;
    // Obtained from Ease::GetFunction and only pointed to; this class does not delete them.
    const Ease::IEasingFunction* firstScaleEasing;
    const Ease::IEasingFunction* secondScaleEasing;
};

// Uniform scale min -> max -> min on its own clock (the deltas it was stepped with).
class PingPongScale final : public TweenCaseFunction<Transform, float> {
public:
    // time covers the whole pulse, up and down; each half gets half of it.
    PingPongScale(Transform* tweenObject, float minValue, float maxValue, float time, Ease::Type positiveScaleEasing,
                  Ease::Type negativeScaleEasing);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;

private:
    float minValue;
    float maxValue;
    float halfTime;
    // Grows only in Invoke and is not derived from state, so the pulse does not follow a state
    // changed by other means.
    float totalTime = 0;
    // For the climb to maxValue; the negative one is for the way back.
    const Ease::IEasingFunction* positiveScaleEasing;
    const Ease::IEasingFunction* negativeScaleEasing;
};

// World rotation from Euler angles interpolated component-wise.
class RotateAngle final : public TweenCaseFunction<Transform, glm::vec3> {
public:
    RotateAngle(Transform* tweenObject, const glm::vec3& resultValue);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// Blends the quaternions along the shorter arc, so unlike RotateAngle it never makes a turn of
// more than half a circle between its ends.
class RotateQuaternion final : public TweenCaseFunction<Transform, glm::quat> {
public:
    RotateQuaternion(Transform* tweenObject, const glm::quat& resultValue);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// The same blend as RotateQuaternion, on the local rotation.
class LocalRotate final : public TweenCaseFunction<Transform, glm::quat> {
public:
    LocalRotate(Transform* tweenObject, const glm::quat& resultValue);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// Blends the three local angles as plain numbers, so the size and direction of the turn follow
// from the numbers given.
class LocalRotateAngle final : public TweenCaseFunction<Transform, glm::vec3> {
public:
    LocalRotateAngle(Transform* tweenObject, const glm::vec3& resultValue);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// Degrees per second about the local axes; the value is the rotation vector.
class RotateConstant final : public TweenCaseFunction<Transform, glm::vec3> {
public:
    RotateConstant(Transform* tweenObject, const glm::vec3& rotationVector);
    void Invoke(float deltaTime) override;
    // There is no final pose to settle on, so the object keeps the rotation it has reached.
    void DefaultComplete() override {}
};

// Turns +z toward the point, along a clamped slerp that cannot overshoot.
class LookAt final : public TweenCaseFunction<Transform, glm::quat> {
public:
    LookAt(Transform* tweenObject, const glm::vec3& point);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// Turns about z only, in degrees, so that the object's x or y axis points at the target in the xy
// plane.
class LookAt2D final : public TweenCaseFunction<Transform, float> {
public:
    LookAt2D(Transform* tweenObject, const glm::vec3& point, LookAtType type);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
    // The final angle in degrees, known from construction on, with the quarter turn for
    // LookAtType::Up already taken off.
    float RotationZ() const { return resultValue; }
};

// The value is the magnitude.
class Shake final : public TweenCaseFunction<Transform, float> {
public:
    Shake(Transform* tweenObject, float magnitude);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;

private:
    // The centre of the shaking and the place the object returns to on completion. It is separate
    // because the base's value holds the magnitude.
    glm::vec3 startPosition{0.0f};
};

// The four control points of the cubic curves of BezierPosition and BezierFollow.
struct BezierKeys {
    // With the two key points this makes three stored points. The fourth, the end, is passed to
    // Evaluate, so one set of keys can serve a goal that moves.
    glm::vec3 start;
    glm::vec3 keyPoint1;
    glm::vec3 keyPoint2;
    // Key points lifted by upOffset, pushed along the path's right side by rightOffset and spread
    // randomly along the path by up to two units either way.
    static BezierKeys Make(const glm::vec3& start, const glm::vec3& end, float upOffset, float rightOffset);
    glm::vec3 Evaluate(const glm::vec3& end, float t) const;  // t clamped to 0..1
};

class BezierPosition final : public TweenCaseFunction<Transform, glm::vec3> {
public:
    BezierPosition(Transform* tweenObject, const glm::vec3& target, float upOffset, float rightOffset);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
    // All zero if the tween was built without an object, since no curve is laid out then.
    const BezierKeys& Keys() const { return keys; }

private:
    BezierKeys keys{};
};

// The curve of BezierPosition with its end on a moving target; progress still comes from the
// tween's state, so the time taken does not depend on how far the target goes.
class BezierFollow final : public TweenCaseFunction<Transform, glm::vec3> {
public:
    BezierFollow(Transform* tweenObject, Transform* target, float upOffset, float rightOffset);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;

private:
    // Not owned, and registered with RequireAlso like the target of PositionTransform.
    Transform* target;
    BezierKeys keys{};
};

// The value is the last point.
class Path final : public TweenCaseFunction<Transform, glm::vec3> {
public:
    Path(Transform* tweenObject, std::span<const glm::vec3> points);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
    // The progress at which each segment ends, one entry per point. The entries never decrease and
    // the last is 1, so longer segments get a larger share of the time.
    const std::vector<float>& MaxStateValues() const { return maxStateValues; }

private:
    std::size_t CurrentIndex() const;
    // Progress within one segment, before easing; never below 0.
    float SegmentProgress(std::size_t index) const;

    // Copied from the span, so the caller's array need not outlive the constructor. Segment i ends
    // at points[i] and begins at the point before it, or at startValue for i = 0.
    std::vector<glm::vec3> points;
    std::vector<float> maxStateValues;
};

// Chases a moving target at a set speed and calls Complete itself once near enough, so the
// distance ends it and not only the duration.
class Follow final : public TweenCaseFunction<Transform, glm::vec3> {
public:
    Follow(Transform* tweenObject, Transform* target, float speed, float minimumDistance);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;

private:
    Transform* target;
    // World units per second, as it is multiplied by the step's time.
    float speed;
    float minimumDistanceSqr;
};

}  // namespace curbside::TransformTweenCases
