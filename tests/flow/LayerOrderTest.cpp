// One order of layers, as a finger meets it: a pop-up lies over the settings gear and column and
// over the HUD, so a press on the gear while a pop-up is open is the pop-up's; a pop-up that
// opens takes the column in; and the menu's no-ads button, which is never shown, never slides
// across the board either.

#include "PagesWorld.h"
#include "core/ui/SettingsButtonBase.h"
#include "core/ui/SettingsPanel.h"
#include "core/ui/UIController.h"
#include "core/ui/UiLayout.h"
#include "economy/AddLivesPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameController.h"
#include "flow/UIMainMenu.h"
#include "flow/UINoAdsPopUp.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace curbside {
namespace {

std::string AnyLevel() {
    return R"({"width": 3, "height": 2, "grid": ["R.R", ".R."], "busSpawnQueue": ["Block_Red"], "coinsReward": 10})";
}

engine::ui::RectTransform* Gear() {
    return UiLayout::FindComponent<engine::ui::RectTransform>(SettingsPanel::Instance()->gameObject(), "Main/Gear");
}

// Any of the column's buttons is out.
bool ColumnShows() {
    SettingsPanel* panel = SettingsPanel::Instance();
    for (int i = 0; i < panel->ButtonCount(); ++i)
        if (SettingsButtonBase* button = panel->ButtonAt(i); button && button->gameObject()->activeInHierarchy())
            return true;
    return false;
}

void TapAt(engine::ui::RectTransform* rect) {
    ASSERT_NE(rect, nullptr);
    rect->RecomputeNow();  // headless, nothing has drawn the UI since it last moved
    engine::Input::QueueTap(rect->WorldRect().center());
}

struct PopUpCase {
    const char* name;
    std::function<void()> open;
    std::function<bool()> isOpen;
};

void PrintTo(const PopUpCase& c, std::ostream* os) {
    *os << c.name;
}

const PopUpCase POP_UPS[] = {
    {"no-ads", [] { UIMainMenu::Instance()->NoAdButton(); }, [] { return UIMainMenu::IsNoAdsPopUpOpened(); }},
    {"add-lives", [] { UIMainMenu::Instance()->ShowAddLivesPanel(); },
     [] { return UIMainMenu::Instance()->LivesPanel()->gameObject()->activeSelf(); }},
};

class LayerOrderTest : public ::testing::TestWithParam<PopUpCase> {
protected:
    void SetUp() override {
        world.WriteLevels({AnyLevel(), AnyLevel()});
        ASSERT_TRUE(world.Launch(1));  // the menu, with the gear
        world.Step(60);
        ASSERT_TRUE(SettingsPanel::Instance() && SettingsPanel::IsPanelActive());
    }
    test::PagesWorld world;
};

TEST_P(LayerOrderTest, APopUpOverTheGearTakesThePress) {
    GetParam().open();
    world.Step(60);
    ASSERT_TRUE(GetParam().isOpen());
    EXPECT_TRUE(UIController::IsPopUpOpen());
    TapAt(Gear());
    world.Step(60);
    EXPECT_FALSE(SettingsPanel::Instance()->IsActiveSettingsButton()) << "the gear took a press under the pop-up";
    EXPECT_FALSE(ColumnShows());
    EXPECT_TRUE(GetParam().isOpen()) << "a press outside the card does not close it";
}

TEST_P(LayerOrderTest, APopUpThatOpensTakesTheColumnIn) {
    TapAt(Gear());
    world.Step(60);
    ASSERT_TRUE(SettingsPanel::Instance()->IsActiveSettingsButton());
    ASSERT_TRUE(ColumnShows());
    GetParam().open();
    world.Step(2);
    EXPECT_FALSE(SettingsPanel::Instance()->IsActiveSettingsButton());
    EXPECT_FALSE(ColumnShows()) << "the column cuts through the pop-up";
    // Once it is closed the gear works again.
    if (UIMainMenu::IsNoAdsPopUpOpened()) UIMainMenu::Instance()->NoAdsPopUp()->ClosePanel();
    if (UIMainMenu::Instance()->LivesPanel()->gameObject()->activeSelf()) UIMainMenu::Instance()->LivesPanel()->Hide();
    world.Step(60);
    ASSERT_FALSE(UIController::IsPopUpOpen());
    TapAt(Gear());
    world.Step(60);
    EXPECT_TRUE(SettingsPanel::Instance()->IsActiveSettingsButton());
}

INSTANTIATE_TEST_SUITE_P(PopUps, LayerOrderTest, ::testing::ValuesIn(POP_UPS), [](const auto& info) {
    return std::string(info.param.name) == "no-ads" ? "NoAds" : "AddLives";
});

TEST(HiddenNoAdsButton, NeitherDrawsNorMovesWhenPlayIsPressed) {
    test::PagesWorld world;
    world.WriteLevels({AnyLevel(), AnyLevel()});
    ASSERT_TRUE(world.Launch(1));
    world.Step(60);
    UIMainMenu* menu = UIMainMenu::Instance();
    engine::ui::RectTransform* noAds = menu->noAdsButton.rect;
    ASSERT_NE(noAds, nullptr);
    const glm::vec2 at = noAds->anchoredPosition();
    const float screenWidth = static_cast<float>(engine::Screen::width());
    auto offScreen = [&] {
        noAds->RecomputeNow();
        return noAds->WorldRect().min.x >= screenWidth;
    };
    EXPECT_TRUE(offScreen()) << "drawn on the menu";
    world.Press(menu->playButton);
    ASSERT_TRUE(GameController::IsGameActive());
    for (int frame = 0; frame < 60; ++frame) {
        world.Step(1);
        EXPECT_TRUE(offScreen()) << "drawn at frame " << frame;
        EXPECT_EQ(noAds->anchoredPosition(), at) << "moved at frame " << frame;
        EXPECT_FALSE(menu->noAdsButton.IsSliding());
    }
}

// A button that is out slides away; one already behind the edge stays there without a slide.
TEST(HiddenNoAdsButton, TheStoreButtonsStillSlideOutAndAHiddenOneDoesNot) {
    test::PagesWorld world;
    world.WriteLevels({AnyLevel(), AnyLevel()});
    ASSERT_TRUE(world.Launch(1));
    world.Step(60);
    UIMainMenu* menu = UIMainMenu::Instance();
    ASSERT_TRUE(menu->skinsButton.IsOut());
    menu->skinsButton.Hide(false);
    EXPECT_TRUE(menu->skinsButton.IsSliding());
    world.Step(60);
    EXPECT_FALSE(menu->skinsButton.IsOut());
    EXPECT_EQ(menu->skinsButton.rect->anchoredPosition().x, menu->skinsButton.OffScreenX());
    menu->skinsButton.Hide(false);
    EXPECT_FALSE(menu->skinsButton.IsSliding()) << "a hidden button slid in to slide away";
    EXPECT_EQ(menu->skinsButton.rect->anchoredPosition().x, menu->skinsButton.OffScreenX());
}

}  // namespace
}  // namespace curbside
