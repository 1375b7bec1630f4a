#pragma once
// A page's or panel's pop in and out: its rectangle's local scale pushed past 1 and settled
// (Show), or pushed out and shrunk away (Hide). Embedded in the page that owns the rectangle:
//
//   UIScaleAnimation popup{panelRect};
//   popup.Show(1.1f, 0.5f, 0, false, [] { ... });
//
// Show grows from 0 to scaleMultiplier in 64% of the duration (CubicOut), then settles to 1 in
// the rest (CubicIn); Hide pushes to scaleMultiplier in 36% (CubicOut) and shrinks to 0 in the
// rest (CubicIn). Both run in scaled time, in the per-frame list, and end any animation still
// running first; immediately jumps to the end and calls onCompleted at once. A rectangle that is
// gone is never written; an animation whose rectangle goes away ends without calling onCompleted.

#include "core/tween/Callbacks.h"
#include "core/tween/TweenCase.h"
#include "engine/Weak.h"

namespace engine::ui {
class RectTransform;
}

namespace curbside {

class UIScaleAnimation {
public:
    static constexpr float LONG_PART = 0.64f;
    static constexpr float SHORT_PART = 0.36f;

    explicit UIScaleAnimation(engine::ui::RectTransform* rect = nullptr);

    void Show(float scaleMultiplier, float duration, float delay = 0, bool immediately = false,
              SimpleCallback onCompleted = nullptr);
    void Hide(float scaleMultiplier, float duration, float delay = 0, bool immediately = false,
              SimpleCallback onCompleted = nullptr);

    // The rectangle it scales (null once destroyed).
    engine::ui::RectTransform* RectTransform() const;
    const TweenCase::Ptr& ScaleTweenCase() const { return scaleTweenCase; }

private:
    void SetScale(float scale);

    engine::Weak<engine::ui::RectTransform> rect;
    TweenCase::Ptr scaleTweenCase;
};

}  // namespace curbside
