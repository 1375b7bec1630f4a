#pragma once
// Free coins every so often: "Get!" once the authored minutes have passed since the last claim
// (and on a first start), else the time left. A claim needs no video.
//
// The start of the wait is kept in the save record FREE_COINS_SAVE_NAME in the 64-bit binary
// date form the lives use; a new record holds 0, which reads as long ago.

#include "economy/IAPStoreOfferData.h"
#include "economy/IIAPStoreOffer.h"
#include "engine/Behaviour.h"
#include "engine/Clock.h"

#include <string>

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace curbside {

class SimpleLongSave;
class UIIAPStore;

class FreeCoinsTimerOffer final : public engine::Behaviour, public IIAPStoreOffer {
public:
    static constexpr const char* FREE_COINS_SAVE_NAME = "Free Coins Timer Start";
    static constexpr const char* BUTTON_NAME = "ClaimFreeCoins";
    static constexpr const char* READY_TEXT = "Get!";
    static constexpr float MIN_TIMER_WIDTH = 270;

    // Authored.
    int coinsAmount = 0;
    engine::ui::Text* coinsAmountText = nullptr;
    engine::ui::Text* timerText = nullptr;
    int timerDurationInMinutes = 0;
    engine::ui::Button* button = nullptr;
    engine::ui::RectTransform* cloudSpawnRectTransform = nullptr;
    int floatingElementsAmount = 10;
    UIIAPStore* store = nullptr;

    void Bind(const IAPStoreOfferData& data, UIIAPStore* page);
    void Init() override;
    engine::GameObject* OfferObject() const override;
    float Height() const override;
    void OnClaim();

    engine::DateTime TimerStartTime() const { return timerStartTime; }
    // The text the timer shows that many seconds before the claim comes back.
    static std::string RemainingText(double seconds);

    void Awake() override;
    void Update() override;

private:
    void Refresh();

    engine::ui::RectTransform* rect = nullptr;
    SimpleLongSave* save = nullptr;
    engine::DateTime timerStartTime;
    bool initialised = false;
};

}  // namespace curbside
