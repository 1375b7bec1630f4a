// The skin store as a player goes through it, pressing what the page draws: what a first start
// owns, coins and videos spent on skins, the count kept over a restart, the grid and its
// scrolling, and a skin changed in the middle of a level, which goes on where it was.

#include "SkinsWorld.h"
#include "board/BaseCharacterBehavior.h"
#include "board/LevelController.h"
#include "core/save/SaveController.h"
#include "core/save/SimpleStringSave.h"
#include "dock/BusBehavior.h"
#include "dock/DockBehavior.h"
#include "dock/EnvironmentBehavior.h"
#include "dock/SlotBehavior.h"
#include "dock/SlotCase.h"
#include "economy/SkinsDatabase.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "flow/GameController.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace curbside {
namespace {

using test::Card;
using test::CostText;
using test::SkinsWorld;
using test::Store;
using test::StoreShown;

// Copies the map row by row, x running fastest, so two copies of boards of the same size are equal
// only when each cell holds the same type. The copy is a snapshot: later changes to the map do not
// reach it.
std::vector<LevelElement::Type> Cells(const ElementTypeMap& map) {
    std::vector<LevelElement::Type> cells;
    for (int y = 0; y < map.Height(); ++y)
        for (int x = 0; x < map.Width(); ++x) cells.push_back(map[ElementPosition{x, y}]);
    return cells;
}

// The board's border pieces on show (each world's tile set has its own).
int BordersShown() {
    int shown = 0;
    // Goes over all renderers rather than one world's children, so pieces left visible by a former
    // world would raise the count.
    for (const engine::Renderer* renderer : engine::Renderer::All())
        if (renderer->isVisible() && renderer->sharedMaterial() && renderer->sharedMaterial()->name == "Border")
            ++shown;
    return shown;
}

// Looks the product up at each call, so a test that restarts the game compares with the present
// store's data and not with a pointer taken before.
SkinData* Skin(const char* id) {
    return SkinStoreController::FindProduct(id);
}

// Checks ownership in the data first and then what the cards show of it. Both kinds must have one
// owned skin that is also the selected one; the remaining six ids, the coming-soon ones included,
// must be locked.
TEST(SkinStore, AFirstStartOwnsAndSelectsTheFirstSkinOfEachKindOnly) {
    SkinsWorld world;
    ASSERT_TRUE(world.pages.Launch(1));
    world.OpenFromMenu();
    EXPECT_FALSE(UIMainMenu::Instance()->IsPageDisplayed()) << "the menu steps aside";
    ASSERT_EQ(SkinStoreController::GetSelectedProductData(SkinTab::World), Skin("world_city_road"));
    ASSERT_EQ(SkinStoreController::GetSelectedProductData(SkinTab::Bus), Skin("bus_classic"));
    for (const char* id : {"world_city_road", "bus_classic"}) EXPECT_TRUE(Skin(id)->IsUnlocked()) << id;
    for (const char* id : {"world_city_evening", "world_snowy_village", "world_coming_soon", "bus_minibus",
                           "bus_double_decker", "bus_coming_soon"})
        EXPECT_FALSE(Skin(id)->IsUnlocked()) << id;
    EXPECT_EQ(LevelController::Environment()->name(), "City Road");
    // The world tab is open: its four cards, the shipped one selected and outlined.
    ASSERT_EQ(Store()->Grid()->StoreItemsList().size(), 4u);
    UISkinItem* owned = Card("world_city_road");
    ASSERT_NE(owned, nullptr);
    EXPECT_TRUE(owned->IsSelected());
    EXPECT_TRUE(owned->selectionOutlineImage->enabled());
    EXPECT_FALSE(owned->button->interactable) << "the selected card cannot be chosen again";
    EXPECT_EQ(CostText("world_city_road"), "<none>");
    EXPECT_EQ(CostText("world_city_evening"), "500");
    EXPECT_EQ(CostText("world_snowy_village"), "0/3");
    EXPECT_EQ(CostText("world_coming_soon"), "<none>");
    // A coin card can be pressed only when its price is covered, while the video card further down
    // can be pressed with no coins at all.
    EXPECT_FALSE(Card("world_city_evening")->button->interactable) << "500 coins are not there";
    EXPECT_FALSE(Card("world_coming_soon")->button->interactable) << "a dummy card";
    EXPECT_TRUE(Card("world_snowy_village")->button->interactable);
    // The close button brings the menu back.
    world.pages.Press(Store()->closeButton);
    // The store leaves over some frames, so its going is waited for first and the menu's return
    // after it.
    ASSERT_TRUE(world.pages.StepUntil([] { return !StoreShown(); }, 120));
    ASSERT_TRUE(world.pages.StepUntil([] { return UIMainMenu::Instance()->IsPageDisplayed(); }, 120));
}

// Splits the three videos over two runs: two before the restart, one after. The last one can
// unlock the skin only if the count of 2 was stored and read back.
TEST(SkinStore, AVideoSkinOfThreeUnlocksOnTheThirdVideoAndKeepsItsCountOverARestart) {
    SkinsWorld world;
    ASSERT_TRUE(world.pages.Launch(1));
    world.OpenFromMenu();
    for (int watched = 1; watched <= 2; ++watched) {
        // An ad must be ready before each press, since the press on a video card is what starts
        // the video.
        world.WaitForRewardedAd();
        world.PressCard("world_snowy_village");
        world.WatchVideo();
        EXPECT_EQ(CostText("world_snowy_village"), std::to_string(watched) + "/3");
    }
    EXPECT_FALSE(Skin("world_snowy_village")->IsUnlocked());

    ASSERT_TRUE(world.pages.Restart(60.0));
    world.OpenFromMenu();
    EXPECT_EQ(CostText("world_snowy_village"), "2/3");
    int selections = 0;
    // Added after the restart and before the third video, so it counts only what that video
    // causes. The unlock must also select the skin, and announce it once, not once for each of the
    // two.
    SkinStoreController::AddProductSelectedListener([&](SkinTab, const SkinData*) { ++selections; });
    world.WaitForRewardedAd();
    world.PressCard("world_snowy_village");
    world.WatchVideo();
    EXPECT_TRUE(Skin("world_snowy_village")->IsUnlocked());
    EXPECT_EQ(SkinStoreController::GetSelectedProductData(SkinTab::World), Skin("world_snowy_village"));
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(LevelController::Environment()->name(), "Snowy Village");
    EXPECT_EQ(CostText("world_snowy_village"), "<none>");
    EXPECT_TRUE(Card("world_snowy_village")->IsSelected());
}

TEST(SkinStore, AVideoThatDoesNotPayOutCountsNothing) {
    SkinsWorld world;
    ASSERT_TRUE(world.pages.Launch(1));
    world.OpenFromMenu();
    world.WaitForRewardedAd();
    world.PressCard("world_snowy_village");
    // The ad has to be on screen before it can be closed; CurrentCard is then the ad that the
    // press opened.
    ASSERT_TRUE(world.pages.StepUntil([] { return ManagerAds::IsShowingFullScreen(); }, 600));
    ASSERT_TRUE(LocalAdNetwork::CurrentCard()->Close()) << "closed before its end";
    // A reward granted late would still arrive within this second, so the zero below is read after
    // it and not straight after the close.
    world.pages.Seconds(1.0);
    EXPECT_EQ(Skin("world_snowy_village")->RewardedVideoWatchedAmount(), 0);
    EXPECT_EQ(CostText("world_snowy_village"), "0/3");
}

// The edge case of the price: 500 coins against a cost of 500 must be enough, and 500 - 500 leaves
// 0.
TEST(SkinStore, ACoinSkinBoughtWithExactlyItsPriceLeavesNothingAndIsSelectedOnce) {
    SkinsWorld world;
    ASSERT_TRUE(world.pages.Launch(1));
    SkinsWorld::SetCoins(500);
    world.OpenFromMenu();
    // Keeps the tab of each announcement, so one comparison checks both that there was a single
    // one and that it was for the world tab.
    std::vector<SkinTab> heard;
    SkinStoreController::AddProductSelectedListener([&](SkinTab tab, const SkinData*) { heard.push_back(tab); });
    ASSERT_TRUE(Card("world_city_evening")->button->interactable);
    world.PressCard("world_city_evening");
    EXPECT_EQ(CurrenciesController::Get(CurrencyType::Coins), 0);
    EXPECT_TRUE(Skin("world_city_evening")->IsUnlocked());
    EXPECT_EQ(SkinStoreController::GetSelectedProductData(SkinTab::World), Skin("world_city_evening"));
    EXPECT_EQ(heard, std::vector<SkinTab>{SkinTab::World});
    EXPECT_EQ(LevelController::Environment()->name(), "City Evening");
    // Selected, its card is not pressable: a second press changes nothing.
    UISkinItem* bought = Card("world_city_evening");
    ASSERT_NE(bought, nullptr);
    EXPECT_FALSE(bought->button->interactable);
    // The button was just seen to be not interactable, so this press must add nothing to heard,
    // which stays at one entry.
    world.pages.Press(bought->button);
    EXPECT_EQ(heard.size(), 1u);
    // The old one is owned still and selected with a press.
    world.PressCard("world_city_road");
    // Going back to an owned skin is a selection like any other and is announced, hence two
    // entries, but it costs nothing: the balance is still 0.
    EXPECT_EQ(SkinStoreController::GetSelectedProductData(SkinTab::World), Skin("world_city_road"));
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(CurrenciesController::Get(CurrencyType::Coins), 0);
}

TEST(SkinStore, AVideoForCoinsPaysWhenTheCoinsLandAndRefreshesWhatIsAffordable) {
    SkinsWorld world;
    ASSERT_TRUE(world.pages.Launch(1));
    // 50 coins short of the 500 that the evening world costs. The video's 100 makes 450 + 100 =
    // 550, so the same card must turn from locked out to affordable.
    SkinsWorld::SetCoins(450);
    world.OpenFromMenu();
    EXPECT_EQ(Store()->coinsForAdsText->text(), "GET\n100");
    EXPECT_FALSE(Card("world_city_evening")->button->interactable);
    world.WaitForRewardedAd();
    world.pages.Press(Store()->coinsForAdsButton);
    world.WatchVideo();
    // The end of the video is not yet the payout: the button stays off until the coins have
    // landed, which the next step waits for by watching the balance.
    EXPECT_FALSE(Store()->coinsForAdsButton->interactable) << "while the coins fly";
    ASSERT_TRUE(world.pages.StepUntil([] { return CurrenciesController::Get(CurrencyType::Coins) == 550; }, 600));
    // The balance changes first; the page gets two more frames before its button and cards are
    // read.
    world.pages.Step(2);
    EXPECT_TRUE(Store()->coinsForAdsButton->interactable);
    EXPECT_TRUE(Card("world_city_evening")->button->interactable) << "500 coins are there now";
    EXPECT_EQ(Card("world_city_evening")->costText->color(), Card("world_city_evening")->availableCostColor);
}

// Buys on the second tab and restarts, so both the ownership and the selection must come back from
// the save.
TEST(SkinStore, TheBusTabSellsTheBusSetsAndTheChoiceSurvivesARestart) {
    SkinsWorld world;
    ASSERT_TRUE(world.pages.Launch(1));
    SkinsWorld::SetCoins(300);
    world.OpenFromMenu();
    world.PressTab(SkinTab::Bus);
    EXPECT_EQ(SkinStoreController::SelectedTabData()->type, SkinTab::Bus);
    ASSERT_NE(Card("bus_minibus"), nullptr);
    // Card finds only what the open tab shows, so a world skin gives null here although the store
    // still sells it.
    EXPECT_EQ(Card("world_city_road"), nullptr);
    world.PressCard("bus_minibus");
    EXPECT_EQ(SkinStoreController::GetSelectedProductData(SkinTab::Bus), Skin("bus_minibus"));
    ASSERT_TRUE(world.pages.Restart(5.0));
    EXPECT_EQ(SkinStoreController::GetSelectedProductData(SkinTab::Bus), Skin("bus_minibus"));
    EXPECT_TRUE(Skin("bus_minibus")->IsUnlocked());
}

TEST(SkinStore, AStoredSkinThatNoLongerShipsFallsBackToTheFirstOwned) {
    SkinsWorld world;
    // Launch is split up here: the stale id has to be in the save after the save system is up but
    // before Build makes the store that reads it.
    world.pages.Start();
    SaveController::Initialise(false, false);
    SaveController::GetSaveObject<SimpleStringSave>(SkinsDatabase::SelectionSaveName(SkinTab::World))->value =
        "world_long_gone";
    // Capturing starts before Build, because the warning that names the missing skin is given
    // while the store is being built.
    engine::LogCapture log(engine::LogLevel::Warning);
    ASSERT_TRUE(world.pages.Build());
    EXPECT_EQ(SkinStoreController::GetSelectedProductData(SkinTab::World), Skin("world_city_road"));
    EXPECT_TRUE(Skin("world_city_road")->IsUnlocked());
    EXPECT_TRUE(log.Contains("world_long_gone"));
    EXPECT_EQ(LevelController::Environment()->name(), "City Road");
}

// The store of the shipped file with the world tab holding count skins.
std::string StoreWithWorlds(int count) {
    // Starts from the shipped file and replaces only its product list, so the tabs and other
    // settings stay as shipped. For a count of 3 the ids are w0, w1 and w2; w0 is free and the
    // others cost 10.
    nlohmann::json root = nlohmann::json::parse(test::ShippedSkins());
    nlohmann::json products = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        std::string id = std::to_string(i);
        id.insert(0, 1, 'w');
        products.push_back(
            {{"uniqueId", id}, {"tabId", 0}, {"name", "W"}, {"look", "City Road"}, {"cost", i == 0 ? 0 : 10}});
    }
    // The bus tab gets one free product of its own, so the made-up store still has a first skin
    // for each kind.
    products.push_back({{"uniqueId", "b"}, {"tabId", 1}, {"name", "B"}, {"look", "Classic Bus"}, {"cost", 0}});
    root["store"]["products"] = products;
    return root.dump();
}

// One size of store: how many skins the world tab holds, whether the page must then scroll, and
// the height expected of the grid.
struct GridCase {
    int skins;
    bool scrolls;
    float height;
};

class SkinStoreGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(SkinStoreGrid, ScrollsFromSevenSkinsAndGrowsByItsRows) {
    const GridCase c = GetParam();
    SkinsWorld world;
    // Written before Launch, so that the store is built from this file and not from the shipped
    // one.
    world.pages.Write("skins.json", StoreWithWorlds(c.skins));
    ASSERT_TRUE(world.pages.Launch(1));
    world.OpenFromMenu();
    EXPECT_EQ(static_cast<int>(Store()->Grid()->StoreItemsList().size()), c.skins);
    EXPECT_EQ(Store()->IsScrollEnabled(), c.scrolls);
    EXPECT_EQ(Store()->scrollbarVertical->enabled(), c.scrolls);
    auto* rect = Store()->Grid()->gameObject()->GetComponent<engine::ui::RectTransform>();
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, c.height);
}

// The 280s count whole threes of skins plus one, the 40s count threes as a fraction. Three skins
// give 40 + 280 + 280 = 600, six give 80 + 560 + 280 = 920, and seven give about 93.3 + 560 + 280
// = 933.3. The 40.0f comes first so that 7 / 3 is not cut to 2. Six and seven sit on either side
// of the point where scrolling starts.
INSTANTIATE_TEST_SUITE_P(Counts, SkinStoreGrid,
                         ::testing::Values(GridCase{3, false, 600.0f}, GridCase{6, false, 40.0f * 2 + 280 * 2 + 280},
                                           GridCase{7, true, 40.0f * 7 / 3 + 280 * 2 + 280}),
                         [](const auto& info) { return std::to_string(info.param.skins) + "_skins"; });

// The level goes on through a skin change: the board, the passenger waiting in the dock and the
// bus at the stop stay what and where they are, and the level can still be won.
TEST(SkinStore, ASkinChangedMidLevelKeepsTheBoardTheDockAndTheBusQueue) {
    SkinsWorld world;
    ASSERT_TRUE(world.pages.Launch(1));
    // Enough for both purchases below: the evening world takes 500, and the 300 left is what the
    // bus tab's test buys the minibus with.
    SkinsWorld::SetCoins(800);
    world.pages.Press(UIMainMenu::Instance()->playButton);
    ASSERT_TRUE(GameController::IsGameActive());
    // No passenger is played until the bus takes them; before that, the red one could not be
    // counted on to board.
    ASSERT_TRUE(world.pages.StepUntil(
        [] {
            BusBehavior* bus = EnvironmentBehavior::CollectingBus();
            return bus && bus->IsAvailableToEnter();
        },
        600));
    ASSERT_TRUE(world.pages.Play({{1, 0}}));  // the blue waits: the red bus stands at the stop
    BusBehavior* red = EnvironmentBehavior::CollectingBus();
    ASSERT_EQ(red->Type(), LevelElement::Type::Block_Red);
    ASSERT_TRUE(world.pages.Play({{0, 0}}));  // a red boards
    ASSERT_EQ(red->PassengersCount(), 1);
    // The blue passenger was played first and could not board, so it holds the first slot.
    const SlotCase* waiting = DockBehavior::Slots()[0]->GetSlotCase();
    ASSERT_NE(waiting, nullptr);
    const BaseCharacterBehavior* blue = waiting->Behavior();
    const glm::vec3 blueAt = blue->transform()->position();
    // Copies, not references, so that the comparisons after the change are with the level as it
    // was. The pointers red and blue serve the other purpose: they must still be the very same
    // objects, not lookalikes made anew.
    const std::vector<LevelElement::Type> map = Cells(LevelController::LevelMap());
    const std::vector<LevelElement::Type> queue = EnvironmentBehavior::BusTypeQueue();
    const glm::vec3 busAt = red->transform()->position();
    const int borders = BordersShown();
    // With no border on show the later comparison would be 0 with 0 and prove nothing.
    ASSERT_GT(borders, 0);

    SkinStoreController::OpenStore();
    ASSERT_TRUE(world.pages.StepUntil([] { return StoreShown(); }, 120));
    world.pages.Seconds(0.8);
    world.PressCard("world_city_evening");
    EXPECT_EQ(LevelController::Environment()->name(), "City Evening");
    // If the old pieces stayed visible next to the new ones, the count would be higher than
    // before.
    EXPECT_EQ(BordersShown(), borders) << "the old world's border goes as the new one is laid";
    world.PressTab(SkinTab::Bus);
    world.PressCard("bus_double_decker");  // a video skin: asks for a video, changes nothing yet
    world.PressCard("bus_minibus");
    EXPECT_EQ(SkinStoreController::GetSelectedProductData(SkinTab::Bus), Skin("bus_minibus"));

    EXPECT_TRUE(LevelController::IsStageLoaded());
    EXPECT_EQ(Cells(LevelController::LevelMap()), map);
    // Checked before it is followed: a dock emptied by the change fails here instead of crashing
    // the next line.
    ASSERT_NE(DockBehavior::Slots()[0]->GetSlotCase(), nullptr);
    EXPECT_EQ(DockBehavior::Slots()[0]->GetSlotCase()->Behavior(), blue);
    EXPECT_LT(glm::distance(blue->transform()->position(), blueAt), 0.01f);
    EXPECT_EQ(EnvironmentBehavior::CollectingBus(), red);
    EXPECT_EQ(red->PassengersCount(), 1);
    EXPECT_LT(glm::distance(red->transform()->position(), busAt), 0.01f);
    EXPECT_EQ(EnvironmentBehavior::BusTypeQueue(), queue);
    // The bus at the stop now wears the minibus's body (its bonnet), its passenger on board.
    ASSERT_NE(red->transform()->Find("Graphics"), nullptr);
    EXPECT_NE(red->transform()->Find("Graphics")->Find("Bonnet"), nullptr);
    // The seat is read from the bus after the change, so the passenger must hang on a seat the bus
    // has now, not on one left over from the old body.
    EXPECT_EQ(red->Passengers()[0]->transform()->parent(), red->seats[0]);

    world.pages.Press(Store()->closeButton);
    ASSERT_TRUE(world.pages.StepUntil([] { return !StoreShown(); }, 120));
    // Plays on from the two moves made before the change. The win shows that the board, the dock
    // and the bus queue still work together, which the comparisons above cannot tell.
    ASSERT_TRUE(world.pages.Play({{2, 0}, {1, 1}, {3, 0}, {2, 1}}));
    ASSERT_TRUE(world.pages.StepUntil([] { return GameController::Result() == GameController::LevelResult::Won; }, 900))
        << "the level goes on to its win";
}

}  // namespace
}  // namespace curbside
