// The power-up band drawn by the real renderer (offscreen video driver) on a phone and a 3:4
// tablet: each button is drawn inside the band in its own colour, and a click at its centre
// reaches it (at a count of 0 it opens the purchase pop-up). CURBSIDE_SCREEN_TEST_KEEP=1 keeps
// the pictures.

#include "../render/UiOverlay.h"
#include "core/ui/UIController.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "flow/UIGame.h"
#include "powerups/PUBehavior.h"
#include "powerups/PUController.h"
#include "powerups/PUSettings.h"
#include "powerups/PUUIBehavior.h"
#include "powerups/PUUIController.h"
#include "powerups/PUUIPurchasePanel.h"

#include <gtest/gtest.h>

#include <string>

namespace curbside::test {
namespace {

struct Shape {
    const char* name;
    int width, height;
};

const Shape SHAPES[] = {{"phone", 540, 960}, {"tablet", 720, 960}};

class PowerUpBandScreenTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override { UiOverlay::Install(); }
    void TearDown() override { UiOverlay::Remove(); }
};

// The share of the rectangle's inner half (pixels, bottom-left origin) close to the colour.
float Share(const Picture& picture, const engine::ui::UiRect& rect, glm::vec3 colour) {
    int near = 0, all = 0;
    glm::vec2 quarter = rect.size() * 0.25f;
    for (int y = static_cast<int>(rect.min.y + quarter.y); y < static_cast<int>(rect.max.y - quarter.y); ++y)
        for (int x = static_cast<int>(rect.min.x + quarter.x); x < static_cast<int>(rect.max.x - quarter.x); ++x) {
            glm::vec3 p = picture.At(x, picture.height - 1 - y);
            ++all;
            if (glm::all(glm::lessThanEqual(glm::abs(p - colour), glm::vec3(0.06f)))) ++near;
        }
    return all ? static_cast<float>(near) / static_cast<float>(all) : 0.0f;
}

TEST_P(PowerUpBandScreenTest, EachButtonIsDrawnInsideTheBandAndAClickThereReachesIt) {
    const Shape shape = GetParam();
    RenderWorld world;
    engine::Screen::SetSize(shape.width, shape.height);
    engine::GameObject* services = engine::GameObject::Create("Initialiser");
    engine::DontDestroyOnLoad(services);
    TweenInitModule::Load().CreateComponent(services);
    GameSceneOptions options;
    options.startLevelIndex = 5;  // every shipped power-up is offered
    options.page = "game";
    std::string error;
    ASSERT_TRUE(BuildGameScene(options, error)) << error;
    world.Step(120);  // the pop-ins have ended
    PUUIController* band = PUController::PowerUpsUIController();
    ASSERT_NE(band, nullptr);
    ASSERT_EQ(band->UIBehaviors().size(), 3u);
    const Picture picture = RenderWorld::Render(shape.width, shape.height);
    const engine::ui::UiRect bandRect = UIController::GetPage<UIGame>()->powerUpsBar->WorldRect();

    for (PUUIBehavior* button : band->UIBehaviors()) {
        const std::string kind = button->Settings()->KindName();
        ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << kind;
        const engine::ui::UiRect drawn = button->GetComponent<engine::ui::RectTransform>()->WorldRect();
        EXPECT_GE(drawn.min.x, bandRect.min.x - 0.5f) << kind;
        EXPECT_LE(drawn.max.x, bandRect.max.x + 0.5f) << kind;
        EXPECT_GE(drawn.min.y, bandRect.min.y - 0.5f) << kind;
        EXPECT_LE(drawn.max.y, bandRect.max.y + 0.5f) << kind;
        EXPECT_GT(drawn.size().x, 20.0f) << kind;
        const glm::vec3 colour(button->Settings()->backgroundColor);
        EXPECT_GT(Share(picture, drawn, colour), 0.25f) << kind << ": its colour inside its rectangle";
    }
    picture.KeepIf(HasFailure(), std::string("powerups-band-") + shape.name);

    PUUIPurchasePanel* panel = band->PowerUpPurchasePanel();
    ASSERT_NE(panel, nullptr);
    // A page shown by name is a picture and takes no press; the band is pressed all the same, to
    // prove that a press lands where each button is drawn.
    engine::ui::EventSystem::SetEnabled(true);
    for (PUUIBehavior* button : band->UIBehaviors()) {
        PUController::SetPowerUpAmount(button->Settings()->type, 0);
        world.Step(1);
        button->GetComponent<engine::ui::RectTransform>()->RecomputeNow();
        engine::Input::QueueTap(button->GetComponent<engine::ui::RectTransform>()->WorldRect().center());
        world.Step(2);
        EXPECT_TRUE(panel->IsOpened()) << button->Settings()->KindName() << ": the click reached the button";
        EXPECT_EQ(panel->Settings(), button->Settings());
        world.Step(1);
        RenderWorld::Render(shape.width, shape.height)
            .KeepIf(HasFailure(),
                    std::string("powerups-purchase-") + button->Settings()->KindName() + "-" + shape.name);
        panel->ClosePurchasePUPanel();
        world.Step(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PowerUpBandScreenTest, ::testing::ValuesIn(SHAPES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace curbside::test
