/*
 * Fills a coin pack's card from its offer data and, when the offer is applied, pays through the
 * store page, or straight into the balance without one.
 */
#include "economy/CurrencyOffer.h"

#include "core/ui/UiLayout.h"
#include "economy/CurrenciesController.h"
#include "economy/UIIAPStore.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace curbside {

void CurrencyOffer::Bind(const IAPStoreOfferData& data, UIIAPStore* page) {
    IAPStoreOffer::Bind(data, page);
    coinsAmount = data.coinsAmount;
    floatingElementsAmount = data.floatingElementsAmount;
    currencyAmountText = UiLayout::FindComponent<engine::ui::Text>(gameObject(), "Amount");
    cloudSpawnRectTransform = UiLayout::FindComponent<engine::ui::RectTransform>(gameObject(), "Picture");
    // The count is shown in full, not shortened: 1500 reads "x1500".
    if (currencyAmountText) currencyAmountText->SetText(fmt::format(AMOUNT_FORMAT, coinsAmount));
}

void CurrencyOffer::ApplyOffer() {
    // Just one branch may run: PayWithCloud gets the whole amount too.
    if (store)
        store->PayWithCloud(cloudSpawnRectTransform, CurrencyType::Coins, floatingElementsAmount, coinsAmount);
    else
        CurrenciesController::Add(CurrencyType::Coins, coinsAmount);
}

}  // namespace curbside
