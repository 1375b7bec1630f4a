/*
 * Turns the authored deals into live ones in Bind, writing each amount on its label, and hands
 * them to PUController in ApplyOffer.
 */
#include "economy/PowerUpsOffer.h"

#include "core/ui/UiLayout.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "powerups/PUController.h"

#include <fmt/format.h>

namespace curbside {

namespace {
bool IsDefined(PUType type) {
    const int value = static_cast<int>(type);
    return value >= 0 && value < PU_TYPE_COUNT;
}
}  // namespace

void PowerUpsOffer::Bind(const IAPStoreOfferData& data, UIIAPStore* page) {
    IAPStoreOffer::Bind(data, page);
    // Cleared first, so binding again does not double what ApplyOffer grants.
    powerUps.clear();
    for (const IAPStoreOfferData::PowerUpDeal& authored : data.powerUps) {
        PowerUpDeal deal{UiLayout::FindComponent<engine::ui::Text>(gameObject(), authored.text), authored.type,
                         authored.amount};
        // A deal of an unknown type is logged and still stored; ApplyOffer repeats the check and
        // skips it, so the other deals are granted.
        if (!IsDefined(deal.type))
            engine::Log::Error("[IAP Store]: Power Ups offer contains unknown type!");
        else if (deal.text)
            deal.text->SetText(fmt::format("x{0}", deal.amount));
        powerUps.push_back(deal);
    }
}

void PowerUpsOffer::ApplyOffer() {
    for (const PowerUpDeal& deal : powerUps)
        if (IsDefined(deal.type)) PUController::AddPowerUp(deal.type, deal.amount);
}

}  // namespace curbside
