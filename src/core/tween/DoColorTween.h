#pragma once
// Loops the colour of the UI graphic on its object (an image, a raw image, a label), all four
// channels. The graphic is added before this component, whose creation reads its colour.

#include "core/tween/DoTween.h"
#include "core/tween/DoTweenTarget.h"
#include "engine/ui/Graphic.h"

#include <glm/vec4.hpp>

namespace curbside {

class DoColorTween final : public DoTween<engine::ui::Graphic, glm::vec4> {
public:
    explicit DoColorTween(const DoTweenSettings<glm::vec4>& settings = {}) : DoTween(settings) {}

protected:
    glm::vec4 TargetValue() override;
    void SetTargetValue(const glm::vec4& value) override;
    TweenCase::Ptr StartFamilyTween() override;

private:
    DoTweenTarget<engine::ui::Graphic> driven{"DoColorTween", "UI graphic"};
};

}  // namespace curbside
