#pragma once
// The offer store page: a scrolling list of offer cards (content/ui/store.json lays them out,
// content/iap.json says what each gives), the coin balance and a close button. The cards are
// set up once the purchase manager is ready; on every show they pop in one after another.
//
// A card with no offer in content/iap.json, or whose offer was left out there, stays hidden
// (logged), so that the page never shows an offer half built.

#include "core/tween/TweenCase.h"
#include "core/ui/UIPage.h"
#include "core/ui/UiLayoutCheck.h"
#include "economy/CurrencyType.h"
#include "economy/IIAPStoreOffer.h"

#include "core/tween/Callbacks.h"

#include <vector>

namespace engine {
class Transform;
}  // namespace engine

namespace engine::ui {
class Button;
class RectTransform;
class ScrollRect;
class VerticalLayoutGroup;
}  // namespace engine::ui

namespace curbside {

class CurrencyUIPanelSimple;
struct IAPStoreOfferData;

class UIIAPStore final : public UIPage {
public:
    static constexpr int SORTING_ORDER = 600;  // above the pop-ups (500)
    static constexpr const char* LAYOUT = "store.json";
    static constexpr const char* CONTENT_PATH = "SafeArea/Scroll/Content";
    static constexpr UiLayoutCheck::MainButton MAIN_BUTTONS[] = {{"SafeArea/Header/StoreClose"}};
    static constexpr float OFFER_DELAY = 0.05f;
    static constexpr float OFFER_DURATION = 0.3f;
    static constexpr float CLOSE_DELAY = 0.2f;
    static constexpr float CLOSE_DURATION = 0.3f;
    static constexpr float EXTRA_CONTENT_HEIGHT = 200;

    // Authored.
    engine::ui::VerticalLayoutGroup* layout = nullptr;
    engine::ui::RectTransform* safeAreaTransform = nullptr;
    engine::ui::RectTransform* content = nullptr;
    engine::ui::Button* closeButton = nullptr;
    CurrencyUIPanelSimple* coinsUI = nullptr;

    static UIIAPStore* Build(engine::Transform* parent);
    // Finds the nodes and puts an offer on each card the purchase manager's settings name.
    void BindLayout();

    void Initialise() override;
    void InitOffers();
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;
    void Hide();
    void OnCloseButtonClicked();

    // Flies amount elements of the currency from spawnRectTransform to the page's balance.
    void SpawnCurrencyCloud(engine::ui::RectTransform* spawnRectTransform, CurrencyType currencyType, int amount,
                            SimpleCallback completeCallback);
    // Pays coins with a flight: added when the first element lands, or at once when nothing
    // can fly; a flight still on its way when the game loses focus or quits is paid then.
    void PayWithCloud(engine::ui::RectTransform* spawnRectTransform, CurrencyType currencyType, int elements,
                      int amount);
    // The list's height as the cards stand now (without the extra room below).
    float ListHeight() const;

    const std::vector<IIAPStoreOffer*>& Offers() const { return offers; }
    engine::ui::ScrollRect* Scroll() const { return scroll; }
    static bool IsStoreAvailable() { return isStoreAvailable; }
    // The page of the running game is displayed (false without one).
    static bool IsPageShown();

    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    static void ResetStatics();

private:
    struct PendingGrant {
        int id;
        CurrencyType type;
        int amount;
    };

    IIAPStoreOffer* AddOffer(engine::GameObject* card, const IAPStoreOfferData& data);
    void ResizeList();
    static void PayPending(int id);
    static void PayAllPending();

    std::vector<TweenCase::Ptr> appearTweenCases;
    std::vector<IIAPStoreOffer*> offers;
    engine::ui::ScrollRect* scroll = nullptr;
    TweenCase::Ptr resizeTweenCase;
    bool offersInitialised = false;

    static inline bool isStoreAvailable = false;
    static inline std::vector<PendingGrant> pendingGrants;
    static inline int nextGrantId = 1;
};

}  // namespace curbside
