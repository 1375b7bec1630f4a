/*
 * Builds the store page, gives the cards of its layout their offers and pays out coins that fly to
 * the counter. Build creates the page and binds the layout; Initialise then waits for the purchase
 * module, after which InitOffers starts the offers and sizes the list. Showing the page brings the
 * cards in one after another and reports it open when the last has finished. Paid coins are held
 * as pending grants while their cloud flies, and are credited when it lands or when the
 * application loses focus or quits, whichever comes first.
 */
#include "economy/UIIAPStore.h"

#include "engine/ui/GraphicRaycaster.h"

#include "engine/ui/Canvas.h"

#include "core/audio/AudioController.h"
#include "core/tween/Ease.h"
#include "core/tween/TransformTweenCases.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/ui/NotchSaveArea.h"
#include "core/ui/UIController.h"
#include "core/ui/UiLayout.h"
#include "economy/CurrenciesController.h"
#include "economy/CurrencyOffer.h"
#include "economy/CurrencyUIPanelSimple.h"
#include "economy/FloatingCloud.h"
#include "economy/FreeCoinsTimerOffer.h"
#include "economy/IAPManager.h"
#include "economy/MoneyForAdsOffer.h"
#include "economy/NoAdsOffer.h"
#include "economy/PowerUpsOffer.h"
#include "economy/StartedPackOffer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "flow/PageTools.h"

#include <algorithm>

namespace curbside {

ENGINE_REGISTER_STATICS(UIIAPStore);

namespace {
constexpr const char* TAG = "[IAP Store]";
}

// Pending grants are dropped here, not credited; PayAllPending has to run earlier if they are to
// count.
void UIIAPStore::ResetStatics() {
    isStoreAvailable = false;
    pendingGrants.clear();
    nextGrantId = 1;
}

UIIAPStore* UIIAPStore::Build(engine::Transform* parent) {
    engine::GameObject* root = PageTools::BuildLayout(LAYOUT, "Store", parent, MAIN_BUTTONS);
    // Kept inactive until BindLayout has found the nodes and filled offers, so the page is not
    // active half built.
    root->SetActive(false);
    // The store opens over a pop-up too (a power-up the player cannot pay for): it has a layer of
    // its own above the pop-ups', below the purchase overlay and the adverts.
    auto* canvas = root->GetComponent<engine::ui::Canvas>();
    if (!canvas) canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = SORTING_ORDER;
    if (!root->GetComponent<engine::ui::GraphicRaycaster>()) root->AddComponent<engine::ui::GraphicRaycaster>();
    auto* page = root->AddComponent<UIIAPStore>();
    page->BindLayout();
    root->SetActive(true);
    return page;
}

void UIIAPStore::BindLayout() {
    engine::GameObject* root = gameObject();
    safeAreaTransform = PageTools::Rect(root, "SafeArea");
    content = PageTools::Rect(root, CONTENT_PATH);
    layout = content ? content->GetComponent<engine::ui::VerticalLayoutGroup>() : nullptr;
    closeButton = PageTools::Button(root, "SafeArea/Header/StoreClose");
    if (engine::GameObject* viewport = PageTools::Node(root, "SafeArea/Scroll")) {
        scroll = viewport->AddComponent<engine::ui::ScrollRect>();
        scroll->content = content;
        scroll->movementType = engine::ui::ScrollRect::MovementType::Elastic;
    }
    if (engine::GameObject* slot = PageTools::Node(root, "SafeArea/Header/CoinsSlot")) {
        coinsUI = CurrencyUIPanelSimple::Build(slot->transform());
        if (coinsUI) {
            if (auto* rect = coinsUI->GetComponent<engine::ui::RectTransform>()) rect->Stretch();
            // The page the button would open is this one.
            if (coinsUI->AddButton()) coinsUI->AddButton()->gameObject()->SetActive(false);
        }
    }
    // The click callback holds a weak reference, since it may be called after the page is gone;
    // Get then gives null and nothing happens.
    engine::Weak<UIIAPStore> self(this);
    PageTools::OnClick(closeButton, [self] {
        if (UIIAPStore* page = self.Get()) page->OnCloseButtonClicked();
    });
    if (!content) return;
    // Every card of the list gets the offer the settings give it, in the list's order.
    const IAPSettings& settings = IAPManager::Settings();
    // Cards and settings are matched by name in both directions: the loop finds cards without an
    // offer, and this list lets the check after it find offers without a card.
    std::vector<std::string> used;
    for (engine::Transform* child : content->transform()->Children()) {
        engine::GameObject* card = child->gameObject();
        const IAPStoreOfferData* data = settings.FindOffer(card->name());
        if (!data) {
            engine::Log::Error("{0}: {1} has no usable offer for the card '{2}' in {3}; the card is left out.", TAG,
                               LAYOUT, card->name(), IAPSettings::FILE_NAME);
            card->SetActive(false);
            continue;
        }
        if (IIAPStoreOffer* offer = AddOffer(card, *data)) {
            offers.push_back(offer);
            used.push_back(data->node);
        }
    }
    for (const IAPStoreOfferData& data : settings.offers)
        if (std::find(used.begin(), used.end(), data.node) == used.end())
            engine::Log::Error("{0}: {1}: the offer for '{2}' has no card of that name in {3}.", TAG,
                               IAPSettings::FILE_NAME, data.node, LAYOUT);
}

IIAPStoreOffer* UIIAPStore::AddOffer(engine::GameObject* card, const IAPStoreOfferData& data) {
    using Kind = IAPStoreOfferData::Kind;
    // Shared by the kinds that are paid for. The price button is tested after Bind, and a null
    // result keeps the card out of offers, so it is neither initialised, counted in the height nor
    // animated.
    auto paid = [&]<typename T>(T* offer) -> IIAPStoreOffer* {
        offer->Bind(data, this);
        if (!offer->purchaseButton) {
            engine::Log::Error("{0}: {1}: the card '{2}' has no price button Buy{2}; the card is left out.", TAG,
                               LAYOUT, data.node);
            card->SetActive(false);
            return nullptr;
        }
        return offer;
    };
    switch (data.kind) {
        case Kind::Currency:
            return paid(card->AddComponent<CurrencyOffer>());
        case Kind::PowerUps:
            return paid(card->AddComponent<PowerUpsOffer>());
        case Kind::StarterPack:
            return paid(card->AddComponent<StartedPackOffer>());
        case Kind::NoAds:
            return paid(card->AddComponent<NoAdsOffer>());
        case Kind::MoneyForAds: {
            auto* offer = card->AddComponent<MoneyForAdsOffer>();
            offer->Bind(data, this);
            return offer;
        }
        case Kind::FreeCoinsTimer: {
            auto* offer = card->AddComponent<FreeCoinsTimerOffer>();
            offer->Bind(data, this);
            return offer;
        }
    }
    return nullptr;
}

void UIIAPStore::Initialise() {
    engine::Weak<UIIAPStore> self(this);
    IAPManager::SubscribeOnPurchaseModuleInitted([self] {
        if (UIIAPStore* page = self.Get()) page->InitOffers();
    });
    if (safeAreaTransform) NotchSaveArea::RegisterRectTransform(safeAreaTransform);
    if (coinsUI) coinsUI->Initialise();
}

void UIIAPStore::InitOffers() {
    // A repeated call would initialise the offers and schedule the resize again, so the first one
    // wins.
    if (offersInitialised) return;
    offersInitialised = true;
    for (IIAPStoreOffer* offer : offers) offer->Init();
    isStoreAvailable = true;
    // The cards have their sizes once the layout has run.
    engine::Weak<UIIAPStore> self(this);
    KillActive(resizeTweenCase);
    resizeTweenCase = Tween::NextFrame([self] {
        if (UIIAPStore* page = self.Get()) page->ResizeList();
    });
    ResizeList();
}

// Adds the padding, the heights of the active cards and the spacing. With padding 20 and 20,
// spacing 10 and three active cards of 100, the result is 40 + 110 + 110 + 100 = 360. Without a
// layout group, padding and spacing count as 0.
float UIIAPStore::ListHeight() const {
    float height = layout ? layout->padding.top + layout->padding.bottom : 0.0f;
    const float spacing = layout ? layout->spacing : 0.0f;
    for (std::size_t i = 0; i < offers.size(); ++i) {
        // A hidden card is skipped before its spacing is added, so hiding the middle one of those
        // three gives 40 + 110 + 100 = 250.
        if (!offers[i]->OfferObject()->activeSelf()) continue;
        height += offers[i]->Height();
        if (i + 1 < offers.size()) height += spacing;
    }
    return height;
}

void UIIAPStore::ResizeList() {
    if (!content) return;
    content->SetSizeWithCurrentAnchors(1, ListHeight() + EXTRA_CONTENT_HEIGHT);
}

void UIIAPStore::PlayShowAnimation() {
    // Tweens of an earlier showing are stopped first; left running, they would go on scaling the
    // same cards against the new ones.
    for (const TweenCase::Ptr& tween : appearTweenCases) KillActive(tween);
    appearTweenCases.clear();
    // A purchase may have taken a card away since the list was last sized.
    if (offersInitialised) ResizeList();
    // Collected first so that the delays count visible cards: with the second of three hidden, the
    // third starts after one OFFER_DELAY, not two. It also settles which card is last.
    std::vector<engine::Transform*> shown;
    for (IIAPStoreOffer* offer : offers)
        if (offer->OfferObject()->activeSelf()) shown.push_back(offer->OfferObject()->transform());
    engine::Weak<UIIAPStore> self(this);
    auto opened = [self] {
        if (UIIAPStore* page = self.Get()) UIController::OnPageOpened(page);
    };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Set before the tween, because a delayed card would otherwise stand at full size until
        // its turn.
        shown[i]->SetLocalScale(glm::vec3(0.0f));
        TweenCase::Ptr tween = DOScale(shown[i], 1.0f, OFFER_DURATION, static_cast<float>(i) * OFFER_DELAY)
                                   ->SetEasing(Ease::Type::CircOut);
        // Among the cards only the one that starts last reports the page open; as they share one
        // duration, it is also the last to finish.
        if (i + 1 == shown.size()) tween->OnComplete(opened);
        appearTweenCases.push_back(tween);
    }
    if (closeButton) {
        engine::Transform* close = closeButton->transform();
        close->SetLocalScale(glm::vec3(0.0f));
        TweenCase::Ptr tween = DOScale(close, 1.0f, CLOSE_DURATION, CLOSE_DELAY)->SetEasing(Ease::Type::BackOut);
        // With no card to wait for, the page is open once its close button is.
        if (shown.empty()) tween->OnComplete(opened);
        appearTweenCases.push_back(tween);
    } else if (shown.empty()) {
        opened();
    }
    if (scroll) scroll->StopMovement();
    if (content) content->SetAnchoredPosition(glm::vec2(0.0f));
}

bool UIIAPStore::IsPageShown() {
    UIIAPStore* page = UIController::GetPage<UIIAPStore>();
    return page && page->IsPageDisplayed();
}

void UIIAPStore::PlayHideAnimation() {
    UIController::OnPageClosed(this);
}

void UIIAPStore::Hide() {
    for (const TweenCase::Ptr& tween : appearTweenCases) KillActive(tween);
    appearTweenCases.clear();
    UIController::HidePage<UIIAPStore>();
}

void UIIAPStore::OnCloseButtonClicked() {
    PageTools::PlayButtonSound();
    Hide();
}

void UIIAPStore::SpawnCurrencyCloud(engine::ui::RectTransform* spawnRectTransform, CurrencyType currencyType,
                                    int amount, SimpleCallback completeCallback) {
    engine::ui::RectTransform* target = coinsUI ? coinsUI->RectTransform() : nullptr;
    FloatingCloud::SpawnCurrency(CurrencyTypeName(currencyType), spawnRectTransform, target, amount, {},
                                 std::move(completeCallback));
}

// elements is how many coins fly, amount is what is credited.
void UIIAPStore::PayWithCloud(engine::ui::RectTransform* spawnRectTransform, CurrencyType currencyType, int elements,
                              int amount) {
    engine::ui::RectTransform* target = coinsUI ? coinsUI->RectTransform() : nullptr;
    // Coins that were paid for are never left to an effect that cannot run.
    if (!spawnRectTransform || !target || !FloatingCloud::Instance() ||
        !FloatingCloud::IsRegistered(CurrencyTypeName(currencyType))) {
        CurrenciesController::Add(currencyType, amount);
        return;
    }
    // The grant is recorded before the cloud starts, so a cloud that finishes at once still finds
    // it. The callback carries just the id, not the page, so the coins can be credited even if the
    // page is gone by then.
    const int id = nextGrantId++;
    pendingGrants.push_back({id, currencyType, amount});
    SpawnCurrencyCloud(spawnRectTransform, currencyType, elements, [id] { PayPending(id); });
}

void UIIAPStore::PayPending(int id) {
    auto found = std::find_if(pendingGrants.begin(), pendingGrants.end(), [id](const auto& g) { return g.id == id; });
    // No entry means that PayAllPending has paid the grant or ResetStatics has dropped it. For
    // example, grant 1 of 1000 coins is credited when focus is lost; if its cloud lands
    // afterwards, it finds nothing here and does not pay twice.
    if (found == pendingGrants.end()) return;
    // Copied and erased before crediting, so code that reacts to the new balance cannot meet the
    // same grant again, and the iterator is not used after the erase.
    const PendingGrant grant = *found;
    pendingGrants.erase(found);
    CurrenciesController::Add(grant.type, grant.amount);
}

void UIIAPStore::PayAllPending() {
    // The list is emptied before the first credit: a grant queued while Add runs goes into the
    // fresh list and does not disturb this loop.
    std::vector<PendingGrant> grants = std::move(pendingGrants);
    pendingGrants.clear();
    for (const PendingGrant& grant : grants) CurrenciesController::Add(grant.type, grant.amount);
}

void UIIAPStore::OnApplicationFocus(bool hasFocus) {
    // An application in the background may be ended without a quit call, so unpaid coins are
    // credited as soon as focus is lost.
    if (!hasFocus) PayAllPending();
}

void UIIAPStore::OnApplicationQuit() {
    PayAllPending();
}

}  // namespace curbside
