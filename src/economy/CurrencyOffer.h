#pragma once
// A pack of coins: the coins fly from the card to the store's balance and are added when the
// first one lands. It stays on the page to be bought again.

#include "economy/IAPStoreOffer.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace curbside {

class CurrencyOffer final : public IAPStoreOffer {
public:
    static constexpr const char* AMOUNT_FORMAT = "x{0}";

    // Authored.
    int coinsAmount = 0;
    engine::ui::Text* currencyAmountText = nullptr;
    engine::ui::RectTransform* cloudSpawnRectTransform = nullptr;
    int floatingElementsAmount = 10;

    void Bind(const IAPStoreOfferData& data, UIIAPStore* page) override;
    void ApplyOffer() override;
};

}  // namespace curbside
