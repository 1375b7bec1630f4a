#pragma once
// The store's grid of skin cards, three to a row, taken from the page's card pool. Its height
// follows the card count (rows of 280 with 40 between), and a moment after it is laid out the
// grid's layout stops, so that the cards keep their places while they bounce.

#include "core/pool/PoolGeneric.h"
#include "core/tween/TweenCase.h"
#include "engine/Behaviour.h"

#include <string>
#include <vector>

namespace engine::ui {
class GridLayoutGroup;
class RectTransform;
}  // namespace engine::ui

namespace curbside {

class SkinData;
class UISkinItem;

class UISkinItemsGrid final : public engine::Behaviour {
public:
    static constexpr float CARD_SIZE = 280.0f;
    static constexpr float CARD_SPACING = 40.0f;
    static constexpr float LAYOUT_STOP_DELAY = 0.1f;

    // Authored.
    engine::ui::GridLayoutGroup* gridLayourGroup = nullptr;
    PoolGeneric<UISkinItem>* storeItemPool = nullptr;

    void Init(const std::vector<SkinData*>& products, const std::string& selectedId);
    void UpdateItems(const std::string& selectedId);
    const std::vector<UISkinItem*>& StoreItemsList() const { return storeItemsList; }

    // 40 × n / 3 + 280 × ⌊n / 3⌋ + 280: the grid's height for n cards.
    static float GridHeight(int count);

    void OnDestroy() override;

private:
    std::vector<UISkinItem*> storeItemsList;
    TweenCase::Ptr layoutStopCase;
};

}  // namespace curbside
