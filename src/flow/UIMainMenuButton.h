#pragma once
// One of the main menu's side buttons (offer store, no-ads, skin store): it slides along x
// between where the layout put it and a place behind the screen's edge; y never changes.

#include "core/tween/Ease.h"
#include "core/tween/TweenCase.h"

namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui

namespace curbside {

class UIMainMenuButton {
public:
    // Authored.
    engine::ui::RectTransform* rect = nullptr;
    engine::ui::Button* button = nullptr;
    Ease::Type showStoreAdButtonsCurve = Ease::Type::BackOut;
    Ease::Type hideStoreAdButtonsCurve = Ease::Type::CubicIn;
    float showHideDuration = 0.3f;

    // Keeps the laid-out x as the shown place and offScreenX as the hidden one.
    void Init(float offScreenX);
    // Ignored while a slide of this button runs. A button that is not out does not slide in
    // only to slide away: hiding it keeps it where it is, behind the edge.
    void Show(bool immediately);
    void Hide(bool immediately);
    // Behind the edge for good (the no-ads button, which no path shows): it never slides into
    // view, and shows stay ignored.
    void Retire();

    engine::ui::Button* Button() const { return button; }
    float SavedRectPosX() const { return savedRectPosX; }
    float OffScreenX() const { return rectXPosBehindOfTheScreen; }
    bool IsSliding() const;
    // On screen, or sliding in.
    bool IsOut() const { return isOut; }

private:
    void Slide(float fromX, float toX, Ease::Type easing, bool immediately);

    float savedRectPosX = 0;
    float rectXPosBehindOfTheScreen = 0;
    TweenCase::Ptr showHideCase;
    bool isOut = true;  // the layout puts it on screen
    bool retired = false;
};

}  // namespace curbside
