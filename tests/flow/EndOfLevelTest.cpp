// How a level ends as the player sees it: a win throws confetti in the passengers' colours and
// lets the last bus drive off before the complete page covers the board; a loss says why.

#include "PagesWorld.h"
#include "board/ElementTemplates.h"
#include "core/particles/ConfettiEffect.h"
#include "core/particles/ParticlesController.h"
#include "dock/BusBehavior.h"
#include "dock/EnvironmentBehavior.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/UIComplete.h"
#include "flow/UIGameOver.h"
#include "flow/UIMainMenu.h"

#include <gtest/gtest.h>

#include <map>

namespace curbside {
namespace {

// Three reds for one red bus: tapped (0,0), (2,0), (1,1) it is won.
const std::string WINNABLE_LEVEL =
    R"({"width": 3, "height": 2, "grid": ["R.R", ".R."], "busSpawnQueue": ["Block_Red"], "coinsReward": 10})";
const std::vector<ElementPosition> WINNING_LINE = {{0, 0}, {2, 0}, {1, 1}};
// Seven blues fill the dock while the red bus waits: lost.
const std::string LOSING_LEVEL =
    R"({"width": 7, "height": 2, "grid": ["BBBBBBB", "RRR####"], "busSpawnQueue": ["Block_Red", "Block_Blue"]})";
const std::vector<ElementPosition> LOSING_LINE = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}};

template <typename Page>
bool Shown() {
    Page* page = UIController::GetPage<Page>();
    return page && page->IsPageDisplayed();
}

std::shared_ptr<ParticleCase> ActiveConfetti() {
    for (const auto& burst : ParticlesController::ActiveParticles())
        if (burst->particle() && burst->particle()->particleName == ConfettiEffect::PARTICLE_NAME) return burst;
    return nullptr;
}

// The colour as the content writes it, to one 8-bit step.
std::uint32_t Key(glm::vec4 colour) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return byte(colour.r) << 16 | byte(colour.g) << 8 | byte(colour.b);
}

class EndOfLevel : public ::testing::Test {
protected:
    // Launches on level 2 (the menu over it), starts, and plays all but the line's last tap.
    void PlayToTheLastTap(bool dockOnly) {
        world.WriteLevels({WINNABLE_LEVEL, WINNABLE_LEVEL});
        world.Start();
        test::PagesWorld::PresetLevel(1);
        GameSceneOptions options;
        options.dockOnly = dockOnly;
        ASSERT_TRUE(world.Build(options));
        world.Press(UIMainMenu::Instance()->playButton);
        ASSERT_TRUE(GameController::IsGameActive());
        ASSERT_TRUE(world.Play({WINNING_LINE[0], WINNING_LINE[1]}));
    }
    // The last tap, then frames until the level is won; false when it is not.
    bool TapToTheWin() {
        test::PagesWorld::TapCell(WINNING_LINE[2]);
        return world.StepUntil([] { return GameController::Result() == GameController::LevelResult::Won; }, 600);
    }

    test::PagesWorld world;
};

TEST_F(EndOfLevel, AWinThrowsConfettiInEachOfTheSevenPassengerColours) {
    PlayToTheLastTap(false);
    EXPECT_EQ(ActiveConfetti(), nullptr) << "no confetti before the win";
    ASSERT_TRUE(TapToTheWin());
    world.Step(1);
    std::shared_ptr<ParticleCase> burst = ActiveConfetti();
    ASSERT_NE(burst, nullptr);
    std::map<std::uint32_t, int> pieces;
    for (engine::ParticleSystem* emitter : ConfettiEffect::Emitters(*burst))
        for (const auto& particle : emitter->Particles()) ++pieces[Key(particle.startColor)];
    const ElementLooks looks = ElementLooks::Load(std::filesystem::path(CURBSIDE_TEST_CONTENT_DIR) / "elements.json");
    ASSERT_EQ(looks.passengerColours.size(), 7u);
    for (const auto& [kind, colour] : looks.passengerColours) {
        SCOPED_TRACE(LevelElement::TypeName(kind));
        EXPECT_GE(pieces[Key(colour)], 10) << "a burst of every colour, not a sprinkle";
    }
    EXPECT_EQ(pieces.size(), looks.passengerColours.size()) << "no colour but the passengers'";
}

// The page shows on the first frame after the bus that took the last passengers has left: at
// the win it stands at the stop, when the page shows it has reached the end of the road.
TEST_F(EndOfLevel, TheCompletePageShowsOnlyOnceTheLastBusHasDrivenOff) {
    PlayToTheLastTap(false);
    EnvironmentBehavior* environment = EnvironmentBehavior::Current();
    ASSERT_NE(environment, nullptr);
    engine::Weak<BusBehavior> bus(EnvironmentBehavior::CollectingBus());
    ASSERT_TRUE(bus.IsAlive());
    ASSERT_TRUE(TapToTheWin());
    const double wonAt = engine::Time::time();
    const float stop = environment->BusCollectPos().x, end = environment->BusExitPos().x;
    EXPECT_NEAR(bus.Get()->transform()->position().x, stop, BusBehavior::POINT_DISTANCE) << "at the stop at the win";
    EXPECT_FALSE(Shown<UIComplete>());
    float lastX = stop;
    ASSERT_TRUE(world.StepUntil(
        [&] {
            if (BusBehavior* b = bus.Get()) lastX = b->transform()->position().x;
            return Shown<UIComplete>();
        },
        300));
    const double waited = engine::Time::time() - wonAt;
    BusBehavior* left = bus.Get();
    ASSERT_NE(left, nullptr);
    EXPECT_FALSE(left->gameObject()->activeInHierarchy()) << "the bus is gone when the page shows";
    EXPECT_NEAR(lastX, end, BusBehavior::POINT_DISTANCE) << "it drove to the end of the road first";
    EXPECT_GE(waited, BusBehavior::DRIVE_DURATION - 1e-3);
    EXPECT_LE(waited, BusBehavior::DRIVE_DURATION + 0.1);
}

// Without buses the last triple pops in the dock: the page waits the least delay only.
TEST_F(EndOfLevel, WithoutBusesTheCompletePageWaitsTheLeastDelay) {
    PlayToTheLastTap(true);
    ASSERT_TRUE(TapToTheWin());
    const double wonAt = engine::Time::time();
    ASSERT_NE(ActiveConfetti(), nullptr);
    ASSERT_TRUE(world.StepUntil([] { return Shown<UIComplete>(); }, 300));
    const double waited = engine::Time::time() - wonAt;
    EXPECT_GE(waited, GameController::WIN_PAGE_MIN_DELAY - 1e-3);
    EXPECT_LE(waited, GameController::WIN_PAGE_MIN_DELAY + 0.1);
}

TEST_F(EndOfLevel, AWonBoardReplacedBeforeItsPageShowsKeepsThePageAway) {
    PlayToTheLastTap(false);
    ASSERT_TRUE(TapToTheWin());
    GameController::RefreshLevelDev();
    world.Seconds(GameController::WIN_PAGE_MAX_DELAY + 0.5);
    EXPECT_FALSE(Shown<UIComplete>());
}

TEST_F(EndOfLevel, TheFailedPageSaysTheDockIsFull) {
    world.WriteLevels({LOSING_LEVEL});
    ASSERT_TRUE(world.Launch(0));
    world.Seconds(2.5);
    ASSERT_TRUE(world.Play(LOSING_LINE));
    ASSERT_TRUE(world.StepUntil([] { return Shown<UIGameOver>(); }, 300));
    world.Seconds(1.0);  // everything popped in
    UIGameOver* page = UIController::GetPage<UIGameOver>();
    ASSERT_NE(page, nullptr);
    const engine::ui::Text* said = nullptr;
    for (engine::ui::Text* text : page->gameObject()->GetComponentsInChildren<engine::ui::Text>())
        if (text->text() == UIGameOver::DOCK_FULL_TEXT) said = text;
    ASSERT_NE(said, nullptr) << "no \"" << UIGameOver::DOCK_FULL_TEXT << "\" on the page";
    EXPECT_TRUE(said->gameObject()->activeInHierarchy());
    ASSERT_NE(page->reasonScalable.RectTransform(), nullptr);
    EXPECT_NEAR(page->reasonScalable.RectTransform()->transform()->localScale().x, 1.0f, 1e-3f);
    // On the screen, clear of the title above it and the heart below it.
    const engine::ui::UiRect reason = page->reasonScalable.RectTransform()->WorldRect();
    const engine::ui::UiRect title = page->levelFailedScalable.RectTransform()->WorldRect();
    const engine::ui::UiRect heart = page->heartScalable.RectTransform()->WorldRect();
    EXPECT_LE(reason.max.y, title.min.y);
    EXPECT_GE(reason.min.y, heart.max.y);
    EXPECT_GE(reason.min.x, 0.0f);
}

}  // namespace
}  // namespace curbside
