#pragma once
// Keeps the pages' top-level panels inside the screen's safe area (clear of notches and rounded
// corners) and above the banner strip: their anchors are set to the safe rectangle, with the
// bottom BANNER_OFFSET pixels always left for the banner advert. The record lives on the UI
// controller; pages register their panels with RegisterRectTransform. Refresh re-applies the
// anchors when the safe area, the screen size or its orientation changed.

#include "engine/Input.h"
#include "engine/Weak.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine::ui {
class RectTransform;
}

namespace curbside {

class NotchSaveArea {
public:
    static constexpr float BANNER_OFFSET = 80.0f;  // pixels

    // Authored.
    std::vector<engine::ui::RectTransform*> safePanels;
    bool conformX = true;
    bool conformY = true;

    NotchSaveArea() = default;
    ~NotchSaveArea();
    NotchSaveArea(const NotchSaveArea&) = delete;
    NotchSaveArea& operator=(const NotchSaveArea&) = delete;

    void Initialise();
    static void RegisterRectTransform(engine::ui::RectTransform* rectTransform);
    static void Refresh(bool forceRefresh);
    // r: x, y, width, height in pixels from the bottom-left, as engine::Screen::safeArea gives it.
    static void ApplySafeArea(const glm::vec4& r);

    static NotchSaveArea* Instance() { return notchSaveArea; }
    static glm::vec4 LastSafeArea() { return lastSafeArea; }
    static std::size_t RegisteredCount() { return registeredTransforms.size(); }
    static void ResetStatics();

private:
    static void ApplyAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax);

    static inline NotchSaveArea* notchSaveArea = nullptr;
    static inline std::vector<engine::Weak<engine::ui::RectTransform>> registeredTransforms;
    static inline glm::vec4 lastSafeArea{0.0f};
    static inline glm::ivec2 lastScreenSize{0};
    static inline engine::ScreenOrientation lastOrientation = engine::ScreenOrientation::Portrait;
    static inline bool seen = false;  // lastSafeArea and the rest hold a screen already applied
};

}  // namespace curbside
