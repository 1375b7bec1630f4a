/*
 * Links purchase buttons to the store: each adds itself to a shared list on waking and leaves it
 * when destroyed, so UpdatePrices can refresh every registered label without searching the scene.
 */
#include "publisher/ButtonPurchase.h"

#include "engine/GameObject.h"
#include "engine/Statics.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "publisher/ManagerIAP.h"

#include <algorithm>

namespace curbside {

ENGINE_REGISTER_STATICS(ButtonPurchase);

void ButtonPurchase::Awake() {
    listButtonPurchase.push_back(this);
}

void ButtonPurchase::OnDestroy() {
    std::erase(listButtonPurchase, this);
}

void ButtonPurchase::OnClickPurchase() {
    ManagerIAP::BuyProduct(purchase);
}

// A failed search is repeated on the next call; until one succeeds this returns null and
// UpdateTextPrice skips the button.
engine::ui::Text* ButtonPurchase::TextPrice() {
    if (!textPrice)
        if (engine::Transform* label = transform()->Find("Price/TextPrice"))
            textPrice = label->gameObject()->GetComponent<engine::ui::Text>();
    return textPrice;
}

void ButtonPurchase::UpdateTextPrice() {
    if (engine::ui::Text* label = TextPrice()) label->SetText(ManagerIAP::GetPrice(purchase));
}

void ButtonPurchase::UpdatePrices() {
    for (ButtonPurchase* button : listButtonPurchase) button->UpdateTextPrice();
}

void ButtonPurchase::ResetStatics() {
    listButtonPurchase.clear();
}

}  // namespace curbside
