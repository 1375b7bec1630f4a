/*
 * Fades a canvas group between 0 and 1, with a separate easing for each direction. The component
 * finds its canvas and group on its own object, and each new fade ends the previous one and
 * continues from the alpha it reached.
 */
#include "core/ui/FadeOverlayPanel.h"

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "engine/GameObject.h"
#include "engine/Weak.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace curbside {

void FadeOverlayPanel::Initialise() {
    canvas = GetComponent<engine::ui::Canvas>();
    group = GetComponent<engine::ui::CanvasGroup>();
    // A missing group is added, so the fades can rely on having one.
    if (!group) group = gameObject()->AddComponent<engine::ui::CanvasGroup>();
    group->alpha = 0.0f;
}

// Only stops the fade; the alpha stays where it was and the object is kept.
void FadeOverlayPanel::Clear() {
    KillActive(tweenCase);
}

void FadeOverlayPanel::FadeTo(float alpha, float duration, Ease::Type easing, SimpleCallback onCompleted) {
    KillActive(tweenCase);
    // Covers a fade requested before Initialise, which sets the alpha to 0, so a first Show then
    // starts fully transparent.
    if (!group) Initialise();
    // The step callback holds the group weakly and skips the write once it is gone.
    engine::Weak<engine::ui::CanvasGroup> target(group);
    tweenCase = Tween::DoFloat(
                    group->alpha, alpha, duration,
                    [target](float value) {
                        if (auto* g = target.Get()) g->alpha = value;
                    },
                    0.0f, true)
                    ->SetEasing(easing);
    if (onCompleted) tweenCase->OnComplete(std::move(onCompleted));
}

void FadeOverlayPanel::Show(float duration, SimpleCallback onCompleted) {
    FadeTo(1.0f, duration, showEasingType, std::move(onCompleted));
}

void FadeOverlayPanel::Hide(float duration, SimpleCallback onCompleted) {
    FadeTo(0.0f, duration, hideEasingType, std::move(onCompleted));
}

void FadeOverlayPanel::SetState(bool state) {
    // Looked up on demand, so this also works before Initialise.
    if (!canvas) canvas = GetComponent<engine::ui::Canvas>();
    if (canvas) canvas->SetEnabled(state);
}

}  // namespace curbside
