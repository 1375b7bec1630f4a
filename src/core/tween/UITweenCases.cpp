/*
 * Supplies the tweens for a canvas group's alpha and a layout element's preferred height. Each
 * constructor captures the start value from its target, each step writes the interpolated value,
 * and completion writes the end value. The free functions make the tween and hand it to the shared
 * start routine with its timing and update pass.
 */
#include "core/tween/UITweenCases.h"

#include "core/tween/TweenHandle.h"
#include "engine/ui/RectTransform.h"

namespace curbside {

namespace UITweenCases {

// A null group is accepted, and the start value is then left as the base class set it.
CanvasGroupFade::CanvasGroupFade(engine::ui::CanvasGroup* group, float alpha) : TweenCaseFunction(group, alpha) {
    if (group) startValue = group->alpha;
}
void CanvasGroupFade::Invoke(float) {
    tweenObject->alpha = Lerp();
}
// Writes the exact target instead of an interpolated value, so the end does not depend on the last
// step.
void CanvasGroupFade::DefaultComplete() {
    tweenObject->alpha = resultValue;
}

LayoutElementPrefferedHeight::LayoutElementPrefferedHeight(engine::ui::LayoutElement* element, float result)
    : TweenCaseFunction(element, result) {
    if (!element) return;
    startValue = element->preferredHeight();
    // Unset (below 0) means "whatever the layout gives it": starting there would leave the first
    // steps unset and then jump, so the tween starts from the height the element has now.
    if (startValue < 0) {
        // For example, a preferred height of -1 on an element 80 high starts the tween at 80. A
        // preferred height of 0 counts as set and never gets here; without a rectangle the start
        // is 0.
        auto* rect = element->GetComponent<engine::ui::RectTransform>();
        startValue = rect ? rect->size().y : 0.0f;
    }
}
void LayoutElementPrefferedHeight::Invoke(float) {
    tweenObject->SetPreferredHeight(Lerp());
}
void LayoutElementPrefferedHeight::DefaultComplete() {
    tweenObject->SetPreferredHeight(resultValue);
}

}  // namespace UITweenCases

TweenCase::Ptr DOFade(engine::ui::CanvasGroup* group, float alpha, float time, float delay, bool unscaledTime,
                      UpdateMethod tweenType) {
    auto tween = MakeTween<UITweenCases::CanvasGroupFade>(group, alpha);
    return StartTypedTween(std::move(tween), time, delay, unscaledTime, tweenType);
}

TweenCase::Ptr DOPreferredHeight(engine::ui::LayoutElement* element, float resultValue, float time, float delay,
                                 bool unscaledTime, UpdateMethod tweenType) {
    auto tween = MakeTween<UITweenCases::LayoutElementPrefferedHeight>(element, resultValue);
    return StartTypedTween(std::move(tween), time, delay, unscaledTime, tweenType);
}

}  // namespace curbside
