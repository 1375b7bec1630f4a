#pragma once
// Typed tweens on the UI's groups and layout, free functions like the transform ones:
//
//   curbside::DOFade(pageGroup, 1.0f, 0.3f, 0, true);
//   curbside::DOPreferredHeight(rowElement, 240.0f, 0.25f);
//
// A group or layout element that is destroyed (alone or with its object) ends the tween without
// a write.

#include "core/tween/TweenCase.h"
#include "core/tween/TweenCaseFunction.h"
#include "core/tween/UpdateMethod.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"

namespace curbside {

namespace UITweenCases {

// The group's alpha, which multiplies every graphic under it.
class CanvasGroupFade final : public TweenCaseFunction<engine::ui::CanvasGroup, float> {
public:
    CanvasGroupFade(engine::ui::CanvasGroup* tweenObject, float resultValue);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

// Each step marks the layout group above for layout. An unset preferred height starts from the
// element's current height.
class LayoutElementPrefferedHeight final : public TweenCaseFunction<engine::ui::LayoutElement, float> {
public:
    LayoutElementPrefferedHeight(engine::ui::LayoutElement* tweenObject, float resultValue);
    void Invoke(float deltaTime) override;
    void DefaultComplete() override;
};

}  // namespace UITweenCases

TweenCase::Ptr DOFade(engine::ui::CanvasGroup* group, float alpha, float time, float delay = 0,
                      bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);
TweenCase::Ptr DOPreferredHeight(engine::ui::LayoutElement* element, float resultValue, float time, float delay = 0,
                                 bool unscaledTime = false, UpdateMethod tweenType = UpdateMethod::Update);

}  // namespace curbside
