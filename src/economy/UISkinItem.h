#pragma once
// One card of the skin store's grid: the skin's picture (rendered from the skin itself), its
// name, and, while it is locked, the picture darkened with its price (coins, or the videos
// watched of those it takes, "2/3"). The selected card wears a white outline and cannot be
// pressed; a press selects an owned skin and buys a locked one.

#include "core/particles/SimpleBounce.h"
#include "engine/Behaviour.h"

#include <glm/vec4.hpp>

namespace engine::ui {
class Button;
class Image;
class RawImage;
class Text;
}  // namespace engine::ui

namespace curbside {

class SkinData;

class UISkinItem final : public engine::Behaviour {
public:
    static constexpr const char* LAYOUT = "skins_item.json";
    static constexpr const char* CARD_NAME_PREFIX = "Skin ";

    // Authored.
    engine::ui::Button* button = nullptr;
    engine::ui::RawImage* productImage = nullptr;
    engine::ui::Image* productMaskImage = nullptr;
    engine::ui::Image* costBackground = nullptr;
    engine::ui::Image* currencyImage = nullptr;
    engine::ui::Text* costText = nullptr;
    engine::ui::Text* nameText = nullptr;
    engine::ui::Image* dimImage = nullptr;
    engine::ui::Image* lockImage = nullptr;
    engine::ui::Image* selectionOutlineImage = nullptr;
    glm::vec4 inGamePurchaseTypeBackColor{0.97f, 0.77f, 0.19f, 1.0f};
    glm::vec4 rewardedPurchaseTypeBackColor{0.24f, 0.73f, 0.31f, 1.0f};
    glm::vec4 availableCostColor{1.0f};
    glm::vec4 notAvailableCostColor{0.91f, 0.25f, 0.17f, 1.0f};
    SimpleBounce bounce;

    void BindLayout();
    void Init(SkinData* data, bool selected);
    void UpdatePriceText();
    void SetSelectedStatus(bool isSelected);
    void OnButtonClicked();

    SkinData* Data() const { return data; }
    bool IsSelected() const { return isSelected; }
    bool IsPressable() const;

private:
    SkinData* data = nullptr;
    bool isSelected = false;
};

}  // namespace curbside
