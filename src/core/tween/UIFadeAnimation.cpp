/*
 * Runs one fade at a time on a canvas group: showing and hiding differ only in the start and end
 * alpha they pass on to a shared routine.
 */
#include "core/tween/UIFadeAnimation.h"

#include "core/tween/TweenExtensions.h"
#include "core/tween/UITweenCases.h"

namespace curbside {

void UIFadeAnimation::Show(float duration, float delay, bool immediately, SimpleCallback onCompleted) {
    Fade(0, 1, duration, delay, immediately, std::move(onCompleted));
}

void UIFadeAnimation::Hide(float duration, float delay, bool immediately, SimpleCallback onCompleted) {
    Fade(1, 0, duration, delay, immediately, std::move(onCompleted));
}

void UIFadeAnimation::Fade(float from, float to, float duration, float delay, bool immediately,
                           SimpleCallback onCompleted) {
    KillActive(fadeTweenCase);
    engine::ui::CanvasGroup* group = fadeCanvasGroup.Get();
    if (immediately) {
        if (group) group->alpha = to;
        if (onCompleted) onCompleted();
        return;
    }
    // Must come before DOFade, whose tween reads its start value from the group's alpha when it is
    // made. Hiding therefore begins at 1 even if the previous fade stopped at 0.4.
    if (group) group->alpha = from;
    fadeTweenCase = DOFade(group, to, duration, delay, true);
    if (onCompleted) fadeTweenCase->OnComplete(std::move(onCompleted));
}

}  // namespace curbside
