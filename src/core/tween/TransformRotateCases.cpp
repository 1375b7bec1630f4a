/*
 * Turns a transform by Euler angles, by quaternions, at a constant rate, or to face a point. The
 * angle cases blend numbers and so go whichever way the numbers lead, while the quaternion cases
 * take the shorter arc. Apart from RotateConstant, which adds to the current rotation every step,
 * the cases fix their start and result at construction and write a rotation between them. The two
 * look cases work out their result from the object's position at that moment, so moving it later
 * does not change the aim.
 */
#include "core/tween/TransformTweenCaseTypes.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace curbside::TransformTweenCases {

namespace {
constexpr float ZERO_DISTANCE = 0.00001f;

// Straight interpolation of the four components, along the shorter arc, normalised; t is not
// clamped.
glm::quat LerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
    // q and -q are the same rotation. A negative dot product means b is written on the far side,
    // and blending toward it would go the long way round.
    glm::quat to = glm::dot(a, b) < 0 ? -b : b;
    glm::quat q(a.w + (to.w - a.w) * t, a.x + (to.x - a.x) * t, a.y + (to.y - a.y) * t, a.z + (to.z - a.z) * t);
    float length = glm::length(q);
    // A zero quaternion cannot be normalised, so the start stands in for it.
    return length > 0 ? q / length : a;
}

// The rotation whose forward (+z) points along direction, with up kept near world up.
glm::quat LookRotation(const glm::vec3& direction) {
    // Needs a direction of non-zero length; LookAt checks this before calling.
    glm::vec3 forward = glm::normalize(direction);
    glm::vec3 up(0, 1, 0);
    // Nearly parallel to world up (within about 0.8 degrees) the cross product below would shrink
    // toward zero and give no usable right vector, so world z takes over.
    if (std::fabs(glm::dot(forward, up)) > 0.9999f) up = glm::vec3(0, 0, 1);
    glm::vec3 right = glm::normalize(glm::cross(up, forward));
    // The columns are the images of x, y and z. For forward = +z they come out as the plain axes,
    // that is, no rotation.
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}
}  // namespace

RotateAngle::RotateAngle(Transform* object, const glm::vec3& result) : TweenCaseFunction(object, result) {
    if (object) startValue = object->eulerAngles();
}
void RotateAngle::Invoke(float) {
    // Blending the numbers from 350 to 10 passes through 180 at the middle, not through 0.
    tweenObject->SetRotation(Transform::EulerToQuaternion(Lerp()));
}
void RotateAngle::DefaultComplete() {
    tweenObject->SetEulerAngles(resultValue);
}

RotateQuaternion::RotateQuaternion(Transform* object, const glm::quat& result) : TweenCaseFunction(object, result) {
    // Identity when there is no object, so the quaternion always holds a valid rotation.
    startValue = object ? object->rotation() : glm::quat(1, 0, 0, 0);
}
void RotateQuaternion::Invoke(float) {
    // With an unclamped t, an easing that overshoots turns past the result and comes back.
    tweenObject->SetRotation(LerpUnclamped(startValue, resultValue, Interpolate(state)));
}
void RotateQuaternion::DefaultComplete() {
    tweenObject->SetRotation(resultValue);
}

LocalRotate::LocalRotate(Transform* object, const glm::quat& result) : TweenCaseFunction(object, result) {
    startValue = object ? object->localRotation() : glm::quat(1, 0, 0, 0);
}
void LocalRotate::Invoke(float) {
    tweenObject->SetLocalRotation(LerpUnclamped(startValue, resultValue, Interpolate(state)));
}
void LocalRotate::DefaultComplete() {
    tweenObject->SetLocalRotation(resultValue);
}

LocalRotateAngle::LocalRotateAngle(Transform* object, const glm::vec3& result) : TweenCaseFunction(object, result) {
    if (object) startValue = object->localEulerAngles();
}
void LocalRotateAngle::Invoke(float) {
    tweenObject->SetLocalEulerAngles(Lerp());
}
void LocalRotateAngle::DefaultComplete() {
    tweenObject->SetLocalEulerAngles(resultValue);
}

RotateConstant::RotateConstant(Transform* object, const glm::vec3& rotationVector)
    : TweenCaseFunction(object, rotationVector) {}
void RotateConstant::Invoke(float deltaTime) {
    // Multiplying on the right turns about the object's own axes. A vector of (0, 90, 0) with a
    // step of 0.5 s adds 45 degrees about local y.
    tweenObject->SetLocalRotation(tweenObject->localRotation() * Transform::EulerToQuaternion(resultValue * deltaTime));
}

// The identity is only a placeholder for the base; the real result needs the object's position and
// is set in the body.
LookAt::LookAt(Transform* object, const glm::vec3& point) : TweenCaseFunction(object, glm::quat(1, 0, 0, 0)) {
    if (!object) return;
    startValue = object->rotation();
    glm::vec3 direction = point - object->position();
    // Looking at its own position leaves the object as it is.
    resultValue = glm::length(direction) > ZERO_DISTANCE ? LookRotation(direction) : startValue;
}
void LookAt::Invoke(float) {
    // Clamped, unlike RotateQuaternion, so the object never turns past the point it is to face.
    tweenObject->SetRotation(glm::slerp(startValue, resultValue, std::clamp(Interpolate(state), 0.0f, 1.0f)));
}
void LookAt::DefaultComplete() {
    tweenObject->SetRotation(resultValue);
}

LookAt2D::LookAt2D(Transform* object, const glm::vec3& point, LookAtType type) : TweenCaseFunction(object, 0.0f) {
    if (!object) return;
    startValue = object->eulerAngles().z;
    glm::vec3 offset = point - object->position();
    float distance = glm::length(offset);
    // With no direction left, atan2(0, 0) below gives an angle of 0.
    glm::vec3 direction = distance > ZERO_DISTANCE ? offset / distance : glm::vec3(0.0f);
    resultValue = glm::degrees(std::atan2(direction.y, direction.x));
    // The angle aims the object's +x axis; a quarter turn less aims +y. A point straight above
    // gives 90, which becomes 0 for Up.
    if (type == LookAtType::Up) resultValue -= 90.0f;
}
void LookAt2D::Invoke(float) {
    // The whole rotation is replaced, so any tilt about x or y is lost from the first step.
    tweenObject->SetRotation(Transform::EulerToQuaternion(glm::vec3(0, 0, Lerp())));
}
void LookAt2D::DefaultComplete() {
    tweenObject->SetRotation(Transform::EulerToQuaternion(glm::vec3(0, 0, resultValue)));
}

}  // namespace curbside::TransformTweenCases
