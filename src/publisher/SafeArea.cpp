/*
 * Turns the screen's safe area from pixels into anchor fractions, once, when the component wakes.
 */
#include "publisher/SafeArea.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/RectTransform.h"

namespace curbside {

void SafeArea::Awake() {
    rectTransform = GetComponent<engine::ui::RectTransform>();
    safeArea = engine::Screen::safeArea();
    if (!rectTransform) return;
    const glm::vec2 screen(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    // On a 1080x2400 screen, a safe area of (0, 60, 1080, 2240) gives anchors (0, 0.025) to (1,
    // 0.958).
    rectTransform->SetAnchors({safeArea.x / screen.x, safeArea.y / screen.y},
                              {(safeArea.x + safeArea.z) / screen.x, (safeArea.y + safeArea.w) / screen.y});
}

}  // namespace curbside
