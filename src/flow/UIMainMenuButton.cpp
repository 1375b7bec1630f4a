/*
 * Moves one side button between a shown and a hidden x and remembers which of them it is at or
 * heading for. Show and Hide both go through Slide, which either sets the place at once or starts
 * a tween.
 */
#include "flow/UIMainMenuButton.h"

#include "core/tween/RectTransformTweenCases.h"
#include "core/tween/TweenExtensions.h"
#include "engine/ui/RectTransform.h"

namespace curbside {

void UIMainMenuButton::Init(float offScreenX) {
    // An anchored x, not a distance: with 300 the button hides at x = 300 wherever it was laid
    // out.
    rectXPosBehindOfTheScreen = offScreenX;
    if (rect) savedRectPosX = rect->anchoredPosition().x;
}

bool UIMainMenuButton::IsSliding() const {
    return showHideCase && showHideCase->IsActive;
}

void UIMainMenuButton::Show(bool immediately) {
    if (retired) return;
    Slide(rectXPosBehindOfTheScreen, savedRectPosX, showStoreAdButtonsCurve, immediately);
}

void UIMainMenuButton::Hide(bool immediately) {
    // Already behind the edge: a slide from the shown place would cross the screen for nothing.
    if (!isOut && !IsSliding()) immediately = true;
    Slide(savedRectPosX, rectXPosBehindOfTheScreen, hideStoreAdButtonsCurve, immediately);
}

void UIMainMenuButton::Retire() {
    KillActive(showHideCase);
    if (rect) rect->SetAnchoredPosition({rectXPosBehindOfTheScreen, rect->anchoredPosition().y});
    isOut = false;
    retired = true;
}

void UIMainMenuButton::Slide(float fromX, float toX, Ease::Type easing, bool immediately) {
    // A request made during a slide is dropped, not queued.
    if (!rect || IsSliding()) return;
    // Exact comparison works because toX is a copy of one of the two stored places, which must
    // differ.
    isOut = toX == savedRectPosX;
    const float y = rect->anchoredPosition().y;
    if (immediately) {
        rect->SetAnchoredPosition({toX, y});
        return;
    }
    rect->SetAnchoredPosition({fromX, y});
    showHideCase = DOAnchoredPosition(rect, glm::vec2(toX, y), showHideDuration)->SetEasing(easing);
}

}  // namespace curbside
