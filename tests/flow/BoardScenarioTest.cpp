// Play through real taps: the pointer is pressed at a cell's screen point, the frames are
// stepped, and the board is judged as a player would see it.

#include "BoardWorld.h"
#include "board/HumanoidCharacterBehavior.h"
#include "board/MapUtils.h"
#include "board/SpawnerElementBehavior.h"
#include "board/UnknownCharacterSpecialEffect.h"
#include "dock/DockBehavior.h"
#include "dock/SlotBehavior.h"
#include "dock/SlotCase.h"
#include "engine/Log.h"
#include "flow/GameController.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace curbside {
namespace {

using Type = LevelElement::Type;
using test::BoardWorld;

// Rows are listed from the exit side (row 0) back.
std::string Level(int width, int height, const std::string& rows, const std::string& extra = "") {
    return "{\"width\": " + std::to_string(width) + ", \"height\": " + std::to_string(height) + ", \"grid\": [" + rows +
           "], \"busSpawnQueue\": [\"Block_Red\"]" + extra + "}";
}

class BoardScenario : public ::testing::Test {
protected:
    BoardWorld board;
    engine::LogCapture log;
};

TEST_F(BoardScenario, AnAvailablePassengerTurnsWalksItsPathFrameByFrameAndStopsAtTheExit) {
    // The green passenger's way out goes right first, then up column 1.
    ASSERT_TRUE(board.Launch({Level(3, 3, R"("#.#", "#.#", "G..")")}));
    auto* green = BoardWorld::At<HumanoidCharacterBehavior>({0, 2});
    ASSERT_NE(green, nullptr);
    ASSERT_TRUE(green->IsHighlighted());
    EXPECT_FLOAT_EQ(green->OutlineWidth(), green->outlineActiveWidth);
    std::vector<glm::vec3> path = MapUtils::CalculatePath(0, 2, LevelController::LevelMap());
    ASSERT_EQ(path.size(), 3u);

    BoardWorld::TapCell({0, 2});
    board.Step(1);
    EXPECT_TRUE(log.Contains("Block_Green departs from (0:2)"));
    EXPECT_EQ(BoardWorld::Cell(0, 2), Type::Empty);
    EXPECT_TRUE(green->IsSubmitted());

    // Every frame moves 0.2 toward the current point, lands on it exactly, and leaves it one
    // frame later; the passenger faces where it walks.
    std::vector<glm::vec3> trail{green->transform()->position()};
    std::size_t reached = 0;
    for (int frame = 0; frame < 200 && reached < path.size(); ++frame) {
        board.Step(1);
        glm::vec3 p = green->transform()->position();
        float step = glm::distance(p, trail.back());
        EXPECT_TRUE(std::abs(step - 0.2f) < 1e-4f || step < 1e-6f) << "frame " << frame << " moved " << step;
        if (step > 1e-6f) {
            glm::vec3 facing = green->transform()->forward();
            glm::vec3 moved = glm::normalize(p - trail.back());
            EXPECT_GT(glm::dot(facing, moved), 0.999f) << "frame " << frame;
        }
        if (glm::distance(p, path[reached]) < 1e-5f) ++reached;
        trail.push_back(p);
    }
    EXPECT_EQ(reached, path.size());
    // A frame after it reached the exit point the dock takes the passenger over: it leaves the
    // board's list and walks on to the first slot.
    board.Step(1);
    EXPECT_EQ(std::find(LevelController::LevelElements().begin(), LevelController::LevelElements().end(), green),
              LevelController::LevelElements().end());
    ASSERT_FALSE(DockBehavior::Slots().empty());
    ASSERT_NE(DockBehavior::Slots()[0]->GetSlotCase(), nullptr);
    EXPECT_EQ(DockBehavior::Slots()[0]->GetSlotCase()->Behavior(), green);
    EXPECT_TRUE(board.Settle());
    EXPECT_LT(glm::distance(green->transform()->position(), DockBehavior::Slots()[0]->Position()), 1e-5f);
}

TEST_F(BoardScenario, APassengerWithItsExitStraightAheadWalksWithoutTurning) {
    ASSERT_TRUE(board.Launch({Level(1, 2, R"(".", "R")")}));
    auto* red = BoardWorld::At<BaseCharacterBehavior>({0, 1});
    ASSERT_NE(red, nullptr);
    glm::vec3 start = red->transform()->position();
    BoardWorld::TapCell({0, 1});
    board.Step(1);
    EXPECT_TRUE(red->IsMovementActive());
    board.Step(1);
    EXPECT_NEAR(red->transform()->position().z - start.z, 0.4f, 1e-4f);  // the tap frame and this one
}

TEST_F(BoardScenario, ABlockedTapChangesNothing) {
    ASSERT_TRUE(board.Launch({Level(3, 2, R"("R#R", "#B#")")}));
    auto* blue = BoardWorld::At<BaseCharacterBehavior>({1, 1});
    ASSERT_NE(blue, nullptr);
    EXPECT_FALSE(blue->IsHighlighted());
    glm::vec3 start = blue->transform()->position();
    BoardWorld::TapCell({1, 1});
    board.Step(30);
    EXPECT_FALSE(log.Contains("departs from"));
    EXPECT_EQ(BoardWorld::Cell(1, 1), Type::Block_Blue);
    EXPECT_FALSE(blue->IsSubmitted());
    EXPECT_LT(glm::distance(blue->transform()->position(), start), 1e-5f);  // the shake settles back
}

TEST_F(BoardScenario, ATapOnAWalkingPassengerIsRefused) {
    ASSERT_TRUE(board.Launch({Level(1, 4, R"(".", ".", ".", "Y")")}));
    auto* yellow = BoardWorld::At<BaseCharacterBehavior>({0, 3});
    ASSERT_NE(yellow, nullptr);
    BoardWorld::TapCell({0, 3});
    board.Step(4);
    ASSERT_TRUE(yellow->IsMovementActive());
    BoardWorld::TapWorld(yellow->transform()->position());
    board.Step(1);
    EXPECT_EQ(log.Count("departs from"), 1);
    EXPECT_TRUE(board.Settle());
    EXPECT_LT(glm::distance(yellow->transform()->position(), DockBehavior::Slots()[0]->Position()), 1e-5f);
}

TEST_F(BoardScenario, ASpawnerReleasesFromTheEndOfItsQueueATenthOfASecondAfterItsFrontCellFrees) {
    const std::string spawner = R"(, "spawnerData": [{"elementPosition": {"x": 0, "y": 1}, "direction": "Forward",
        "spawnQueue": ["Block_Red", "Block_Blue", "Block_Green"]}])";
    ASSERT_TRUE(board.Launch({Level(2, 2, R"("..", "S#")", spawner)}));
    auto* source = BoardWorld::At<SpawnerElementBehavior>({0, 1});
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->amountText, nullptr);
    EXPECT_TRUE(source->IsPlayableElement());

    // The front cell is free from the start: the last entry comes 0.1 s after the load. An
    // empty spawner shows no count.
    const std::pair<Type, std::string> releases[] = {
        {Type::Block_Green, "2"}, {Type::Block_Blue, "1"}, {Type::Block_Red, ""}};
    for (const auto& [kind, label] : releases) {
        board.Step(3);  // 0.06 s: not yet
        EXPECT_EQ(BoardWorld::Cell(0, 0), Type::Empty) << LevelElement::TypeName(kind);
        EXPECT_TRUE(board.StepUntil([] { return BoardWorld::Cell(0, 0) != Type::Empty; }, 4));
        EXPECT_EQ(BoardWorld::Cell(0, 0), kind);
        EXPECT_EQ(source->amountText->text, label);
        auto* released = BoardWorld::At<BaseCharacterBehavior>({0, 0});
        ASSERT_NE(released, nullptr);
        board.Step(20);  // the spawn animation
        EXPECT_TRUE(released->IsHighlighted());
        BoardWorld::TapCell({0, 0});
        board.Step(1);
        ASSERT_TRUE(released->IsSubmitted()) << LevelElement::TypeName(kind);
    }
    EXPECT_FALSE(source->IsPlayableElement());
    board.Step(20);
    EXPECT_EQ(BoardWorld::Cell(0, 0), Type::Empty);
}

// Without its data a spawner releases nothing, but its cell stays blocked, also when the
// spawner object comes from the pool after one that had a queue.
TEST_F(BoardScenario, ASpawnerWithoutDataStandsAsABlockingCellAndReleasesNothing) {
    const std::string withQueue = R"(, "spawnerData": [{"elementPosition": {"x": 1, "y": 0}, "direction": "Back",
        "spawnQueue": ["Block_Red", "Block_Red", "Block_Red", "Block_Red"]}])";
    ASSERT_TRUE(board.Launch({Level(3, 2, R"("#S#", "...")", withQueue), Level(3, 2, R"("#S#", "R..")")}));
    ASSERT_TRUE(board.StepUntil([] { return BoardWorld::Cell(1, 1) != Type::Empty; }, 20)) << "the first releases";
    GameController::SetGameActive(false);
    LevelController::Progress().DisplayLevelNumber = 1;
    LevelController::Progress().RealLevelNumber = 1;
    GameController::RefreshLevelDev();
    ASSERT_EQ(LevelController::RealLevelNumber(), 1);
    EXPECT_EQ(log.Count("no spawnerData for this spawner; it stands as a blocking cell"), 1);
    EXPECT_EQ(BoardWorld::Cell(1, 0), Type::Spawner);
    auto* idle = BoardWorld::At<SpawnerElementBehavior>({1, 0});
    ASSERT_NE(idle, nullptr);
    EXPECT_FALSE(idle->IsPlayableElement());
    EXPECT_TRUE(LevelController::AvailableElements().empty()) << "the red passenger is walled in";
    board.Step(50);
    EXPECT_EQ(BoardWorld::Cell(1, 1), Type::Empty);
    EXPECT_EQ(BoardWorld::Cell(2, 1), Type::Empty);
    BoardWorld::TapCell({0, 1});
    board.Step(5);
    EXPECT_EQ(BoardWorld::Cell(0, 1), Type::Block_Red);
}

TEST_F(BoardScenario, CratesOpenByEachOfTheirThreeRules) {
    // (0,0): reachable at the start, colour shown at once. (1,1): hidden beside the free cell
    // (2,1), opens with the fade. (0,2): walled in at the board's edge, opens only when its
    // neighbour (0,1) is picked.
    ASSERT_TRUE(board.Launch({Level(3, 3, R"("r##", "Rg.", "b##")")}));
    auto* shown = BoardWorld::At<BaseCharacterBehavior>({0, 0});
    auto* fading = BoardWorld::At<BaseCharacterBehavior>({1, 1});
    auto* walled = BoardWorld::At<BaseCharacterBehavior>({0, 2});
    ASSERT_TRUE(shown && fading && walled);

    EXPECT_EQ(shown->SpecialEffect(), nullptr);
    EXPECT_EQ(shown->characterRenderer->sharedMaterial(), shown->DefaultMaterial());

    auto* crate = dynamic_cast<UnknownCharacterSpecialEffect*>(fading->SpecialEffect());
    ASSERT_NE(crate, nullptr);
    EXPECT_FALSE(crate->IsActive());
    EXPECT_EQ(fading->characterRenderer->sharedMaterial(), fading->DefaultMaterial());
    board.Step(5);
    EXPECT_NE(fading->SpecialEffect(), nullptr);  // still fading at 0.1 s
    board.Step(10);
    EXPECT_EQ(fading->SpecialEffect(), nullptr);

    auto* closed = dynamic_cast<UnknownCharacterSpecialEffect*>(walled->SpecialEffect());
    ASSERT_NE(closed, nullptr);
    EXPECT_TRUE(closed->IsActive());
    EXPECT_NE(walled->characterRenderer->sharedMaterial(), walled->DefaultMaterial());
    BoardWorld::TapCell({0, 0});
    board.Step(1);
    EXPECT_TRUE(closed->IsActive());  // (0,0) is not its neighbour
    board.StepUntil([] { return LevelController::IsBoardIdle(); }, 200);
    BoardWorld::TapCell({0, 1});
    board.Step(1);
    EXPECT_FALSE(closed->IsActive());
    EXPECT_EQ(walled->characterRenderer->sharedMaterial(), walled->DefaultMaterial());
}

}  // namespace
}  // namespace curbside

namespace curbside {
namespace {

TEST(BoardCameraTest, TheBoardAndTheDockStayInViewWhateverTheScreensShape) {
    test::BoardWorld board;
    ASSERT_TRUE(board.Launch({Level(
        7, 9,
        R"("R.....R", ".......", ".......", ".......", ".......", ".......", ".......", ".......", "R.....R")")}));
    const std::pair<int, int> screens[] = {{540, 960}, {1080, 1920}, {960, 540}, {300, 900}, {1600, 900}};
    for (const auto& [w, h] : screens) {
        engine::Screen::SetSize(w, h);
        board.Step(1);
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        std::vector<glm::vec3> points;
        for (ElementPosition cell : {ElementPosition{0, 0}, {6, 0}, {0, 8}, {6, 8}})
            points.push_back(LevelController::GetPosition(cell));
        for (const SlotBehavior* slot : DockBehavior::Slots()) points.push_back(slot->Position());
        for (const glm::vec3& p : points) {
            glm::vec3 s = camera->WorldToScreenPoint(p);
            EXPECT_TRUE(s.x >= 0 && s.x <= w && s.y >= 0 && s.y <= h)
                << w << "x" << h << ": (" << p.x << ", " << p.z << ") at (" << s.x << ", " << s.y << ")";
        }
    }
}

}  // namespace
}  // namespace curbside
