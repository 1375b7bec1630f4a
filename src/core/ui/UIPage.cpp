/*
 * Keeps a page's displayed flag and its canvas in step; the flag changes even when the page has no
 * canvas.
 */
#include "core/ui/UIPage.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"

namespace curbside {

// Must run before the canvas is switched, since a missing canvas is silently skipped there.
void UIPage::CacheComponents() {
    canvasComponent = GetComponent<engine::ui::Canvas>();
    graphicRaycasterComponent = GetComponent<engine::ui::GraphicRaycaster>();
}

void UIPage::Unload() {
    isPageDisplayed = false;
    if (canvasComponent) canvasComponent->SetEnabled(false);
}

void UIPage::EnableCanvas() {
    isPageDisplayed = true;
    if (canvasComponent) canvasComponent->SetEnabled(true);
}

void UIPage::DisableCanvas() {
    isPageDisplayed = false;
    if (canvasComponent) canvasComponent->SetEnabled(false);
}

}  // namespace curbside
