/*
 * Plays a scale bounce as a tween over the progress 0 to 1, sampling three curves and multiplying
 * the result into the scale recorded by Initialise. Progress and depth sit in a state shared with
 * the tween's callback. Initialise should run while the transform is at rest, since that scale is
 * the base for every bounce and what Clear restores.
 */
#include "core/particles/JuicyBounce.h"

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"

#include <algorithm>
#include <cmath>

namespace curbside {

void JuicyBounce::Initialise(engine::Transform* transform) {
    target = transform;
    if (transform) baseScale = transform->localScale();
}

glm::vec3 JuicyBounce::ScaleAt(const glm::vec3& curves, float depth) {
    return glm::vec3(1.0f) + (curves - 1.0f) * depth;
}

float JuicyBounce::FindStartTime(float value) const {
    float best = 0;
    float bestDistance = INFINITY;
    // The small slack lets the last sample near 1 be tested despite rounding in the repeated
    // additions.
    for (float t = 0; t <= 1.0f + 1e-4f; t += SEARCH_STEP) {
        const float distance = std::abs(bounceScaleX.EvaluateOr(t, 1.0f) - value);
        if (distance <= MATCH_TOLERANCE) return t;
        if (distance < bestDistance) bestDistance = distance, best = t;
    }
    return best;
}

void JuicyBounce::Bounce() {
    engine::Transform* t = target.Get();
    if (!t) return;
    float start = 0;
    if (runningCase && runningCase->IsActive && !runningCase->IsCompleted()) {
        KillActive(runningCase);
        state->depth = std::min(state->depth + DEPTH_STEP, std::max(maxBounceDepth, 1.0f));
        const float relativeX = baseScale.x != 0 ? t->localScale().x / baseScale.x : 1.0f;
        // Undoes the new depth to get a plain curve value: a relative scale of 1.21 at depth 1.05
        // searches for 1.2.
        start = FindStartTime(1.0f + (relativeX - 1.0f) / state->depth);
    } else {
        state->depth = 1;
    }
    engine::Weak<engine::Transform> handle = t;
    auto apply = [handle, base = baseScale, s = state, x = bounceScaleX, y = bounceScaleY, z = bounceScaleZ](float p) {
        s->value = p;
        if (engine::Transform* tr = handle.Get())
            tr->SetLocalScale(base *
                              ScaleAt({x.EvaluateOr(p, 1.0f), y.EvaluateOr(p, 1.0f), z.EvaluateOr(p, 1.0f)}, s->depth));
    };
    // The duration shrinks with the part skipped, keeping the pace: a start of 0.4 leaves 0.18 of
    // 0.3 seconds.
    runningCase = Tween::DoFloat(start, 1, bounceDuration * (1.0f - start), apply);
}

void JuicyBounce::Clear() {
    KillActive(runningCase);
    runningCase.reset();
    state->depth = 1;
    state->value = 0;
    if (engine::Transform* t = target.Get()) t->SetLocalScale(baseScale);
}

}  // namespace curbside
