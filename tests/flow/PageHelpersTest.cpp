// The screens' small helpers: the stage strip's markers and spacers from their pools, the
// stand-alone level label that follows level loads, and the no-ads pop-up keeping taps from the
// board while it is open.

#include "PagesWorld.h"
#include "core/pool/PoolManager.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/StagePanel.h"
#include "flow/UILevelNumberText.h"
#include "flow/UIMainMenu.h"
#include "flow/UINoAdsPopUp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace curbside {
namespace {

// The name is captured by value, because the prefab keeps the function and runs it for each clone
// after this call has returned.
engine::Prefab ImagePrefab(const std::string& name) {
    return engine::Prefab(name, [name](engine::Transform* parent) {
        auto* object = engine::GameObject::Create(name, parent);
        object->AddComponent<engine::ui::RectTransform>();
        object->AddComponent<engine::ui::Image>();
        return object;
    });
}

class StagePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pool manager is created before the panel is initialised, since the panel takes its
        // markers and spacers from pools.
        engine::GameObject::Create("Pools")->AddComponent<PoolManager>();
        container = engine::GameObject::Create("Stages");
        container->AddComponent<engine::ui::RectTransform>();
        panel.containerTransform = container->transform();
        panel.stagePrefab = ImagePrefab("Stage");
        panel.spacerPrefab = ImagePrefab("Spacer");
        // Comes last, once the container and both prefabs are set.
        panel.Initialise();
    }
    // The active children of the container in sibling order, by their template's name (the
    // pools number their clones).
    std::vector<std::string> Row() const {
        // Inactive children are left out, since clones handed back to a pool may still hang under
        // the container. A clone's name is cut at its first space, and a name without a space is
        // kept whole.
        std::vector<std::string> row;
        for (engine::Transform* child : container->transform()->Children()) {
            const std::string& name = child->gameObject()->name();
            if (child->gameObject()->activeSelf()) row.push_back(name.substr(0, name.find(' ')));
        }
        return row;
    }
    static glm::vec4 Colour(engine::GameObject* marker) { return marker->GetComponent<engine::ui::Image>()->color(); }

    // Declared first, so it is built before the panel and destroyed after it.
    engine::Runtime runtime;
    engine::GameObject* container = nullptr;
    StagePanel panel;
};

TEST_F(StagePanelTest, MarkersAlternateWithSpacersAndALoneStageShowsNone) {
    struct Case {
        int amount;
        std::vector<std::string> row;
    };
    // One panel runs through all the amounts in this order, so the row has to shrink, grow again
    // and empty without leftovers. Three stages give 3 markers and 2 spacers, which is one spacer
    // fewer than markers.
    const std::vector<Case> cases = {
        {3, {"Stage", "Spacer", "Stage", "Spacer", "Stage"}},
        {1, {}},
        {2, {"Stage", "Spacer", "Stage"}},
        {0, {}},
    };
    for (const Case& c : cases) {
        panel.Spawn(c.amount);
        EXPECT_EQ(Row(), c.row) << c.amount << " stages";
        // The list still holds the one marker of a single stage, although the row shows nothing
        // for it.
        EXPECT_EQ(panel.Stages().size(), static_cast<std::size_t>(c.amount));
    }
}

TEST_F(StagePanelTest, ActivateLightsOneMarkerAndSpawnResetsThem) {
    panel.Spawn(3);
    panel.Activate(1);
    // Valid indexes here are 0 to 2, so 3 is the first one past the end.
    panel.Activate(3);   // out of range: ignored
    panel.Activate(-1);  // likewise
    EXPECT_EQ(Colour(panel.Stages()[0]), panel.defaultColour);
    EXPECT_EQ(Colour(panel.Stages()[1]), panel.activeColour);
    EXPECT_EQ(Colour(panel.Stages()[2]), panel.defaultColour);
    // The marker lit above may come back from its pool, so a new row has to put the default colour
    // back.
    panel.Spawn(3);
    for (engine::GameObject* marker : panel.Stages()) EXPECT_EQ(Colour(marker), panel.defaultColour);
}

class PageHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string level =
            R"({"width": 3, "height": 2, "grid": ["R.R", ".R."], "busSpawnQueue": ["Block_Red"]})";
        world.WriteLevels({level, level, level});
    }
    test::PagesWorld world;
};

TEST_F(PageHelpers, TheLevelLabelFollowsEveryLevelLoadWhileEnabled) {
    ASSERT_TRUE(world.Launch(1));
    auto* object = engine::GameObject::Create("Level Label");
    object->AddComponent<engine::ui::RectTransform>();
    auto* text = object->AddComponent<engine::ui::Text>();
    object->AddComponent<UILevelNumberText>();
    ASSERT_EQ(UILevelNumberText::Instance(), object->GetComponent<UILevelNumberText>());
    GameController::LoadNextLevel();
    // The launch at index 1 and one load give index 2, and the label counts from 1.
    EXPECT_EQ(text->text(), "LEVEL 3");
    UILevelNumberText::Show(true);
    EXPECT_TRUE(UILevelNumberText::IsDisplayed());
    UILevelNumberText::Hide(true);
    EXPECT_FALSE(UILevelNumberText::IsDisplayed());
    EXPECT_FALSE(text->enabled());
    // From here the label's object is inactive, so the next load must leave its text as it is.
    object->SetActive(false);
    GameController::LoadNextLevel();
    EXPECT_EQ(text->text(), "LEVEL 3") << "a disabled label no longer listens";
}

TEST_F(PageHelpers, TheNoAdsPopUpKeepsTapsFromTheBoardUntilClosed) {
    ASSERT_TRUE(world.Launch(1));
    UIMainMenu* menu = UIMainMenu::Instance();
    ASSERT_NE(menu->NoAdsPopUp(), nullptr);
    EXPECT_FALSE(menu->NoAdsPopUp()->IsOpened()) << "hidden, as is its button";
    // The handler is called directly because the button that leads to it is not shown.
    menu->NoAdButton();
    world.Seconds(0.6);
    EXPECT_TRUE(UIMainMenu::IsNoAdsPopUpOpened());
    world.TapCell({0, 0});
    world.Step(2);
    EXPECT_FALSE(GameController::IsGameActive()) << "the board took no tap";
    world.Press(menu->NoAdsPopUp()->smallCloseButton);
    world.Seconds(0.6);
    EXPECT_FALSE(UIMainMenu::IsNoAdsPopUpOpened());
    // The same tap at the same cell now starts the game. This shows that the first tap was held
    // back by the pop-up and did not simply miss.
    world.TapCell({0, 0});
    world.Step(2);
    EXPECT_TRUE(GameController::IsGameActive());
}

}  // namespace
}  // namespace curbside
