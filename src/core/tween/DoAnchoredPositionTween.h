#pragma once
// Loops the anchored position of the UI rectangle on its object, in reference units.

#include "core/tween/DoTween.h"
#include "core/tween/DoTweenTarget.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

namespace curbside {

class DoAnchoredPositionTween final : public DoTween<engine::ui::RectTransform, glm::vec2> {
public:
    explicit DoAnchoredPositionTween(const DoTweenSettings<glm::vec2>& settings = {}) : DoTween(settings) {}

protected:
    glm::vec2 TargetValue() override;
    void SetTargetValue(const glm::vec2& value) override;
    TweenCase::Ptr StartFamilyTween() override;

private:
    DoTweenTarget<engine::ui::RectTransform> driven{"DoAnchoredPositionTween", "UI rectangle"};
};

}  // namespace curbside
