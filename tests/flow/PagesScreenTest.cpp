// The game's pages drawn over the board by the real renderer (offscreen video driver): each
// page's main button is drawn in its colour where its rectangle says, on a phone, a large phone
// and a 3:4 tablet, the button stays on screen, and a click at that point reaches its handler.
// CURBSIDE_SCREEN_TEST_KEEP=1 keeps every picture (CURBSIDE_SCREEN_TEST_DIR says where).

#include "../render/UiOverlay.h"
#include "core/ui/UIController.h"
#include "economy/UILevelQuitPopUp.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameController.h"
#include "flow/UIComplete.h"
#include "flow/UIGame.h"
#include "flow/UIGameOver.h"
#include "flow/UIMainMenu.h"
#include "publisher/ManagerAds.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace curbside::test {
namespace {

constexpr glm::vec3 GREEN{0x3D / 255.0f, 0xBA / 255.0f, 0x4E / 255.0f};
constexpr glm::vec3 DARK{0x2B / 255.0f, 0x2D / 255.0f, 0x42 / 255.0f};

struct Screen {
    const char* name;
    int width, height;
};
struct PageCase {
    const char* page;
    // The button that matters on the page, its colour, and what a click on it did.
    std::function<engine::ui::Button*()> button;
    glm::vec3 colour;
    float share;  // of the rectangle's inner half in that colour (an icon takes the rest)
    std::function<bool()> clicked;
};

const Screen SCREENS[] = {{"phone", 540, 960}, {"large", 1080, 1920}, {"tablet", 720, 960}};

std::vector<PageCase> Pages() {
    return {
        {"menu", [] { return UIMainMenu::Instance()->playButton; }, GREEN, 0.5f,
         [] { return GameController::IsGameActive(); }},
        {"game", [] { return UIController::GetPage<UIGame>()->replayButton; }, DARK, 0.2f,
         [] { return UIController::GetPage<UIGame>()->exitPopUp->gameObject()->activeSelf(); }},
        {"gameover", [] { return UIController::GetPage<UIGameOver>()->replayButton; }, GREEN, 0.3f,
         [] { return UIController::GetPage<UIMainMenu>()->IsPageDisplayed(); }},
        {"complete", [] { return UIController::GetPage<UIComplete>()->noThanksButton; }, DARK, 0.5f,
         [] { return LevelController::DisplayLevelNumber() == 2; }},
    };
}

class PagesScreenTest : public ::testing::TestWithParam<std::tuple<Screen, int>> {
protected:
    void SetUp() override { UiOverlay::Install(); }
    void TearDown() override { UiOverlay::Remove(); }
};

// The share of the rectangle's inner half (pixels, bottom-left origin) close to the colour.
float Share(const Picture& picture, const engine::ui::UiRect& rect, glm::vec3 colour) {
    int near = 0, all = 0;
    glm::vec2 quarter = rect.size() * 0.25f;
    for (int y = static_cast<int>(rect.min.y + quarter.y); y < static_cast<int>(rect.max.y - quarter.y); y += 2)
        for (int x = static_cast<int>(rect.min.x + quarter.x); x < static_cast<int>(rect.max.x - quarter.x); x += 2) {
            glm::vec3 p = picture.At(x, picture.height - 1 - y);
            ++all;
            if (glm::all(glm::lessThanEqual(glm::abs(p - colour), glm::vec3(0.06f)))) ++near;
        }
    return all ? static_cast<float>(near) / static_cast<float>(all) : 0.0f;
}

TEST_P(PagesScreenTest, ThePagesButtonIsDrawnWhereItsRectangleSaysAndAClickThereReachesIt) {
    const Screen screen = std::get<0>(GetParam());
    const PageCase page = Pages()[static_cast<std::size_t>(std::get<1>(GetParam()))];
    RenderWorld world;  // shipped content, level 2 (the menu stands over the board)
    engine::Screen::SetSize(screen.width, screen.height);
    engine::GameObject* services = engine::GameObject::Create("Initialiser");
    engine::DontDestroyOnLoad(services);
    TweenInitModule::Load().CreateComponent(services);
    GameSceneOptions options;
    options.startLevelIndex = 1;
    options.page = page.page;
    std::string error;
    ASSERT_TRUE(BuildGameScene(options, error)) << error;
    world.Step(300);  // every show animation has ended, the complete page's buttons are up
    engine::ui::Button* button = page.button();
    ASSERT_NE(button, nullptr);
    const Picture picture = RenderWorld::Render(screen.width, screen.height);
    auto* rect = button->GetComponent<engine::ui::RectTransform>();
    const engine::ui::UiRect drawn = rect->WorldRect();
    std::string name = std::string("page-") + page.page + "-" + screen.name;

    EXPECT_GE(drawn.min.x, 0.0f);
    EXPECT_GE(drawn.min.y, 0.0f);
    EXPECT_LE(drawn.max.x, static_cast<float>(screen.width));
    EXPECT_LE(drawn.max.y, static_cast<float>(screen.height));
    EXPECT_GT(Share(picture, drawn, page.colour), page.share) << "the button's own colour inside its rectangle";
    picture.KeepIf(HasFailure(), name);

    ASSERT_TRUE(button->IsInteractable());
    // A page shown by name is a picture and takes no press; this one is pressed all the same,
    // to prove that the press lands where the button is drawn.
    ASSERT_FALSE(engine::ui::EventSystem::Enabled());
    engine::ui::EventSystem::SetEnabled(true);
    engine::Input::QueueTap(drawn.center());
    world.Step(2);
    EXPECT_TRUE(page.clicked()) << "the click reached the button's handler";
}

INSTANTIATE_TEST_SUITE_P(Screens, PagesScreenTest,
                         ::testing::Combine(::testing::ValuesIn(SCREENS), ::testing::Values(0, 1, 2, 3)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    Pages()[static_cast<std::size_t>(std::get<1>(info.param))].page;
                         });

}  // namespace
}  // namespace curbside::test
