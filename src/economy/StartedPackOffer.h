#pragma once
// The starter pack, bought once: a period of infinite lives, some of each listed power-up and a
// flight of coins.

#include "economy/IAPStoreOffer.h"
#include "powerups/PUType.h"

#include <vector>

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace curbside {

class StartedPackOffer final : public IAPStoreOffer {
public:
    static constexpr int FLYING_COINS = 15;

    // Authored.
    int infiniteLifeDuration = 0;  // hours
    std::vector<PUType> powerUps;
    int powerUpsAmount = 0;
    int coinsAmount = 0;
    engine::ui::Text* powerUpsText = nullptr;
    engine::ui::Text* livesText = nullptr;
    engine::ui::Text* coinsText = nullptr;

    void Bind(const IAPStoreOfferData& data, UIIAPStore* page) override;
    void ApplyOffer() override;
};

}  // namespace curbside
