// glm::rotation (the shortest turn between two directions) lives in the extensions.
#define GLM_ENABLE_EXPERIMENTAL
#include "core/tween/TransformTweenCaseTypes.h"

#include "engine/Random.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

namespace curbside::TransformTweenCases {

namespace {
// Offsets no longer than this count as having no direction.
constexpr float ZERO_DISTANCE = 0.00001f;
constexpr float KEY_SPREAD = 2.0f;

glm::vec3 NormalisedOrZero(const glm::vec3& v) {
    float length = glm::length(v);
    return length > ZERO_DISTANCE ? v / length : glm::vec3(0.0f);
}

// One step that never passes the goal for a positive maxStep: from 0 to 10, a step of 3 gives 3
// and a step of 12 gives 10. The separate zero test keeps a negative maxStep from dividing by a
// zero distance.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    glm::vec3 offset = to - from;
    float distance = glm::length(offset);
    if (distance <= maxStep || distance == 0.0f) return to;
    return from + offset / distance * maxStep;
}
}  // namespace

Shake::Shake(Transform* object, float magnitude) : TweenCaseFunction(object, magnitude) {
    // Each step offsets from this fixed point, so the random offsets do not add up to a drift.
    if (object) startPosition = object->position();
}
void Shake::Invoke(float) {
    // A new random direction every step, at a distance of magnitude times eased progress:
    // magnitude 2 at 0.25 puts the object 0.5 away.
    tweenObject->SetPosition(startPosition + engine::Random::onUnitSphere() * resultValue * Interpolate(state));
}
void Shake::DefaultComplete() {
    tweenObject->SetPosition(startPosition);
}

BezierKeys BezierKeys::Make(const glm::vec3& start, const glm::vec3& end, float upOffset, float rightOffset) {
    glm::vec3 n = NormalisedOrZero(end - start);
    glm::vec3 right(1, 0, 0);
    // The turn that takes +z onto the path also takes +x onto its right side: a path along +x has
    // its right at -z. With start and end in one place there is no direction to turn to, and right
    // stays world x.
    if (n != glm::vec3(0.0f)) right = glm::rotation(glm::vec3(0, 0, 1), n) * right;
    glm::vec3 lift = glm::vec3(0, 1, 0) * upOffset + right * rightOffset;
    // Two separate draws, so the key points shift along the path independently. When n is zero
    // they have no effect.
    float a = engine::Random::Range(-KEY_SPREAD, KEY_SPREAD);
    float b = engine::Random::Range(-KEY_SPREAD, KEY_SPREAD);
    return {start, start + lift + n * a, end + lift + n * b};
}

// Repeated mixing of neighbouring points, four to three to two to one, gives the cubic curve. At t
// = 0.5 the points weigh 1/8, 3/8, 3/8 and 1/8. The clamp makes an overshooting easing wait at an
// end of the curve instead of leaving it.
glm::vec3 BezierKeys::Evaluate(const glm::vec3& end, float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    glm::vec3 ab = glm::mix(start, keyPoint1, t);
    glm::vec3 bc = glm::mix(keyPoint1, keyPoint2, t);
    glm::vec3 cd = glm::mix(keyPoint2, end, t);
    return glm::mix(glm::mix(ab, bc, t), glm::mix(bc, cd, t), t);
}

BezierPosition::BezierPosition(Transform* object, const glm::vec3& target, float upOffset, float rightOffset)
    : TweenCaseFunction(object, target) {
    if (!object) return;
    startValue = object->position();
    keys = BezierKeys::Make(startValue, target, upOffset, rightOffset);
}
void BezierPosition::Invoke(float) {
    tweenObject->SetPosition(keys.Evaluate(resultValue, Interpolate(state)));
}
void BezierPosition::DefaultComplete() {
    tweenObject->SetPosition(resultValue);
}

BezierFollow::BezierFollow(Transform* object, Transform* followed, float upOffset, float rightOffset)
    : TweenCaseFunction(object, followed ? followed->position() : glm::vec3(0.0f)), target(followed) {
    RequireAlso(followed);
    if (!object) return;
    startValue = object->position();
    keys = BezierKeys::Make(startValue, resultValue, upOffset, rightOffset);
}
void BezierFollow::Invoke(float) {
    // Only the curve's end follows the target; the key points stay where they were laid out from
    // its position at construction.
    tweenObject->SetPosition(keys.Evaluate(target->position(), Interpolate(state)));
}
void BezierFollow::DefaultComplete() {
    tweenObject->SetPosition(target->position());
}

Path::Path(Transform* object, std::span<const glm::vec3> pathPoints)
    : TweenCaseFunction(object, pathPoints.empty() ? glm::vec3(0.0f) : pathPoints.back()),
      points(pathPoints.begin(), pathPoints.end()) {
    // Has to be set before the loop, which measures the first segment from it.
    if (object) startValue = object->position();
    std::vector<float> lengths(points.size());
    float total = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        total += glm::distance(i == 0 ? startValue : points[i - 1], points[i]);
        lengths[i] = total;
    }
    // A path of zero length has nowhere to go: every segment then ends at full progress.
    maxStateValues.resize(points.size(), 1.0f);
    // Each entry is the share of the whole length covered by the end of that segment. From 0
    // through 3 to 4 on a line, the lengths 3 and 4 become 0.75 and 1.
    if (total > 0)
        for (std::size_t i = 0; i < points.size(); ++i) maxStateValues[i] = lengths[i] / total;
}

// Needs at least one point, or the subtraction at the end would wrap around; Invoke checks that
// first.
std::size_t Path::CurrentIndex() const {
    // The strict comparison gives a state exactly on a boundary to the next segment: with ends at
    // 0.75 and 1, state 0.75 is already in segment 1.
    for (std::size_t i = 0; i < maxStateValues.size(); ++i)
        if (state < maxStateValues[i]) return i;
    // At a state of 1 or more no end lies ahead, so the last segment is used.
    return maxStateValues.size() - 1;
}

float Path::SegmentProgress(std::size_t index) const {
    float from = index == 0 ? 0.0f : maxStateValues[index - 1];
    float span = maxStateValues[index] - from;
    // With ends at 0.75 and 1, state 0.9 is (0.9 - 0.75) / 0.25 = 0.6 of the way through segment
    // 1. A zero span comes from a repeated point, where both ends coincide and 0 is as good as any
    // progress.
    float t = span != 0.0f ? (state - from) / span : 0.0f;
    return std::max(t, 0.0f);
}

void Path::Invoke(float) {
    if (points.empty()) return;
    std::size_t index = CurrentIndex();
    const glm::vec3& from = index == 0 ? startValue : points[index - 1];
    // The easing is applied to the progress within the segment, not to the whole path, so an
    // easing that starts slowly does so again after every point.
    tweenObject->SetPosition(glm::mix(from, points[index], Interpolate(SegmentProgress(index))));
}

void Path::DefaultComplete() {
    if (!points.empty()) tweenObject->SetPosition(points.back());
}

Follow::Follow(Transform* object, Transform* followed, float followSpeed, float minimumDistance)
    : TweenCaseFunction(object, followed ? followed->position() : glm::vec3(0.0f)),
      target(followed),
      speed(followSpeed),
      minimumDistanceSqr(minimumDistance * minimumDistance) {
    RequireAlso(followed);
    if (object) startValue = object->position();
}
void Follow::Invoke(float deltaTime) {
    glm::vec3 goal = target->position();
    // The step depends on speed and frame time, not on state, so easing plays no part in this
    // movement.
    glm::vec3 position = MoveTowards(tweenObject->position(), goal, speed * deltaTime);
    tweenObject->SetPosition(position);
    glm::vec3 left = goal - position;
    // Compared as squares to spare a square root. A minimum distance of 0 still ends the tween,
    // because MoveTowards returns the goal itself on arrival and leaves nothing over.
    if (glm::dot(left, left) <= minimumDistanceSqr) Complete();
}
void Follow::DefaultComplete() {
    // Places the object on the target itself, not at the minimum distance from it.
    tweenObject->SetPosition(target->position());
}

}  // namespace curbside::TransformTweenCases
