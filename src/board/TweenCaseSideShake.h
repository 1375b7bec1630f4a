#pragma once
// Swings a transform side to side across the screen (along the world's x) about a rest
// position, the swing fading out to nothing by the end: a head shake that says "no". The
// transform is back at rest when the tween completes.

#include "core/tween/TweenCase.h"
#include "engine/Transform.h"
#include "engine/Weak.h"

#include <glm/vec3.hpp>

namespace curbside {

class TweenCaseSideShake final : public TweenCase {
public:
    // rest is a local position; magnitude the widest swing in world units; swings the number of
    // full left-right periods over the tween's duration.
    TweenCaseSideShake(engine::Transform* tweenObject, const glm::vec3& rest, float magnitude, float swings);

    bool Validate() override;
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;

    // The offset along the world's x at progress t (0..1).
    static float Offset(float t, float magnitude, float swings);

private:
    engine::Transform* tweenObject;
    engine::Weak<engine::GameObject> tweenGameObject;
    glm::vec3 rest;
    float magnitude;
    float swings;
};

}  // namespace curbside
