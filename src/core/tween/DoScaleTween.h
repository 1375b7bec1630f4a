/*
 * Plugs a Transform's local scale into DoTween, which reads it in Awake, then writes it and starts
 * a new tween for each loop.
 */
#pragma once
// Loops the local scale of its object.

#include "core/tween/DoTween.h"
#include "engine/Transform.h"

#include <glm/vec3.hpp>

namespace curbside {

class DoScaleTween final : public DoTween<engine::Transform, glm::vec3> {
public:
    explicit DoScaleTween(const DoTweenSettings<glm::vec3>& settings = {}) : DoTween(settings) {}

protected:
    glm::vec3 TargetValue() override;
    void SetTargetValue(const glm::vec3& value) override;
    TweenCase::Ptr StartFamilyTween() override;
};

}  // namespace curbside
