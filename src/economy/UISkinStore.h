#pragma once
// The skin store page: the live preview of the open tab's selected skin in the upper part, on
// the tab's background colour, then a panel that slides up from below with the tabs (World,
// Bus) as pills, a three-column grid of skin cards (scrolling once a tab has more than six),
// the coin balance and a button that pays coins for a rewarded video.

#include "core/pool/PoolGeneric.h"
#include "core/tween/TweenCase.h"
#include "core/tween/UIFadeAnimation.h"
#include "core/ui/UIPage.h"
#include "core/ui/UiLayoutCheck.h"
#include "economy/TabData.h"
#include "engine/Prefab.h"
#include "engine/Weak.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
class RawImage;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace curbside {

class CurrencyUIPanelSimple;
class SkinData;
class SkinPreview3D;
class UISkinItem;
class UISkinItemsGrid;
class UISkinStoreTab;

class UISkinStore final : public UIPage {
public:
    static constexpr const char* LAYOUT = "skins.json";
    static constexpr const char* TAB_LAYOUT = "skins_tab.json";
    static constexpr UiLayoutCheck::MainButton MAIN_BUTTONS[] = {{"SafeZone/SkinsClose"}};
    static constexpr int SCROLL_FROM = 7;  // a tab with this many skins scrolls
    static constexpr int STORE_ITEM_POOL_SIZE = 10;
    static constexpr int COINS_FOR_ADS_FLYING = 20;
    static constexpr int CARD_PICTURE_SIZE = 256;

    // Authored.
    float PANEL_BOTTOM_OFFSET_Y = -2000.0f;
    std::string STORE_ITEM_POOL_NAME = "StoreItem";
    engine::Transform* tabContainer = nullptr;
    engine::Prefab tabPrefab;  // content/ui/skins_tab.json
    engine::ui::RectTransform* storeAnimatedPanelRect = nullptr;
    engine::ui::Image* storePanelBackground = nullptr;
    engine::ui::ScrollRect* productsScroll = nullptr;
    engine::ui::Image* scrollbarVertical = nullptr;
    engine::ui::Image* scrollFadeImage = nullptr;
    UIFadeAnimation previewCanvasGroup;
    engine::ui::Image* backgroundImage = nullptr;
    engine::ui::Image* previewImage = nullptr;
    engine::ui::RawImage* previewRawImage = nullptr;
    engine::ui::Text* previewCaption = nullptr;
    engine::ui::Button* closeButton = nullptr;
    CurrencyUIPanelSimple* currencyPanel = nullptr;
    UIFadeAnimation currencyPanelFade;
    engine::ui::Button* coinsForAdsButton = nullptr;
    engine::ui::Text* coinsForAdsText = nullptr;
    engine::ui::Image* coinsForAdsCurrencyImage = nullptr;
    UISkinItemsGrid* storeGrid = nullptr;
    engine::ui::RectTransform* safeAreaRectTransform = nullptr;
    std::string adsIcon = "Video";

    static UISkinStore* Build(engine::Transform* parent);
    static UISkinStore* Instance() { return instance.Get(); }
    static bool IsStoreDisplayed();
    void BindLayout();

    void Initialise() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;

    void InitTabs(TabData::SimpleTabDelegate onTabClicked);
    void SetSelectedTab(TabData* tab);
    void InitStoreUI(bool resetScroll);
    void UpdateCurrentPage(bool redrawStorePage);
    void GetCoinsForAdsButton();
    void AdsReward();
    void CloseButton();

    // A card's picture: the skin's preview rendered once into a texture of its own; 0 when the
    // skin has nothing to show (the card is drawn plain).
    std::uint32_t CardPicture(const SkinData* data);
    const std::string& AdsIcon() const { return adsIcon; }

    SkinData* SelectedProductData() const { return selectedProductData; }
    const std::vector<SkinData*>& CurrentPageProducts() const { return currentPageProducts; }
    const std::vector<SkinData*>& LockedPageProducts() const { return lockedPageProducts; }
    const std::vector<UISkinStoreTab*>& Tabs() const { return tabs; }
    SkinPreview3D* StorePreview3D() const;
    UISkinItemsGrid* Grid() const { return storeGrid; }
    bool IsScrollEnabled() const;
    float StartedPanelY() const { return startedStorePanelRectPositionY; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    struct CardPictureCase {
        engine::Weak<engine::GameObject> stage;
        std::uint32_t texture = 0;
        bool stilled = false;
    };

    void DestroyPreview();
    void KillTweens();

    static inline engine::Weak<UISkinStore> instance;
    static inline PoolGeneric<UISkinItem>* storeItemPool = nullptr;
    float startedStorePanelRectPositionY = 0.0f;
    SkinData* selectedProductData = nullptr;
    std::vector<SkinData*> currentPageProducts;
    std::vector<SkinData*> lockedPageProducts;
    std::vector<UISkinStoreTab*> tabs;
    std::map<const TabData*, UISkinStoreTab*> tabsDictionary;
    engine::Weak<SkinPreview3D> storePreview3D;
    std::map<std::string, CardPictureCase> cardPictures;
    std::vector<TweenCase::Ptr> tweens;
    bool initialised = false;
    bool showing = false;  // from the show animation's start to the hide's
};

}  // namespace curbside
