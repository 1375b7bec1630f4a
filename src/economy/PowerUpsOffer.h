#pragma once
// A bundle of power-ups: each deal adds its amount of one power-up.

#include "economy/IAPStoreOffer.h"
#include "powerups/PUType.h"

#include <vector>

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace curbside {

class PowerUpsOffer final : public IAPStoreOffer {
public:
    struct PowerUpDeal {
        engine::ui::Text* text = nullptr;
        PUType type = PUType::Type_01;
        int amount = 0;
    };

    // Authored.
    std::vector<PowerUpDeal> powerUps;

    void Bind(const IAPStoreOfferData& data, UIIAPStore* page) override;
    void ApplyOffer() override;
};

}  // namespace curbside
