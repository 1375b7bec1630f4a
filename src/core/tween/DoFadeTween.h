#pragma once
// Loops the alpha of the UI group on its object. The group is added before this component,
// whose creation reads its alpha.

#include "core/tween/DoTween.h"
#include "core/tween/DoTweenTarget.h"
#include "engine/ui/CanvasGroup.h"

namespace curbside {

class DoFadeTween final : public DoTween<engine::ui::CanvasGroup, float> {
public:
    explicit DoFadeTween(const DoTweenSettings<float>& settings = {}) : DoTween(settings) {}

protected:
    float TargetValue() override;
    void SetTargetValue(const float& value) override;
    TweenCase::Ptr StartFamilyTween() override;

private:
    DoTweenTarget<engine::ui::CanvasGroup> driven{"DoFadeTween", "UI group"};
};

}  // namespace curbside
