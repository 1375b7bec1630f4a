#pragma once
// The whole game with the shipped skins (or a store of the test's own), and the skin store page
// pressed as a player would.

#include "../flow/PagesWorld.h"
#include "core/ui/UIController.h"
#include "economy/CurrenciesController.h"
#include "economy/SkinStoreController.h"
#include "economy/UISkinItem.h"
#include "economy/UISkinItemsGrid.h"
#include "economy/UISkinStore.h"
#include "economy/UISkinStoreTab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/UIMainMenu.h"
#include "publisher/AdCard.h"
#include "publisher/LocalAdNetwork.h"
#include "publisher/ManagerAds.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace curbside::test {

inline UISkinStore* Store() {
    return UIController::GetPage<UISkinStore>();
}
inline bool StoreShown() {
    return Store() && Store()->IsPageDisplayed();
}
inline UISkinItem* Card(const std::string& uniqueId) {
    if (!Store() || !Store()->Grid()) return nullptr;
    for (UISkinItem* card : Store()->Grid()->StoreItemsList())
        if (card->Data() && card->Data()->uniqueId == uniqueId) return card;
    return nullptr;
}
inline std::string CostText(const std::string& uniqueId) {
    UISkinItem* card = Card(uniqueId);
    if (!card || !card->costText || !card->costBackground || !card->costBackground->gameObject()->activeInHierarchy())
        return "<none>";
    return card->costText->text();
}
inline std::string ShippedSkins() {
    std::ifstream in(std::string(CURBSIDE_TEST_CONTENT_DIR) + "/skins.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SkinsWorld {
public:
    // Three reds for one red bus, and a blue with a blue bus after it: a blue tapped first
    // waits in the dock while the red bus stands at the stop.
    static constexpr const char* LEVEL =
        R"({"width": 4, "height": 2, "grid": ["RBRB", ".RB."], "busSpawnQueue": ["Block_Red", "Block_Blue"],
            "coinsReward": 10})";

    SkinsWorld() { pages.WriteLevels({LEVEL, LEVEL, LEVEL}); }

    // From the menu: the skins button, and the page's animation to its end.
    void OpenFromMenu() {
        ASSERT_NE(UIMainMenu::Instance(), nullptr);
        pages.Seconds(1.0);  // the side buttons slide in
        pages.Press(UIMainMenu::Instance()->skinsButton.Button());
        ASSERT_TRUE(pages.StepUntil([] { return StoreShown(); }, 120));
        pages.Seconds(0.8);
    }
    void PressCard(const std::string& uniqueId) {
        UISkinItem* card = Card(uniqueId);
        ASSERT_NE(card, nullptr) << uniqueId;
        pages.Press(card->button);
    }
    void PressTab(SkinTab kind) {
        for (UISkinStoreTab* tab : Store()->Tabs())
            if (tab->Data()->type == kind) return pages.Press(tab->button);
        ADD_FAILURE() << "no tab";
    }
    // A rewarded video asked for by the last press, watched to its end and closed.
    void WatchVideo() {
        ASSERT_TRUE(pages.StepUntil([] { return ManagerAds::IsShowingFullScreen(); }, 600)) << "no video shown";
        ASSERT_TRUE(pages.StepUntil([] { return LocalAdNetwork::CurrentCard()->HasReachedEnd(); }, 600));
        ASSERT_TRUE(LocalAdNetwork::CurrentCard()->Close());
        pages.Step(5);
    }
    void WaitForRewardedAd() {
        ASSERT_TRUE(pages.StepUntil([] { return ManagerAds::IsRewardedAdReady(); }, 600));
    }
    static void SetCoins(int amount) { CurrenciesController::Set(CurrencyType::Coins, amount); }

    PagesWorld pages;
};

}  // namespace curbside::test
