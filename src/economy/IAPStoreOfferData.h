#pragma once
// One authored offer of the store page: which card of content/ui/store.json it fills (by the
// card's node name), what kind of offer it is, the product it sells and what it gives. Only the
// fields of its kind are read.

#include "economy/ProductKeyType.h"
#include "powerups/PUType.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace curbside {

struct IAPStoreOfferData {
    enum class Kind { Currency, PowerUps, StarterPack, NoAds, MoneyForAds, FreeCoinsTimer };

    struct PowerUpDeal {
        std::string text;  // the label's path below the card
        PUType type = PUType::Type_01;
        int amount = 0;
    };

    std::string node;
    Kind kind = Kind::Currency;
    std::optional<ProductKeyType> productKey;  // the paid kinds only
    int coinsAmount = 0;
    int floatingElementsAmount = 10;
    std::vector<PowerUpDeal> powerUps;    // PowerUps
    int infiniteLifeDuration = 0;         // StarterPack, hours
    std::vector<PUType> starterPowerUps;  // StarterPack
    int powerUpsAmount = 0;               // StarterPack
    int timerDurationInMinutes = 0;       // FreeCoinsTimer

    bool IsPaid() const { return kind != Kind::MoneyForAds && kind != Kind::FreeCoinsTimer; }
    static const char* KindName(Kind kind);
    static std::optional<Kind> ParseKind(std::string_view text);
};

}  // namespace curbside
