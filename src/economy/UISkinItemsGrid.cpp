/*
 * Lays out a page of skin cards drawn from a shared pool and later refreshes them in place. Init
 * takes and fills the cards, sizes the grid and runs the layout once by hand, then a delayed call
 * switches the layout off. UpdateItems touches only the cards that Init listed. The pool is
 * assigned from outside before Init, and the caller returns the old cards to it first.
 */
#include "economy/UISkinItemsGrid.h"

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "economy/SkinData.h"
#include "economy/UISkinItem.h"
#include "engine/GameObject.h"
#include "engine/Weak.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace curbside {

// Seven cards give 93.3 + 560 + 280 = 933.3. The last term is added for a full last row too, so
// six give 80 + 560 + 280 = 920, and an empty grid is 280 high.
float UISkinItemsGrid::GridHeight(int count) {
    const float n = static_cast<float>(count);
    return CARD_SPACING * (n / 3.0f) + CARD_SIZE * static_cast<float>(count / 3) + CARD_SIZE;
}

void UISkinItemsGrid::Init(const std::vector<SkinData*>& products, const std::string& selectedId) {
    if (gridLayourGroup) gridLayourGroup->SetEnabled(true);
    storeItemsList.clear();
    if (!storeItemPool) return;
    for (SkinData* skin : products) {
        UISkinItem* card = storeItemPool->GetPooledComponent(true);
        if (!card) continue;
        engine::Transform* t = card->transform();
        t->SetParent(transform(), false);
        // A pooled card may come back with the scale or place of its last use, so its transform is
        // reset before it is filled.
        t->SetLocalScale(glm::vec3(1.0f));
        t->SetLocalPosition(glm::vec3(0.0f));
        t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        card->Init(skin, skin->uniqueId == selectedId);
        storeItemsList.push_back(card);
    }
    if (auto* rect = gameObject()->GetComponent<engine::ui::RectTransform>()) {
        glm::vec2 size = rect->sizeDelta();
        size.y = GridHeight(static_cast<int>(products.size()));
        rect->SetSizeDelta(size);
    }
    // Placed now: the layout stops before the page may have been drawn once.
    if (gridLayourGroup) gridLayourGroup->Layout();
    // A stop still pending from an earlier Init would switch the layout off before this one's own
    // delay has passed.
    KillActive(layoutStopCase);
    engine::Weak<UISkinItemsGrid> self(this);
    layoutStopCase = Tween::DelayedCall(LAYOUT_STOP_DELAY, [self] {
        if (auto* grid = self.Get())
            if (grid->gridLayourGroup) grid->gridLayourGroup->SetEnabled(false);
    });
}

void UISkinItemsGrid::UpdateItems(const std::string& selectedId) {
    for (UISkinItem* card : storeItemsList) {
        if (!card->Data()) continue;
        card->SetSelectedStatus(card->Data()->uniqueId == selectedId);
        card->UpdatePriceText();
    }
}

void UISkinItemsGrid::OnDestroy() {
    KillActive(layoutStopCase);
}

}  // namespace curbside
