/*
 * Moves a transform in world or local space, toward a fixed point or toward another transform. The
 * constructors record where the object stands, Invoke writes the blend for the current step, and
 * DefaultComplete puts the object exactly on its goal. Only PositionTransform has a goal that can
 * change while it runs.
 */
#include "core/tween/TransformTweenCaseTypes.h"

namespace curbside::TransformTweenCases {

Position::Position(Transform* object, const glm::vec3& result) : TweenCaseFunction(object, result) {
    if (object) startValue = object->position();
}
void Position::Invoke(float) {
    tweenObject->SetPosition(Lerp());
}
void Position::DefaultComplete() {
    tweenObject->SetPosition(resultValue);
}

PositionTransform::PositionTransform(Transform* object, Transform* followed)
    : TweenCaseFunction(object, followed ? followed->position() : glm::vec3(0.0f)), target(followed) {
    if (object) startValue = object->position();
    // The followed object going away ends the tween as if its own target had gone.
    RequireAlso(followed);
}
void PositionTransform::Invoke(float) {
    // Must come before Lerp, which blends toward resultValue. The start stays fixed: from 0, with
    // the goal moved from 10 to 20, the halfway step writes 10 instead of 5.
    resultValue = target->position();
    tweenObject->SetPosition(Lerp());
}
void PositionTransform::DefaultComplete() {
    // Read afresh, since resultValue is only as recent as the last Invoke.
    tweenObject->SetPosition(target->position());
}

PositionXZ::PositionXZ(Transform* object, float x, float z) : TweenCaseFunction(object, glm::vec2(x, z)) {
    if (object) startValue = glm::vec2(object->position().x, object->position().z);
}
void PositionXZ::Invoke(float) {
    Write(Lerp());
}
void PositionXZ::DefaultComplete() {
    Write(resultValue);
}
void PositionXZ::Write(const glm::vec2& xz) {
    glm::vec3 position = tweenObject->position();
    // The pair's second component, named y by glm, holds world z.
    tweenObject->SetPosition(glm::vec3(xz.x, position.y, xz.y));
}

LocalMove::LocalMove(Transform* object, const glm::vec3& result) : TweenCaseFunction(object, result) {
    if (object) startValue = object->localPosition();
}
void LocalMove::Invoke(float) {
    tweenObject->SetLocalPosition(Lerp());
}
void LocalMove::DefaultComplete() {
    tweenObject->SetLocalPosition(resultValue);
}

}  // namespace curbside::TransformTweenCases
