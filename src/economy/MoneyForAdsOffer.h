#pragma once
// Coins for a rewarded video, as often as the player likes: the coins fly once the video pays.

#include "economy/IAPStoreOfferData.h"
#include "economy/IIAPStoreOffer.h"
#include "engine/Behaviour.h"

namespace engine::ui {
class Button;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace curbside {

class UIIAPStore;

class MoneyForAdsOffer final : public engine::Behaviour, public IIAPStoreOffer {
public:
    static constexpr const char* BUTTON_NAME = "WatchForCoins";

    // Authored.
    int coinsAmount = 0;
    engine::ui::Text* coinsAmountText = nullptr;
    engine::ui::Button* button = nullptr;
    engine::ui::RectTransform* cloudSpawnRectTransform = nullptr;
    int floatingElementsAmount = 10;
    UIIAPStore* store = nullptr;

    void Bind(const IAPStoreOfferData& data, UIIAPStore* page);
    void Init() override;
    engine::GameObject* OfferObject() const override;
    float Height() const override;
    void OnAdButtonClicked();

    void Awake() override;

private:
    engine::ui::RectTransform* rect = nullptr;
    bool wired = false;
};

}  // namespace curbside
