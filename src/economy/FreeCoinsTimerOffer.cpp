/*
 * The offer is a countdown measured against UTC, so the wait goes on while the game is closed.
 * Bind copies the authored numbers and looks up the child nodes, Init loads the start of the wait,
 * and Update then redraws through Refresh. OnClaim checks the elapsed time itself, restarts the
 * wait, stores it and asks the store page to pay. Bind has to come before Init, which uses the
 * button and the coin amount.
 */
#include "economy/FreeCoinsTimerOffer.h"

#include "core/audio/AudioController.h"
#include "core/save/SaveController.h"
#include "core/save/SimpleLongSave.h"
#include "core/ui/UiLayout.h"
#include "economy/LivesSave.h"
#include "economy/TimespanFormat.h"
#include "economy/UIIAPStore.h"
#include "engine/GameObject.h"
#include "engine/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace curbside {

void FreeCoinsTimerOffer::Awake() {
    rect = gameObject()->GetComponent<engine::ui::RectTransform>();
}

void FreeCoinsTimerOffer::Bind(const IAPStoreOfferData& data, UIIAPStore* page) {
    store = page;
    coinsAmount = data.coinsAmount;
    timerDurationInMinutes = data.timerDurationInMinutes;
    floatingElementsAmount = data.floatingElementsAmount;
    coinsAmountText = UiLayout::FindComponent<engine::ui::Text>(gameObject(), "Amount");
    button = UiLayout::FindComponent<engine::ui::Button>(gameObject(), BUTTON_NAME);
    timerText = UiLayout::FindComponent<engine::ui::Text>(gameObject(), std::string(BUTTON_NAME) + "/Timer");
    cloudSpawnRectTransform = UiLayout::FindComponent<engine::ui::RectTransform>(gameObject(), "Picture");
}

engine::GameObject* FreeCoinsTimerOffer::OfferObject() const {
    return gameObject();
}

float FreeCoinsTimerOffer::Height() const {
    return rect ? rect->size().y : 0.0f;
}

void FreeCoinsTimerOffer::Init() {
    save = SaveController::GetSaveObject<SimpleLongSave>(FREE_COINS_SAVE_NAME);
    // A missing save record is treated like a new one, as 0.
    timerStartTime = LivesSave::FromBinary(save ? save->value : 0);
    // A repeated Init reloads the start time and the amount but adds no second listener, which
    // would run OnClaim twice for one press.
    if (button && !initialised) {
        engine::Weak<FreeCoinsTimerOffer> self(this);
        button->AddListener([self] {
            if (FreeCoinsTimerOffer* live = self.Get()) live->OnClaim();
        });
    }
    initialised = true;
    if (coinsAmountText) coinsAmountText->SetText(fmt::format("x{0}", coinsAmount));
    Refresh();
}

std::string FreeCoinsTimerOffer::RemainingText(double seconds) {
    // Hours appear from 3600 seconds on: 3600 takes the hour pattern, 3599 the one with minutes
    // and seconds only.
    const char* pattern = seconds >= 3600 ? "{0:hh\\:mm\\:ss}" : "{0:mm\\:ss}";
    return TimespanFormat::Format(pattern, seconds).value_or("");
}

void FreeCoinsTimerOffer::Update() {
    // Before Init the start time is not loaded, so a refresh would show a state that does not come
    // from the save.
    if (initialised) Refresh();
}

void FreeCoinsTimerOffer::Refresh() {
    const double duration = timerDurationInMinutes * 60.0;
    const double passed = engine::DateTime::UtcNow().SecondsSince(timerStartTime);
    // The comparison is strict: at exactly the full duration the offer is still locked, and
    // OnClaim refuses at the same boundary. Change both together.
    const bool ready = passed > duration;
    if (button) button->interactable = ready;
    if (!timerText) return;
    // A clock set back would make the wait longer than the authored one: it is capped at it.
    const double remaining = std::clamp(duration - passed, 0.0, duration);
    // Rounding up keeps a locked button from showing zero during the last second: with 900 s to
    // wait and 899.6 s passed, the 0.4 s left is shown as 1 second.
    timerText->SetText(ready ? READY_TEXT : RemainingText(std::ceil(remaining)));
    // The minimum keeps the button from shrinking with short texts: a preferred width of 200 gives
    // 270 + 5 = 275 for the text and 285 for the button.
    const float width = std::max(timerText->preferredWidth(), MIN_TIMER_WIDTH) + 5.0f;
    if (auto* textRect = timerText->GetComponent<engine::ui::RectTransform>())
        textRect->SetSizeWithCurrentAnchors(0, width);
    if (auto* buttonRect = button ? button->GetComponent<engine::ui::RectTransform>() : nullptr)
        buttonRect->SetSizeWithCurrentAnchors(0, width + 10.0f);
}

void FreeCoinsTimerOffer::OnClaim() {
    const double passed = engine::DateTime::UtcNow().SecondsSince(timerStartTime);
    if (passed <= timerDurationInMinutes * 60.0) return;  // a press that raced the countdown
    if (AudioController::IsAudioModuleEnabled()) AudioController::PlaySound(AudioController::sounds().buttonSound);
    // The wait restarts before the payment, so a further press is measured against the new start.
    // Refresh then updates the button and text at once instead of on the next Update.
    timerStartTime = engine::DateTime::UtcNow();
    if (save) save->value = LivesSave::ToBinary(timerStartTime);
    SaveController::MarkAsSaveIsRequired();
    Refresh();
    if (store) store->PayWithCloud(cloudSpawnRectTransform, CurrencyType::Coins, floatingElementsAmount, coinsAmount);
}

}  // namespace curbside
