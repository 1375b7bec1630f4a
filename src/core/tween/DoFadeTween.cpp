/*
 * Connects the DoTween loop to a group's alpha, fetching the group through driven on each call.
 */
#include "core/tween/DoFadeTween.h"

#include "core/tween/UITweenCases.h"

namespace curbside {

float DoFadeTween::TargetValue() {
    engine::ui::CanvasGroup* group = driven.Get(*this);
    // Full opacity becomes the initial value if Awake finds no group.
    return group ? group->alpha : 1.0f;
}
void DoFadeTween::SetTargetValue(const float& value) {
    if (engine::ui::CanvasGroup* group = driven.Get(*this)) group->alpha = value;
}
TweenCase::Ptr DoFadeTween::StartFamilyTween() {
    engine::ui::CanvasGroup* group = driven.Get(*this);
    return group ? DOFade(group, endValue, duration) : nullptr;
}

}  // namespace curbside
