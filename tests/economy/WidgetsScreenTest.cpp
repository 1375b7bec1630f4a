// The coin and lives widgets drawn over level 1 by the renderer (offscreen video driver): the
// HUD's coin panel and lives indicator, then the add-lives pop-up and the quit pop-up, each on
// its dark panel with white text, at the phone's 540 x 960.
// CURBSIDE_SCREEN_TEST_KEEP=1 keeps every picture (CURBSIDE_SCREEN_TEST_DIR says where).

#include "../render/UiOverlay.h"

#include "economy/AddLivesPanel.h"
#include "economy/CurrenciesController.h"
#include "economy/CurrencyUIPanelSimple.h"
#include "economy/LivesIndicator.h"
#include "economy/LivesManager.h"
#include "economy/UILevelQuitPopUp.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace curbside::test {
namespace {

// Colours are written as hex bytes over 255, to match the 0 to 1 channels of a picture: 0x2B is
// 43, so about 0.169.
constexpr glm::vec3 PANEL{0x2B / 255.0f, 0x2D / 255.0f, 0x42 / 255.0f};
constexpr glm::vec3 WHITE{1.0f};
constexpr glm::vec3 HEART{0xE8 / 255.0f, 0x41 / 255.0f, 0x2C / 255.0f};
constexpr glm::vec3 GOLD{0xF7 / 255.0f, 0xC5 / 255.0f, 0x31 / 255.0f};

// Each channel is compared on its own and all three must fit. The default 0.03 is about 7 steps of
// 255, enough for small rounding and blending differences.
bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 0.03f) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(tolerance)));
}

// Launches the rendered game and lays a canvas of its own over it. Tests build widgets under root,
// step the world, render one picture and measure how much of a widget's rectangle has an expected
// colour.
class WidgetsScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        UiOverlay::Install();
        // A fatal assertion inside Install returns only from Install, so the failure is checked
        // here before the world is launched.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(world.Launch(0));
        root = engine::GameObject::Create("Widgets");
        root->AddComponent<engine::ui::RectTransform>();
        auto* canvas = root->AddComponent<engine::ui::Canvas>();
        canvas->sortingOrder = 100;  // over the game's own pages
        root->AddComponent<engine::ui::CanvasScaler>();
        root->AddComponent<engine::ui::GraphicRaycaster>();
    }
    void TearDown() override { UiOverlay::Remove(); }

    // Shares of a rectangle's pixels (reference units, from the top-left corner of the picture
    // at two units a pixel) that are each colour.
    static float Share(const Picture& picture, engine::ui::RectTransform* rect, glm::vec3 colour) {
        // Brings the rectangle up to date, as WorldRect is read right after.
        rect->RecomputeNow();
        const engine::ui::UiRect r = rect->WorldRect();
        int match = 0, all = 0;
        // UI heights grow upwards and picture rows downwards, so the top edge gives the first row:
        // a rectangle from y 1600 to 1700 covers rows HEIGHT - 1700 up to HEIGHT - 1600.
        for (int y = static_cast<int>(RenderWorld::HEIGHT - r.max.y); y < RenderWorld::HEIGHT - r.min.y; ++y)
            for (int x = static_cast<int>(r.min.x); x < r.max.x; ++x, ++all)
                if (Near(picture.At(x, y), colour)) ++match;
        // An empty rectangle has no pixels to divide by and yields 0, which fails the "greater
        // than" checks instead of passing by chance.
        return all ? static_cast<float>(match) / static_cast<float>(all) : 0.0f;
    }
    // Puts a widget's rectangle at a corner of the screen's top strip.
    static void Pin(engine::ui::RectTransform* rect, glm::vec2 anchor, glm::vec2 position) {
        // Anchor and pivot are the same corner, so the position is the gap between the screen's
        // corner and the widget's. With {1, 1} and {-30, -200} the widget's right edge is 30 units
        // in and its top 200 units down.
        rect->SetAnchors(anchor, anchor);
        rect->SetPivot(anchor);
        rect->SetAnchoredPosition(position);
    }

    RenderWorld world;
    engine::GameObject* root = nullptr;
};

TEST_F(WidgetsScreenTest, TheHudShowsCoinsAndLivesOnDarkPanelsWithWhiteText) {
    // 1500 also tests the short form of the amount, which has to read 1.5K.
    CurrenciesController::Set(CurrencyType::Coins, 1500);
    auto* coins = CurrencyUIPanelSimple::Build(root->transform());
    auto* panel = AddLivesPanel::Build(root->transform());
    auto* lives = LivesIndicator::Build(root->transform(), panel);
    ASSERT_TRUE(coins && panel && lives);
    Pin(coins->RectTransform(), {1, 1}, {-30, -200});
    Pin(lives->gameObject()->GetComponent<engine::ui::RectTransform>(), {0, 1}, {30, -200});
    // With a life gone the indicator reads 4 and has a running timer to draw, which the check on
    // the duration text needs.
    LivesManager::RemoveLife();
    // The widgets get 30 steps to refresh and settle before the texts are read and the picture is
    // taken.
    world.Step(30);
    EXPECT_EQ(coins->Text()->text(), "1.5K");
    EXPECT_EQ(lives->livesCountText->text(), "4");
    const Picture picture = RenderWorld::Render();
    // The shares are lower bounds, not exact values: text and icons cover part of each panel, and
    // thin white letters fill only a few hundredths of their rectangle.
    EXPECT_GT(Share(picture, coins->RectTransform(), PANEL), 0.35f);
    EXPECT_GT(Share(picture, coins->Text()->rectTransform(), WHITE), 0.05f) << "the amount is drawn";
    EXPECT_GT(Share(picture, coins->Icon()->rectTransform(), GOLD), 0.2f) << "the coin is gold";
    auto* livesRect = lives->gameObject()->GetComponent<engine::ui::RectTransform>();
    EXPECT_GT(Share(picture, livesRect, PANEL), 0.25f);
    EXPECT_GT(Share(picture, livesRect, HEART), 0.05f) << "the heart is drawn";
    EXPECT_GT(Share(picture, lives->durationText->rectTransform(), WHITE), 0.03f) << "the timer is drawn";
    // Called after the checks, so that HasFailure already knows whether one of them failed.
    picture.KeepIf(HasFailure(), "widgets-hud");
}

TEST_F(WidgetsScreenTest, ThePopUpsCoverTheBoardWithACardOfTheirOwn) {
    auto* panel = AddLivesPanel::Build(root->transform());
    auto* quit = UILevelQuitPopUp::Build(root->transform());
    ASSERT_TRUE(panel && quit);
    panel->Show();
    world.Step(30);
    Picture picture = RenderWorld::Render();
    EXPECT_GT(Share(picture, panel->panel, PANEL), 0.4f);
    EXPECT_GT(Share(picture, panel->livesAmountText->rectTransform(), WHITE), 0.02f);
    EXPECT_GT(Share(picture, panel->timeText->rectTransform(), WHITE), 0.03f);
    picture.KeepIf(HasFailure(), "widgets-add-lives");

    // The first pop-up is hidden before the second opens, so that its panel, of the same colour,
    // cannot count towards the quit card's share.
    panel->Hide();
    quit->Show();
    world.Step(30);
    picture = RenderWorld::Render();
    // The card is reached as the parent of the confirm button, so the button must stay its direct
    // child for this check to measure the right rectangle.
    auto* card = quit->confirmButton->gameObject()
                     ->transform()
                     ->parent()
                     ->gameObject()
                     ->GetComponent<engine::ui::RectTransform>();
    EXPECT_GT(Share(picture, card, PANEL), 0.3f);
    picture.KeepIf(HasFailure(), "widgets-level-quit");
}

}  // namespace
}  // namespace curbside::test
