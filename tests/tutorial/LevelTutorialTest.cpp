// The tutorial pointer through real play: taps pressed at a cell's screen point, frames stepped,
// and the pointer judged where a player sees it, at the passenger's projected point over its
// head. The guidance never refuses a tap.

#include "../flow/BoardWorld.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameController.h"
#include "powerups/LevelTutorial.h"
#include "powerups/TutorialCanvasController.h"
#include "powerups/TutorialController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace curbside {
namespace {

using test::BoardWorld;
using Type = LevelElement::Type;

constexpr float TOLERANCE = 0.5f;  // pixels

// Rows are listed from the exit side (row 0) back; steps as cells "x,y".
std::string Level(int width, int height, const std::string& rows, const std::vector<ElementPosition>& steps) {
    std::string list;
    for (const ElementPosition& s : steps)
        list += std::string(list.empty() ? "" : ", ") + "{\"elementPosition\": {\"x\": " + std::to_string(s.x) +
                ", \"y\": " + std::to_string(s.y) + "}}";
    return "{\"width\": " + std::to_string(width) + ", \"height\": " + std::to_string(height) + ", \"grid\": [" + rows +
           "], \"busSpawnQueue\": [\"Block_Red\"], \"tutorialSteps\": [" + list + "]}";
}

engine::GameObject* PointerObject() {
    TutorialCanvasController* overlay = TutorialCanvasController::Instance();
    return overlay && overlay->pointerAnimator ? overlay->pointerAnimator->gameObject() : nullptr;
}

engine::GameObject* HandObject() {
    engine::GameObject* pointer = PointerObject();
    if (!pointer) return nullptr;
    for (engine::Transform* child : pointer->transform()->Children())
        if (child->gameObject()->name() == TutorialCanvasController::HAND_NAME) return child->gameObject();
    return nullptr;
}

// Where the pointer's tip is drawn, in screen pixels; nothing while it is not shown.
std::optional<glm::vec2> PointerScreenPoint() {
    engine::GameObject* pointer = PointerObject();
    if (!TutorialCanvasController::IsPointerShown() || !pointer) return std::nullopt;
    auto* rect = pointer->GetComponent<engine::ui::RectTransform>();
    rect->RecomputeNow();
    return rect->WorldRect().center();
}

// Where a player should see the tip for the passenger on this cell: over its head.
glm::vec2 ExpectedScreenPoint(ElementPosition cell) {
    LevelElementBehavior* element = LevelController::GetLevelElement(cell);
    EXPECT_NE(element, nullptr) << cell.ToString();
    glm::vec3 world = element ? element->transform()->position() : LevelController::GetPosition(cell);
    world.y = LevelTutorial::POINTER_HEIGHT;
    glm::vec3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

class Tutorial : public ::testing::Test {
protected:
    // The pointer is drawn over this cell's passenger (after a frame, as the player sees it).
    ::testing::AssertionResult PointsAt(ElementPosition cell) {
        board.Step(1);
        std::optional<glm::vec2> shown = PointerScreenPoint();
        if (!shown) return ::testing::AssertionFailure() << "no pointer is shown; expected one at " << cell.ToString();
        glm::vec2 expected = ExpectedScreenPoint(cell);
        if (glm::distance(*shown, expected) > TOLERANCE)
            return ::testing::AssertionFailure()
                   << "the pointer is at (" << shown->x << ", " << shown->y << "), the passenger at " << cell.ToString()
                   << " projects to (" << expected.x << ", " << expected.y << ")";
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult NoPointer() {
        board.Step(1);
        if (!PointerScreenPoint()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "a pointer is shown";
    }
    static int StepIndex() { return LevelController::Tutorial() ? LevelController::Tutorial()->StepIndex() : -1; }

    BoardWorld board;
    engine::LogCapture log;
};

TEST_F(Tutorial, ThePointerWaitsForABlockedFirstStepThenFollowsTheTaps) {
    // The red passenger (step 0) is shut in by the green one in front of it; yellow is step 1.
    ASSERT_TRUE(board.Launch({Level(3, 2, R"("G.Y", "R##")", {{0, 1}, {2, 0}})}));
    ASSERT_FALSE(BoardWorld::At({0, 1})->IsHighlighted());
    EXPECT_TRUE(NoPointer());
    EXPECT_FALSE(TutorialCanvasController::TutorialCanvas()->enabled());

    // Green is no step; its departure frees red, and the pointer comes up over it.
    ASSERT_TRUE(board.Play({0, 0}));
    EXPECT_TRUE(PointsAt({0, 1}));
    EXPECT_EQ(StepIndex(), 0);
    EXPECT_TRUE(TutorialCanvasController::TutorialCanvas()->enabled());

    // The pointed passenger is tapped: the pointer leaves it at once and moves on to yellow.
    BoardWorld::TapCell({0, 1});
    board.Step(1);
    EXPECT_EQ(BoardWorld::Cell(0, 1), Type::Empty);
    EXPECT_TRUE(PointsAt({2, 0}));
    EXPECT_EQ(StepIndex(), 1);
    ASSERT_TRUE(board.Settle());
    EXPECT_TRUE(PointsAt({2, 0}));

    ASSERT_TRUE(board.Play({2, 0}));
    EXPECT_TRUE(NoPointer());
    EXPECT_EQ(StepIndex(), 2);
    EXPECT_FALSE(TutorialCanvasController::TutorialCanvas()->enabled());
}

TEST_F(Tutorial, OtherTapsAreNeverRefusedAndAStepTappedOutOfOrderIsSkipped) {
    // Row 0 holds steps 0-2; blue behind them (step 3) is shut in until one of them leaves.
    ASSERT_TRUE(board.Launch({Level(3, 2, R"("RGY", "B..")", {{0, 0}, {1, 0}, {2, 0}, {0, 1}})}));
    EXPECT_TRUE(PointsAt({0, 0}));

    // Green (step 1) before red: it goes, and the pointer stays on red.
    ASSERT_TRUE(board.Play({1, 0}));
    EXPECT_EQ(BoardWorld::Cell(1, 0), Type::Empty);
    EXPECT_TRUE(PointsAt({0, 0}));
    EXPECT_EQ(StepIndex(), 0);

    // Red: green was already tapped, so the pointer goes on to yellow.
    ASSERT_TRUE(board.Play({0, 0}));
    EXPECT_TRUE(PointsAt({2, 0}));
    EXPECT_EQ(StepIndex(), 2);

    // Blue (step 3) before yellow: it goes too; the pointer stays on yellow.
    ASSERT_TRUE(board.Play({0, 1}));
    EXPECT_EQ(BoardWorld::Cell(0, 1), Type::Empty);
    EXPECT_TRUE(PointsAt({2, 0}));

    // Yellow, the last step still open: nothing is left to point at.
    ASSERT_TRUE(board.Play({2, 0}));
    EXPECT_TRUE(NoPointer());
    EXPECT_EQ(StepIndex(), 3);
    const std::vector<TutorialStepCase>& steps = LevelController::Tutorial()->Steps();
    EXPECT_TRUE(std::all_of(steps.begin(), steps.end(), [](const TutorialStepCase& s) { return s.IsPicked(); }));
}

TEST_F(Tutorial, APressOnTheHandReachesThePassengerUnderIt) {
    // The hand points down at red from above, where green stands in front of it; a finger
    // pressed on the hand's picture still reaches green.
    ASSERT_TRUE(board.Launch({Level(2, 2, R"("G.", "R.")", {{0, 1}})}));
    ASSERT_TRUE(PointsAt({0, 1}));
    auto* hand = HandObject()->GetComponent<engine::ui::RectTransform>();
    hand->RecomputeNow();
    glm::vec3 green =
        engine::Camera::main()->WorldToScreenPoint(LevelController::GetPosition({0, 0}) + glm::vec3(0.0f, 0.5f, 0.0f));
    ASSERT_TRUE(hand->WorldRect().Contains({green.x, green.y})) << "the hand does not cover green's tap point";
    BoardWorld::TapCell({0, 0});
    board.Step(1);
    EXPECT_TRUE(log.Contains("Block_Green departs from (0:0)"));
    EXPECT_EQ(BoardWorld::Cell(0, 0), Type::Empty);
    EXPECT_TRUE(PointsAt({0, 1}));
}

TEST_F(Tutorial, ThePointerKeepsToItsPassengerWhenTheScreenChangesShape) {
    ASSERT_TRUE(board.Launch({Level(3, 3, R"("...", ".R.", "...")", {{1, 1}})}));
    EXPECT_TRUE(PointsAt({1, 1}));
    for (auto [w, h] : {std::pair{720, 960}, std::pair{1080, 1920}, std::pair{1920, 1080}}) {
        engine::Screen::SetSize(w, h);
        board.Step(1);  // the camera frames the board for the new shape
        EXPECT_TRUE(PointsAt({1, 1})) << w << "x" << h;
    }
}

TEST_F(Tutorial, FinishingIsKeptForTheLevelAndAReplayStartsTheStepsAgain) {
    // Nothing of the tutorial is stored: done for this level, shown again when it is replayed.
    ASSERT_TRUE(board.Launch({Level(3, 1, R"("R.G")", {{0, 0}, {2, 0}})}));
    ASSERT_TRUE(board.Play({0, 0}));
    ASSERT_TRUE(board.Play({2, 0}));
    EXPECT_TRUE(NoPointer());
    board.Step(60);
    EXPECT_TRUE(NoPointer());

    GameController::ReplayLevel();
    EXPECT_EQ(StepIndex(), 0);
    EXPECT_TRUE(PointsAt({0, 0}));
    const std::vector<TutorialStepCase>& steps = LevelController::Tutorial()->Steps();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_FALSE(steps[1].IsPicked());
    EXPECT_FALSE(steps[1].IsActive());
}

TEST_F(Tutorial, ALevelWithoutStepsOrWithAnEmptyFirstStepShowsNoPointerAtLoad) {
    struct Case {
        const char* name;
        std::vector<ElementPosition> steps;
        bool warned;
    };
    for (const Case& c : {Case{"no steps", {}, false}, Case{"empty first cell", {{1, 0}, {0, 0}}, true}}) {
        BoardWorld fresh;
        engine::LogCapture warnings;
        ASSERT_TRUE(fresh.Launch({Level(2, 1, R"("R.")", c.steps)})) << c.name;
        fresh.Step(1);
        EXPECT_FALSE(PointerScreenPoint()) << c.name;
        EXPECT_EQ(warnings.Contains("which holds nothing"), c.warned) << c.name;
        EXPECT_EQ(LevelController::Tutorial()->Steps().size(), c.steps.size()) << c.name;
    }
}

TEST_F(Tutorial, TheShippedFirstLevelPointsAtItsPassengersInTheWinningOrder) {
    ASSERT_TRUE(board.Launch({BoardWorld::Shipped("levels/level_01.json")}));
    GameController::StartGame();
    const std::vector<ElementPosition> order = {{0, 0}, {2, 0}, {1, 1}};
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_TRUE(PointsAt(order[i])) << "step " << i;
        ASSERT_TRUE(board.Play(order[i]));
    }
    EXPECT_TRUE(NoPointer());
    EXPECT_TRUE(board.StepUntil([] { return GameController::Result() == GameController::LevelResult::Won; }, 600));
}

TEST_F(Tutorial, TheOverlayTakesNoPressAndIsUpBeforeTheFirstLevelLoads) {
    ASSERT_TRUE(board.Launch({Level(2, 1, R"("R.")", {{0, 0}})}));
    ASSERT_NE(TutorialController::Instance(), nullptr);
    EXPECT_FALSE(TutorialController::IsTutorialSkipped());
    TutorialCanvasController* overlay = TutorialCanvasController::Instance();
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->fadeCanvasGroup, nullptr);
    EXPECT_FALSE(overlay->fadeCanvasGroup->blocksRaycasts);
    for (engine::ui::Image* image : overlay->gameObject()->GetComponentsInChildren<engine::ui::Image>(true))
        EXPECT_FALSE(image->raycastTarget) << image->gameObject()->name();
    // Step 0 was free when the level loaded: the pointer came up with the board.
    EXPECT_TRUE(PointsAt({0, 0}));
}

TEST_F(Tutorial, ThePointersTwoAnimationStatesTapAndComeDownFromAbove) {
    ASSERT_TRUE(board.Launch({Level(2, 1, R"("R.")", {{0, 0}})}));
    engine::Animator* animator = TutorialCanvasController::Instance()->pointerAnimator;
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->HasState(TutorialCanvasController::DEFAULT_STATE));
    EXPECT_TRUE(animator->HasState(TutorialCanvasController::TOP_DOWN_STATE));
    engine::GameObject* hand = HandObject();
    ASSERT_NE(hand, nullptr);
    auto* handRect = hand->GetComponent<engine::ui::RectTransform>();

    // Default: one press per cycle, the hand shrinking as it touches and back to full size.
    ASSERT_EQ(animator->CurrentStateHash(), TutorialCanvasController::POINTER_DEFAULT);
    float smallest = 1.0f, lowest = 1e9f;
    const int cycleFrames = static_cast<int>(TutorialCanvasController::TAP_CYCLE / BoardWorld::FRAME);
    for (int frame = 0; frame < cycleFrames; ++frame) {
        board.Step(1);
        smallest = std::min(smallest, hand->transform()->localScale().x);
        lowest = std::min(lowest, handRect->anchoredPosition().y);
    }
    EXPECT_NEAR(smallest, TutorialCanvasController::TAP_SCALE, 0.01f);
    EXPECT_NEAR(lowest, 0.0f, 1.0f);  // the fingertip touches the point

    // Top Down: starts well above the point, comes down, then taps on.
    TutorialCanvasController::ActivatePointer(TutorialCanvasController::PointerWorldPosition(),
                                              TutorialCanvasController::POINTER_TOPDOWN);
    EXPECT_EQ(animator->CurrentStateHash(), TutorialCanvasController::POINTER_TOPDOWN);
    EXPECT_GT(handRect->anchoredPosition().y, TutorialCanvasController::TOP_DOWN_RISE);
    board.StepUntil([&] { return animator->CurrentStateHash() == TutorialCanvasController::POINTER_DEFAULT; }, 100);
    EXPECT_EQ(animator->CurrentStateHash(), TutorialCanvasController::POINTER_DEFAULT);
    EXPECT_LE(handRect->anchoredPosition().y, TutorialCanvasController::TAP_DIP + 1.0f);
}

}  // namespace
}  // namespace curbside
