/*
 * Turns the screen's safe rectangle from pixels into anchor fractions and gives them to a static
 * list of panels. Initialise publishes the instance and adds its authored panels; Refresh compares
 * the screen with the last one seen and passes a change through ApplySafeArea to ApplyAnchors.
 * Panels may register before the instance exists, and then wait in the list.
 */
#include "core/ui/NotchSaveArea.h"

#include "engine/Statics.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace curbside {

ENGINE_REGISTER_STATICS(NotchSaveArea);

NotchSaveArea::~NotchSaveArea() {
    // An older record being destroyed must not clear the pointer to a newer one.
    if (notchSaveArea == this) notchSaveArea = nullptr;
}

void NotchSaveArea::Initialise() {
    notchSaveArea = this;
    for (engine::ui::RectTransform* panel : safePanels)
        if (panel) registeredTransforms.emplace_back(panel);
    Refresh(false);
}

void NotchSaveArea::RegisterRectTransform(engine::ui::RectTransform* rectTransform) {
    if (!rectTransform) return;
    registeredTransforms.emplace_back(rectTransform);
    // Forced, because a new panel needs its anchors even when the screen has not changed.
    if (notchSaveArea) Refresh(true);
}

void NotchSaveArea::Refresh(bool forceRefresh) {
    glm::vec4 safeArea = engine::Screen::safeArea();
    glm::ivec2 screenSize(engine::Screen::width(), engine::Screen::height());
    engine::ScreenOrientation orientation = engine::Screen::orientation();
    bool changed = !seen || safeArea != lastSafeArea || screenSize != lastScreenSize || orientation != lastOrientation;
    if (!changed && !forceRefresh) return;
    seen = true;
    lastScreenSize = screenSize;
    lastOrientation = orientation;
    ApplySafeArea(safeArea);
}

void NotchSaveArea::ApplySafeArea(const glm::vec4& r) {
    // The raw rectangle is kept, before the axis and banner adjustments, so that Refresh compares
    // like with like.
    lastSafeArea = r;
    if (!notchSaveArea) return;
    glm::vec4 area = r;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    if (!notchSaveArea->conformX) area.x = 0, area.z = width;
    if (!notchSaveArea->conformY) area.y = 0, area.w = height;
    if (width <= 0 || height <= 0) return;
    // On a 1080 x 1920 screen with safe area (0, 0, 1080, 1840), the anchors run from (0, 80/1920
    // = 0.042) to (1, 1840/1920 = 0.958).
    glm::vec2 anchorMin(area.x / width, (area.y + BANNER_OFFSET) / height);
    glm::vec2 anchorMax((area.x + area.z) / width, (area.y + area.w) / height);
    if (anchorMin.x < 0 || anchorMin.y < 0 || anchorMax.x < 0 || anchorMax.y < 0) return;
    ApplyAnchors(anchorMin, anchorMax);
}

void NotchSaveArea::ApplyAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax) {
    // Destroyed panels are dropped first, since the loop below uses each handle without a null
    // check.
    std::erase_if(registeredTransforms, [](const auto& rect) { return !rect.IsAlive(); });
    for (const auto& rect : registeredTransforms) rect.Get()->SetAnchors(anchorMin, anchorMax);
}

void NotchSaveArea::ResetStatics() {
    notchSaveArea = nullptr;
    registeredTransforms.clear();
    lastSafeArea = glm::vec4(0.0f);
    lastScreenSize = glm::ivec2(0);
    lastOrientation = engine::ScreenOrientation::Portrait;
    seen = false;
}

}  // namespace curbside
