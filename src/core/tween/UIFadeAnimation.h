#pragma once
// A page's or panel's fade in and out through its CanvasGroup, in unscaled time so that it runs
// while the game is paused (time scale 0). Embedded in the page that owns the group:
//
//   UIFadeAnimation fade{pageGroup};
//   fade.Show(0.3f, 0, false, [] { ... });
//
// Show sets the alpha to 0 and fades it to 1 over the duration, after the delay; Hide fades from
// 1 to 0. Both end any fade still running first; immediately sets the final alpha and calls
// onCompleted at once. A group that is gone is never written; a fade whose group goes away ends
// without calling onCompleted.

#include "core/tween/Callbacks.h"
#include "core/tween/TweenCase.h"
#include "engine/Weak.h"
#include "engine/ui/CanvasGroup.h"

namespace curbside {

class UIFadeAnimation {
public:
    explicit UIFadeAnimation(engine::ui::CanvasGroup* fadeCanvasGroup = nullptr) : fadeCanvasGroup(fadeCanvasGroup) {}

    void Show(float duration, float delay = 0, bool immediately = false, SimpleCallback onCompleted = nullptr);
    void Hide(float duration, float delay = 0, bool immediately = false, SimpleCallback onCompleted = nullptr);

    // The group it fades (null once destroyed).
    engine::ui::CanvasGroup* FadeCanvasGroup() const { return fadeCanvasGroup.Get(); }
    const TweenCase::Ptr& FadeTweenCase() const { return fadeTweenCase; }

private:
    void Fade(float from, float to, float duration, float delay, bool immediately, SimpleCallback onCompleted);

    engine::Weak<engine::ui::CanvasGroup> fadeCanvasGroup;
    TweenCase::Ptr fadeTweenCase;
};

}  // namespace curbside
