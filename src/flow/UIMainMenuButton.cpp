/*
 * Moves a button between two x positions, the laid-out one and an off-screen one. Show() and
 * Hide() are the same Slide() with the ends and the easing swapped.
 */
#include "flow/UIMainMenuButton.h"

#include "core/tween/RectTransformTweenCases.h"
#include "engine/ui/RectTransform.h"

namespace curbside {

void UIMainMenuButton::Init(float offScreenX) {
    rectXPosBehindOfTheScreen = offScreenX;
    // Call this while the button stands where the layout put it: after a hide, the hidden x would
    // be recorded as the shown one.
    if (rect) savedRectPosX = rect->anchoredPosition().x;
}

bool UIMainMenuButton::IsSliding() const {
    return showHideCase && showHideCase->IsActive;
}

void UIMainMenuButton::Show(bool immediately) {
    Slide(rectXPosBehindOfTheScreen, savedRectPosX, showStoreAdButtonsCurve, immediately);
}

void UIMainMenuButton::Hide(bool immediately) {
    Slide(savedRectPosX, rectXPosBehindOfTheScreen, hideStoreAdButtonsCurve, immediately);
}

void UIMainMenuButton::Slide(float fromX, float toX, Ease::Type easing, bool immediately) {
    // A call during a slide is dropped, not queued, and that includes immediate ones.
    if (!rect || IsSliding()) return;
    const float y = rect->anchoredPosition().y;
    if (immediately) {
        rect->SetAnchoredPosition({toX, y});
        return;
    }
    // The slide starts from its fixed end, wherever the button stood.
    rect->SetAnchoredPosition({fromX, y});
    showHideCase = DOAnchoredPosition(rect, glm::vec2(toX, y), showHideDuration)->SetEasing(easing);
}

}  // namespace curbside
