/*
 * Copies the pack's settings onto its card and pays the contents out. Bind runs the base class's
 * part, keeps the amounts and fills in the texts the card has. ApplyOffer later grants the
 * infinite lives, the power-ups and the coins from those stored amounts, so Bind has to come
 * first.
 */
#include "economy/StartedPackOffer.h"

#include "core/ui/UiLayout.h"
#include "economy/CurrenciesController.h"
#include "economy/LivesManager.h"
#include "economy/UIIAPStore.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "powerups/PUController.h"

#include <fmt/format.h>

namespace curbside {

void StartedPackOffer::Bind(const IAPStoreOfferData& data, UIIAPStore* page) {
    IAPStoreOffer::Bind(data, page);
    infiniteLifeDuration = data.infiniteLifeDuration;
    powerUps = data.starterPowerUps;
    powerUpsAmount = data.powerUpsAmount;
    coinsAmount = data.coinsAmount;
    powerUpsText = UiLayout::FindComponent<engine::ui::Text>(gameObject(), "PowerUps/Amount");
    livesText = UiLayout::FindComponent<engine::ui::Text>(gameObject(), "Lives/Amount");
    coinsText = UiLayout::FindComponent<engine::ui::Text>(gameObject(), "Coins/Amount");
    if (powerUpsText) powerUpsText->SetText(fmt::format("x{0}", powerUpsAmount));
    if (coinsText) coinsText->SetText(fmt::format("x{0}", coinsAmount));
    if (livesText) livesText->SetText(fmt::format("{0}hrs", infiniteLifeDuration));
}

void StartedPackOffer::ApplyOffer() {
    // The duration is kept in hours and passed on in seconds: 2 becomes 7200.
    LivesManager::StartInfiniteLives(infiniteLifeDuration * 3600);
    for (PUType type : powerUps) {
        const int value = static_cast<int>(type);
        if (value >= 0 && value < PU_TYPE_COUNT) PUController::AddPowerUp(type, powerUpsAmount);
    }
    // FLYING_COINS is how many coins fly, coinsAmount what is credited; without a page the sum is
    // added at once.
    if (store)
        store->PayWithCloud(rect, CurrencyType::Coins, FLYING_COINS, coinsAmount);
    else
        CurrenciesController::Add(CurrencyType::Coins, coinsAmount);
}

}  // namespace curbside
