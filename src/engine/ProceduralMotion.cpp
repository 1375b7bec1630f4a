/*
 * Builds motions as lambdas that capture their settings and offset the transform from its current
 * local pose. They keep no state, so the pose must be restored before each call or the offsets
 * would add up. The periodic ones map normalised time 0 to 1 onto one full turn of phase.
 */
#include "engine/ProceduralMotion.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine::ProceduralMotion {

namespace {
constexpr glm::vec3 LOCAL_RIGHT(1.0f, 0.0f, 0.0f);
constexpr glm::vec3 LOCAL_UP(0.0f, 1.0f, 0.0f);
constexpr glm::vec3 LOCAL_FORWARD(0.0f, 0.0f, 1.0f);

glm::quat Turn(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}
}  // namespace

Animator::Motion IdleSway(float amplitudeDegrees, float bobHeight) {
    return [amplitudeDegrees, bobHeight](Transform& t, float, float normalizedTime) {
        const float phase = glm::two_pi<float>() * normalizedTime;
        t.SetLocalRotation(t.localRotation() * Turn(amplitudeDegrees * std::sin(phase), LOCAL_FORWARD));
        // The factor runs from 0 to 1, so the bob never dips below rest. With bobHeight 0.02 the
        // lift is 0.02 at time 0.25, 0 at 0.5 and 0.02 again at 0.75.
        t.SetLocalPosition(t.localPosition() + LOCAL_UP * (bobHeight * 0.5f * (1.0f - std::cos(2.0f * phase))));
    };
}

Animator::Motion WalkBob(float bobHeight, float leanDegrees) {
    return [bobHeight, leanDegrees](Transform& t, float, float normalizedTime) {
        const float phase = glm::two_pi<float>() * normalizedTime;
        t.SetLocalPosition(t.localPosition() + LOCAL_UP * (bobHeight * std::fabs(std::sin(phase))));
        // A positive turn about x tips the top of the body toward forward.
        t.SetLocalRotation(t.localRotation() * Turn(leanDegrees, LOCAL_RIGHT) *
                           Turn(0.5f * leanDegrees * std::sin(phase), LOCAL_FORWARD));
    };
}

Animator::Motion Sitting(float sinkDepth) {
    return [sinkDepth](Transform& t, float, float) { t.SetLocalPosition(t.localPosition() - LOCAL_UP * sinkDepth); };
}

Animator::Motion Still() {
    return [](Transform&, float, float) {};
}

}  // namespace engine::ProceduralMotion
