#pragma once
// Base of every full-screen page (menu, HUD, result screens, stores): one object under the UI
// root with its own canvas and input raycaster. UIController shows and hides pages by class;
// the page runs its own animations and reports their end (UIController::OnPageOpened /
// OnPageClosed). A page is either hidden (canvas off) or displayed (canvas on); while its hide
// animation runs it still counts as displayed.

#include "engine/Behaviour.h"

namespace engine::ui {
class Canvas;
class GraphicRaycaster;
}  // namespace engine::ui

namespace curbside {

class UIPage : public engine::Behaviour {
public:
    bool IsPageDisplayed() const { return isPageDisplayed; }
    engine::ui::Canvas* canvas() const { return canvasComponent; }
    engine::ui::GraphicRaycaster* graphicRaycaster() const { return graphicRaycasterComponent; }

    // Finds the canvas and the raycaster on the page's own object (the registry calls it).
    void CacheComponents();

    virtual void Initialise() = 0;
    virtual void PlayShowAnimation() = 0;
    virtual void PlayHideAnimation() = 0;
    // Leaves the page hidden at once (the level is being torn down).
    virtual void Unload();

    void EnableCanvas();
    void DisableCanvas();

private:
    bool isPageDisplayed = false;
    engine::ui::Canvas* canvasComponent = nullptr;
    engine::ui::GraphicRaycaster* graphicRaycasterComponent = nullptr;
};

}  // namespace curbside
