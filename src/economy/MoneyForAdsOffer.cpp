/*
 * Runs a store offer that pays coins for a rewarded ad. Bind has to come before Init, which writes
 * the amount and connects the button that Bind found. A click asks ManagerAds for an ad, and the
 * callback passes the reward to the store page, which pays it out.
 */
#include "economy/MoneyForAdsOffer.h"

#include "core/audio/AudioController.h"
#include "core/ui/UiLayout.h"
#include "economy/UIIAPStore.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "publisher/ManagerAds.h"

#include <fmt/format.h>

namespace curbside {

void MoneyForAdsOffer::Awake() {
    rect = gameObject()->GetComponent<engine::ui::RectTransform>();
}

void MoneyForAdsOffer::Bind(const IAPStoreOfferData& data, UIIAPStore* page) {
    store = page;
    coinsAmount = data.coinsAmount;
    floatingElementsAmount = data.floatingElementsAmount;
    coinsAmountText = UiLayout::FindComponent<engine::ui::Text>(gameObject(), "Amount");
    button = UiLayout::FindComponent<engine::ui::Button>(gameObject(), BUTTON_NAME);
    cloudSpawnRectTransform = UiLayout::FindComponent<engine::ui::RectTransform>(gameObject(), "Picture");
}

engine::GameObject* MoneyForAdsOffer::OfferObject() const {
    return gameObject();
}

float MoneyForAdsOffer::Height() const {
    // Zero until Awake has found the rect.
    return rect ? rect->size().y : 0.0f;
}

void MoneyForAdsOffer::Init() {
    // A repeated Init refreshes the text but adds no second listener, which would ask for two ads
    // per click.
    if (button && !wired) {
        wired = true;
        engine::Weak<MoneyForAdsOffer> self(this);
        button->AddListener([self] {
            if (MoneyForAdsOffer* live = self.Get()) live->OnAdButtonClicked();
        });
    }
    // An amount of 500 shows as "x500".
    if (coinsAmountText) coinsAmountText->SetText(fmt::format("x{0}", coinsAmount));
}

void MoneyForAdsOffer::OnAdButtonClicked() {
    if (AudioController::IsAudioModuleEnabled()) AudioController::PlaySound(AudioController::sounds().buttonSound);
    engine::Log::Info("MANAGER ADS REWARD");
    // The offer may be destroyed while the ad runs; the weak reference then turns the callback
    // into a no-op.
    engine::Weak<MoneyForAdsOffer> self(this);
    ManagerAds::ShowRewardedAd([self] {
        MoneyForAdsOffer* live = self.Get();
        if (!live || !live->store) return;
        live->store->PayWithCloud(live->cloudSpawnRectTransform, CurrencyType::Coins, live->floatingElementsAmount,
                                  live->coinsAmount);
    });
}

}  // namespace curbside
