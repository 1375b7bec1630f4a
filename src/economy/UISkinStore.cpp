/*
 * Runs the skin store page: tabs, a pooled grid of cards, a live preview of the selected skin,
 * still pictures for the cards, and a button that pays coins for an advert. Build binds the
 * layout, and Initialise makes the pool, wires the buttons and attaches the page to
 * SkinStoreController, which holds the selected tab and products. InitStoreUI redraws everything
 * from that selection, while UpdateCurrentPage refreshes only what ownership or balance can
 * change. Showing and hiding are chains of tweens that report to UIController at their end. Card
 * pictures are rendered once, cached by skin id and kept until the page is destroyed.
 */
#include "economy/UISkinStore.h"

#include "core/pool/PoolManager.h"
#include "core/tween/Ease.h"
#include "core/tween/RectTransformTweenCases.h"
#include "core/tween/TransformTweenCases.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/ui/NotchSaveArea.h"
#include "core/ui/UIController.h"
#include "core/ui/UiLayout.h"
#include "economy/CurrenciesController.h"
#include "economy/CurrencyIcon.h"
#include "economy/CurrencyUIPanelSimple.h"
#include "economy/FloatingCloud.h"
#include "economy/SkinPreview3D.h"
#include "economy/SkinStoreController.h"
#include "economy/UISkinItem.h"
#include "economy/UISkinItemsGrid.h"
#include "economy/UISkinStoreTab.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTextures.h"
#include "flow/PageTools.h"
#include "publisher/ManagerAds.h"

namespace curbside {

ENGINE_REGISTER_STATICS(UISkinStore);

namespace {
constexpr float PREVIEW_FADE = 0.3f;
// How far the panel travels past its resting height, both on the way in and before it drops out.
constexpr float PANEL_OVERSHOOT = 100.0f;
// Far from the board and from each other: no camera sees another's scene.
constexpr glm::vec3 PREVIEW_SPAWN{5000.0f, 0.0f, 0.0f};
constexpr float CARD_STAGE_STEP = 80.0f;

void FillSlot(engine::GameObject* widget) {
    if (!widget) return;
    if (auto* rect = widget->GetComponent<engine::ui::RectTransform>()) rect->Stretch();
}

// If the layout cannot be built, a bare object takes its place, so the pool still gets something
// with a bound UISkinItem on it.
engine::Prefab CardPrefab() {
    return engine::Prefab("SkinItem", [](engine::Transform* parent) -> engine::GameObject* {
        engine::GameObject* root = UiLayout::Build(UISkinItem::LAYOUT, parent);
        if (!root) root = engine::GameObject::Create("SkinItem", parent);
        root->AddComponent<UISkinItem>()->BindLayout();
        return root;
    });
}
}  // namespace

// Drops the pointers only; neither the page nor the pool is destroyed here.
void UISkinStore::ResetStatics() {
    instance.Reset();
    storeItemPool = nullptr;
}

UISkinStore* UISkinStore::Build(engine::Transform* parent) {
    engine::GameObject* root = PageTools::BuildLayout(LAYOUT, "Skins", parent, MAIN_BUTTONS);
    root->SetActive(false);
    auto* page = root->AddComponent<UISkinStore>();
    page->BindLayout();
    // Activated only after BindLayout, so the page's fields are filled by the time it is first
    // active.
    root->SetActive(true);
    return page;
}

bool UISkinStore::IsStoreDisplayed() {
    UISkinStore* page = Instance();
    return page && page->IsPageDisplayed();
}

void UISkinStore::Awake() {
    instance = this;
}

void UISkinStore::BindLayout() {
    engine::GameObject* root = gameObject();
    previewCanvasGroup = PageTools::Fade(root, "Preview");
    backgroundImage = PageTools::Image(root, "Preview/PreviewBack");
    previewImage = PageTools::Image(root, "Preview/PreviewImage");
    if (engine::GameObject* raw = PageTools::Node(root, "Preview/PreviewRaw")) {
        previewRawImage = raw->AddComponent<engine::ui::RawImage>();
        previewRawImage->raycastTarget = false;
    }
    previewCaption = PageTools::Text(root, "Preview/Caption/Label");
    storeAnimatedPanelRect = PageTools::Rect(root, "Panel");
    storePanelBackground = PageTools::Image(root, "Panel");
    if (engine::GameObject* tabsNode = PageTools::Node(root, "Panel/Tabs")) tabContainer = tabsNode->transform();
    // A tab layout that fails to build yields an empty object, which InitTabs can still name,
    // place and give a UISkinStoreTab.
    tabPrefab = engine::Prefab("Tab", [](engine::Transform* parent) -> engine::GameObject* {
        engine::GameObject* tab = UiLayout::Build(TAB_LAYOUT, parent);
        return tab ? tab : engine::GameObject::Create("Tab", parent);
    });
    if (engine::GameObject* scroll = PageTools::Node(root, "Panel/Scroll")) {
        // The mask and the scroll are added in code, and the scroll moves the Grid node below it.
        // Without that node the scroll has no content and storeGrid stays null, which later calls
        // test for.
        scroll->AddComponent<engine::ui::RectMask2D>();
        productsScroll = scroll->AddComponent<engine::ui::ScrollRect>();
        productsScroll->content = PageTools::Rect(root, "Panel/Scroll/Grid");
    }
    if (engine::GameObject* grid = PageTools::Node(root, "Panel/Scroll/Grid")) {
        storeGrid = grid->AddComponent<UISkinItemsGrid>();
        storeGrid->gridLayourGroup = grid->GetComponent<engine::ui::GridLayoutGroup>();
    }
    scrollFadeImage = PageTools::Image(root, "Panel/ScrollFade");
    scrollbarVertical = PageTools::Image(root, "Panel/Scrollbar");
    coinsForAdsButton = PageTools::Button(root, "Panel/SkinsCoinsForAds");
    coinsForAdsText = PageTools::Text(root, "Panel/SkinsCoinsForAds/Label");
    coinsForAdsCurrencyImage = PageTools::Image(root, "Panel/SkinsCoinsForAds/CurrencyIcon");
    closeButton = PageTools::Button(root, "SafeZone/SkinsClose");
    safeAreaRectTransform = PageTools::Rect(root, "SafeZone");
    if (engine::GameObject* slot = PageTools::Node(root, "SafeZone/CoinsSlot")) {
        currencyPanel = CurrencyUIPanelSimple::Build(slot->transform());
        if (currencyPanel) FillSlot(currencyPanel->gameObject());
        currencyPanelFade = PageTools::Fade(root, "SafeZone/CoinsSlot");
    }
}

void UISkinStore::Initialise() {
    // Read before any animation moves the panel. Both animations measure from this height, so
    // reading it later, with the panel at the bottom or halfway, would shift its resting place.
    if (storeAnimatedPanelRect) startedStorePanelRectPositionY = storeAnimatedPanelRect->anchoredPosition().y;
    // A pool name can be registered once, so an existing pool is left alone and storeItemPool
    // keeps the value it had. A new pool has the page as the parent of its cards.
    if (!PoolManager::IsNameRegistered(STORE_ITEM_POOL_NAME))
        storeItemPool = PoolManager::AddPool<UISkinItem>(
            PoolSettings(STORE_ITEM_POOL_NAME, CardPrefab(), STORE_ITEM_POOL_SIZE, true, transform()));
    if (storeGrid) storeGrid->storeItemPool = storeItemPool;
    PageTools::SetText(coinsForAdsText, "GET\n" + std::to_string(SkinStoreController::CoinsForAdsAmount()));
    if (currencyPanel) currencyPanel->Initialise();
    if (safeAreaRectTransform) NotchSaveArea::RegisterRectTransform(safeAreaRectTransform);
    // The button listeners hold the page weakly and do nothing once it is gone.
    engine::Weak<UISkinStore> self(this);
    PageTools::OnClick(closeButton, [self] {
        if (auto* page = self.Get()) page->CloseButton();
    });
    PageTools::OnClick(coinsForAdsButton, [self] {
        if (auto* page = self.Get()) page->GetCoinsForAdsButton();
    });
    SkinStoreController::AttachStoreUI(this);
    initialised = true;
}

// Rebuilds the tab row from scratch, so it can be called again when the set of tabs changes.
// Inactive tabs are left out before the places are worked out, so they leave no gap.
void UISkinStore::InitTabs(TabData::SimpleTabDelegate onTabClicked) {
    for (UISkinStoreTab* tab : tabs) engine::Destroy(tab->gameObject());
    tabs.clear();
    tabsDictionary.clear();
    if (!tabPrefab || !tabContainer) return;
    std::vector<TabData*> shown;
    for (int i = 0; i < SkinStoreController::TabsCount(); ++i)
        if (TabData* data = SkinStoreController::GetTab(i); data && data->isActive) shown.push_back(data);
    const float width = 440.0f, gap = 40.0f;
    // Centres the row on the container: two tabs sit at -240 and 240, three at -480, 0 and 480,
    // and a single one at 0.
    const float first = -0.5f * (static_cast<float>(shown.size()) - 1.0f) * (width + gap);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        engine::GameObject* clone = engine::Instantiate(tabPrefab, tabContainer);
        if (!clone) continue;
        clone->SetName("Tab " + shown[i]->uniqueId);
        if (auto* rect = clone->GetComponent<engine::ui::RectTransform>()) {
            rect->SetAnchorMin({0.5f, 0.5f});
            rect->SetAnchorMax({0.5f, 0.5f});
            rect->SetAnchoredPosition({first + static_cast<float>(i) * (width + gap), 0.0f});
        }
        clone->SetActive(true);
        auto* tab = clone->AddComponent<UISkinStoreTab>();
        tab->BindLayout();
        tab->Init(shown[i], onTabClicked);
        tabs.push_back(tab);
        tabsDictionary[shown[i]] = tab;
    }
    // The new tabs have no selection of their own yet, so the controller's current tab is marked
    // here.
    SetSelectedTab(SkinStoreController::SelectedTabData());
}

// Tabs are matched by the address of their data; a null tab clears the mark from each tab that has
// data.
void UISkinStore::SetSelectedTab(TabData* tab) {
    for (UISkinStoreTab* item : tabs) item->SetSelectedStatus(item->Data() == tab);
}

// The raw image's texture is cleared along with the preview, so it does not go on drawing one
// whose owner is gone. Does no harm when there is no preview.
void UISkinStore::DestroyPreview() {
    if (SkinPreview3D* preview = storePreview3D.Get()) engine::Destroy(preview->gameObject());
    storePreview3D.Reset();
    if (previewRawImage) previewRawImage->texture = 0;
}

// Redraws the page for the controller's selected tab. With no tab it stops once the cards are back
// in the pool; with a tab but no selected product it stops after the preview, leaving the grid
// unfilled.
void UISkinStore::InitStoreUI(bool resetScroll) {
    // The cards go back before the grid takes new ones; otherwise each redraw would draw further
    // cards from the pool while the old ones stayed in use.
    if (storeItemPool) storeItemPool->ReturnToPoolEverything(false);
    TabData* tab = SkinStoreController::SelectedTabData();
    selectedProductData = SkinStoreController::GetSelectedProductData(tab);
    if (!tab) return;
    const bool threeD = tab->previewType == PreviewType::Preview_3D;
    PageTools::SetActive(previewRawImage ? previewRawImage->gameObject() : nullptr, threeD);
    PageTools::SetActive(previewImage ? previewImage->gameObject() : nullptr, !threeD);
    // The live preview exists only while the page is up.
    DestroyPreview();
    // The showing flag covers the opening, when PlayShowAnimation calls this and the page may not
    // yet count as displayed.
    if (threeD && (IsPageDisplayed() || showing) && tab->previewPrefab) {
        if (engine::GameObject* stage = engine::Instantiate(tab->previewPrefab)) {
            if (auto* preview = stage->GetComponent<SkinPreview3D>()) {
                // The place is set before Init and the product is spawned after it; only then is
                // the texture handed to the raw image.
                preview->spawnPosition = PREVIEW_SPAWN;
                preview->Init();
                preview->SpawnProduct(selectedProductData);
                storePreview3D = preview;
                if (previewRawImage) previewRawImage->texture = preview->Texture();
            } else {
                engine::Log::Error("[Skin Store]: the preview template {0} has no preview.", tab->previewPrefab.name());
                // The instance is of no use without a SkinPreview3D, and nothing else holds it, so
                // it is destroyed at once.
                engine::Destroy(stage);
            }
        }
    }
    if (!selectedProductData) return;
    if (previewImage && !selectedProductData->preview2DSprite.empty())
        previewImage->SetSprite(selectedProductData->preview2DSprite);
    if (backgroundImage) {
        backgroundImage->SetColor(tab->backgroundColor);
        backgroundImage->SetSprite(tab->backgroundImage.empty() ? std::string_view("White")
                                                                : std::string_view(tab->backgroundImage));
    }
    PageTools::SetText(previewCaption, selectedProductData->name);
    if (storeGrid) storeGrid->Init(SkinStoreController::GetProducts(tab), selectedProductData->uniqueId);
    // 1 is the top of the list. A redraw that passes false leaves the player's place in the list
    // alone.
    if (resetScroll && productsScroll) productsScroll->SetVerticalNormalizedPosition(1.0f);
    // Follows the grid's Init, because it refreshes the cards that Init has just listed.
    UpdateCurrentPage(true);
    for (UISkinStoreTab* item : tabs) item->SetSelectedStatus(item->Data() == tab);
}

// Gathers the tab's products again and sets what depends on them: the locked list, the panel
// colours and whether the list scrolls. With redrawStorePage the cards' selection and prices are
// refreshed as well, but no card is added or removed.
void UISkinStore::UpdateCurrentPage(bool redrawStorePage) {
    TabData* tab = SkinStoreController::SelectedTabData();
    if (!tab) return;
    currentPageProducts = SkinStoreController::GetProducts(tab);
    lockedPageProducts.clear();
    // Dummies are left out, so the locked list holds only real skins that are still to be had.
    for (SkinData* skin : currentPageProducts)
        if (!skin->IsUnlocked() && !skin->isDummy) lockedPageProducts.push_back(skin);
    if (redrawStorePage && storeGrid && selectedProductData) storeGrid->UpdateItems(selectedProductData->uniqueId);
    if (storePanelBackground) storePanelBackground->SetColor(tab->panelColor);
    if (scrollFadeImage) {
        glm::vec4 fade = tab->panelColor;
        // The fade takes the panel's colour at three quarters of its opacity: an alpha of 0.8
        // becomes 0.6.
        fade.a *= 0.75f;
        scrollFadeImage->SetColor(fade);
    }
    const bool scrolls = static_cast<int>(currentPageProducts.size()) >= SCROLL_FROM;
    if (productsScroll) {
        productsScroll->SetEnabled(scrolls);
        // A short list is put back to the top, since with the scroll disabled the player could not
        // bring it back from a lower position.
        if (!scrolls) productsScroll->SetVerticalNormalizedPosition(1.0f);
    }
    if (scrollbarVertical) scrollbarVertical->SetEnabled(scrolls);
    if (scrollFadeImage) scrollFadeImage->SetEnabled(scrolls);
}

SkinPreview3D* UISkinStore::StorePreview3D() const {
    return storePreview3D.Get();
}

bool UISkinStore::IsScrollEnabled() const {
    return productsScroll && productsScroll->enabled();
}

// Gives the texture for a skin's card, building a small stage for it on the first request and
// answering from the cache afterwards. 0 means there is no picture, and the card is then drawn
// plain.
std::uint32_t UISkinStore::CardPicture(const SkinData* data) {
    if (!data || !data->previewPrefab) return 0;
    auto found = cardPictures.find(data->uniqueId);
    if (found != cardPictures.end()) return found->second.texture;
    const TabData* tab = SkinStoreController::GetTab(data->tabId);
    engine::GameObject* stage = tab && tab->previewPrefab ? engine::Instantiate(tab->previewPrefab) : nullptr;
    auto* preview = stage ? stage->GetComponent<SkinPreview3D>() : nullptr;
    if (!preview) {
        if (stage) engine::Destroy(stage);
        // An empty entry is stored for the failure too, so later redraws return 0 at once instead
        // of building and destroying a stage each time.
        cardPictures[data->uniqueId] = {};
        return 0;
    }
    stage->SetName("Card Picture " + data->uniqueId);
    // Render mode, size and place are all set before Init.
    preview->renderOnce = true;
    preview->width = preview->height = CARD_PICTURE_SIZE;
    // Each stage gets its own place from the number of entries so far: the first stands at x =
    // 5080, the second at 5160, leaving 5000 to the live preview. Entries are not removed one by
    // one, so no place is used twice while the page lives.
    preview->spawnPosition =
        PREVIEW_SPAWN + glm::vec3(CARD_STAGE_STEP * static_cast<float>(cardPictures.size() + 1), 0.0f, 0.0f);
    preview->Init();
    preview->SpawnProduct(data);
    cardPictures[data->uniqueId] = {stage, preview->Texture(), false};
    return preview->Texture();
}

void UISkinStore::Update() {
    // A card's picture, once drawn, is kept: its little scene goes out of the renderer's way.
    for (auto& [id, picture] : cardPictures) {
        if (picture.stilled || !picture.texture) continue;
        const engine::ui::UiTextures::Entry* entry = engine::ui::UiTextures::Find(picture.texture);
        // Until the texture has been rendered the stage must stay active, or the card would be
        // left without its picture; the check is repeated on the next update.
        if (!entry || !entry->rendered) continue;
        // Switched off, not destroyed: the cache keeps the stage together with its texture until
        // OnDestroy.
        if (engine::GameObject* stage = picture.stage.Get()) stage->SetActive(false);
        picture.stilled = true;
    }
}

// Run at the start of both animations, so that a page closed while opening, or opened while
// closing, does not have two tweens pulling the same panel.
void UISkinStore::KillTweens() {
    for (TweenCase::Ptr& tween : tweens) KillActive(tween);
    tweens.clear();
}

void UISkinStore::PlayShowAnimation() {
    KillTweens();
    // Set before InitStoreUI below, which creates the live preview only when the page is displayed
    // or showing.
    showing = true;
    engine::Log::Info("Manager Ads Implem");
    // The preview is hidden with no duration first, so the fade-in starts from nothing even if an
    // earlier fade was cut short.
    previewCanvasGroup.Hide(0.0f, 0.0f, true);
    previewCanvasGroup.Show(PREVIEW_FADE);
    InitStoreUI(true);
    engine::Weak<UISkinStore> self(this);
    if (storeAnimatedPanelRect) {
        const float startY = startedStorePanelRectPositionY;
        glm::vec2 at = storeAnimatedPanelRect->anchoredPosition();
        // Starts at the bottom offset, whatever height an interrupted animation left; only the x
        // is kept. From there the panel rises to 100 above its resting height in 0.4 s and settles
        // back in 0.2 s.
        storeAnimatedPanelRect->SetAnchoredPosition({at.x, PANEL_BOTTOM_OFFSET_Y});
        TweenCase::Ptr up = DOAnchoredPosition(storeAnimatedPanelRect, glm::vec2(at.x, startY + PANEL_OVERSHOOT), 0.4f);
        up->SetEasing(Ease::Type::SineInOut);
        up->OnComplete([self, at, startY] {
            UISkinStore* page = self.Get();
            if (!page || !page->storeAnimatedPanelRect) return;
            TweenCase::Ptr settle = DOAnchoredPosition(page->storeAnimatedPanelRect, glm::vec2(at.x, startY), 0.2f);
            settle->SetEasing(Ease::Type::SineInOut);
            // The page is reported open only here, about 0.6 s after the start, once the panel is
            // at rest.
            settle->OnComplete([self] {
                if (auto* p = self.Get()) UIController::OnPageOpened(p);
            });
            // The second tween is created later, so it has to join the list itself, or KillTweens
            // could not stop it.
            page->tweens.push_back(settle);
        });
        tweens.push_back(up);
    } else {
        // With no panel there is no tween to report the end, so the page is reported open straight
        // away.
        UIController::OnPageOpened(this);
    }
    if (closeButton) {
        closeButton->transform()->SetLocalScale(glm::vec3(0.0f));
        TweenCase::Ptr pop = DOScale(closeButton->transform(), 1.0f, 0.3f);
        pop->SetEasing(Ease::Type::SineOut);
        tweens.push_back(pop);
    }
    PageTools::SetActive(coinsForAdsButton ? coinsForAdsButton->gameObject() : nullptr, true);
    PageTools::SetInteractable(coinsForAdsButton, true);
    if (coinsForAdsCurrencyImage) {
        const Currency* currency = CurrenciesController::GetCurrency(SkinStoreController::CoinsForAdsCurrency());
        const std::string sprite = CurrencyIcon::SpriteName(currency ? currency->icon : "Coin");
        coinsForAdsCurrencyImage->SetSprite(sprite);
        coinsForAdsCurrencyImage->SetColor(CurrencyIcon::Tint(sprite));
    }
    if (currencyPanel) currencyPanel->Redraw();
    currencyPanelFade.Show(0.3f);
}

// Mirrors the opening: the panel lifts by the overshoot in 0.2 s, then drops to the bottom offset
// in 0.4 s, and only then is the page reported closed.
void UISkinStore::PlayHideAnimation() {
    KillTweens();
    showing = false;
    engine::Weak<UISkinStore> self(this);
    if (closeButton) {
        TweenCase::Ptr shrink = DOScale(closeButton->transform(), 0.0f, 0.3f);
        shrink->SetEasing(Ease::Type::SineIn);
        tweens.push_back(shrink);
    }
    // The showing flag is already false here, so a redraw does not bring the preview back through
    // that flag while the page closes.
    DestroyPreview();
    previewCanvasGroup.Hide(PREVIEW_FADE);
    currencyPanelFade.Hide(0.3f);
    if (!storeAnimatedPanelRect) {
        // Without a panel nothing else would report the close, so it is done here.
        UIController::OnPageClosed(this);
        return;
    }
    const float startY = startedStorePanelRectPositionY, bottomY = PANEL_BOTTOM_OFFSET_Y;
    const float x = storeAnimatedPanelRect->anchoredPosition().x;
    TweenCase::Ptr lift = DOAnchoredPosition(storeAnimatedPanelRect, glm::vec2(x, startY + PANEL_OVERSHOOT), 0.2f);
    lift->SetEasing(Ease::Type::SineInOut);
    // The weak reference is tested in each callback, since the page may be destroyed between the
    // two steps.
    lift->OnComplete([self, x, bottomY] {
        UISkinStore* page = self.Get();
        if (!page || !page->storeAnimatedPanelRect) return;
        TweenCase::Ptr drop = DOAnchoredPosition(page->storeAnimatedPanelRect, glm::vec2(x, bottomY), 0.4f);
        drop->SetEasing(Ease::Type::SineInOut);
        drop->OnComplete([self] {
            if (auto* p = self.Get()) UIController::OnPageClosed(p);
        });
        // Added to the list so that a show which starts during the drop can stop it.
        page->tweens.push_back(drop);
    });
    tweens.push_back(lift);
}

void UISkinStore::GetCoinsForAdsButton() {
    engine::Log::Info("MANAGER ADS REWARD");
    engine::Weak<UISkinStore> self(this);
    ManagerAds::ShowRewardedAd([self] {
        if (auto* page = self.Get()) page->AdsReward();
    });
}

// Pays the coins, with a flight from the button's text to the balance when one is possible. The
// button is off from here until pay has run, so a second advert cannot be started from it in the
// meantime.
void UISkinStore::AdsReward() {
    PageTools::SetInteractable(coinsForAdsButton, false);
    const CurrencyType currency = SkinStoreController::CoinsForAdsCurrency();
    engine::Weak<UISkinStore> self(this);
    // Adds the coins whether or not the page still exists; only the refresh needs the page. The
    // coins are added first because the refresh compares prices with the balance, and a card may
    // just have become affordable.
    auto pay = [self, currency] {
        CurrenciesController::Add(currency, SkinStoreController::CoinsForAdsAmount());
        if (auto* page = self.Get()) {
            page->UpdateCurrentPage(true);
            PageTools::SetInteractable(page->coinsForAdsButton, true);
        }
    };
    engine::ui::RectTransform* from =
        coinsForAdsText ? coinsForAdsText->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
    engine::ui::RectTransform* to = currencyPanel ? currencyPanel->RectTransform() : nullptr;
    // The currency's name is also the key its cloud is registered under.
    const std::string cloud = CurrencyTypeName(currency);
    if (!FloatingCloud::Instance() || !from || !to || !FloatingCloud::IsRegistered(cloud)) {
        // Nothing to fly with: the coins are still the player's.
        pay();
        return;
    }
    // Here pay goes along as a callback and is not called directly, so the coins are not added by
    // this method itself.
    FloatingCloud::SpawnCurrency(cloud, from, to, COINS_FOR_ADS_FLYING, {}, pay);
}

void UISkinStore::CloseButton() {
    PageTools::PlayButtonSound();
    UIController::HidePage<UISkinStore>();
}

void UISkinStore::OnDestroy() {
    KillTweens();
    // The stages were instantiated without a parent, so they do not go away with the page and have
    // to be destroyed one by one.
    for (auto& [id, picture] : cardPictures)
        if (engine::GameObject* stage = picture.stage.Get()) engine::Destroy(stage);
    cardPictures.clear();
    DestroyPreview();
    SkinStoreController::AttachStoreUI(nullptr);
    // The statics are cleared only if they still belong to this page; if a newer page has already
    // taken the instance, its pointers stay.
    if (instance.Get() == this) {
        instance.Reset();
        storeItemPool = nullptr;
    }
}

}  // namespace curbside
