/*
 * Checks how level data becomes the board: cell types, world positions, walking paths, the
 * available cells and the stored progress. Each test hands its levels, and kinds where they
 * matter, to a helper that fills the database and initialises the controller; the test then loads
 * a level and puts its questions to static methods. These answer from the state of the controller
 * created last, so loading has to come before questions about the board. Registered kinds and the
 * reward's starting value can be asked for right after initialising. Problems in the data are
 * expected as log messages, with the rest of the level still built.
 */
#include "board/LevelController.h"

#include "FlowTestWorld.h"
#include "board/MapUtils.h"
#include "core/save/SaveController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

namespace curbside {
namespace {

using Type = LevelElement::Type;

// The reward matters just to the reloading test, which passes 11 and 12 to tell its levels apart;
// the others take the default.
LevelData Level(int width, int height, std::vector<ElementData> cells, int reward = 20) {
    LevelData level;
    level.width = width;
    level.height = height;
    level.elementsData = std::move(cells);
    level.coinsReward = reward;
    return level;
}

class LevelControllerTest : public ::testing::Test {
protected:
    // The database must be filled before Initialise, which registers the kinds and reports
    // duplicates. With no kinds given the cell types are still written to the map, so tests about
    // cells can leave them out. The returned pointer belongs to its game object.
    LevelController* MakeController(std::vector<LevelData> levels, std::vector<LevelElement> kinds = {}) {
        SaveController::Initialise(false, false);
        auto* controller = engine::GameObject::Create("Scripts Holder")->AddComponent<LevelController>();
        controller->database.levels = std::move(levels);
        controller->database.levelElements = std::move(kinds);
        controller->Initialise();
        return controller;
    }

    test::FlowTestWorld world;
};

// With width 5 the columns are centred on x = 0, so x is column - 2, and z is 4 - row. Cell (4,2)
// gives (2, 0, 2). Row -1, the one outside the exit side, follows the same rule: (2,-1) gives z =
// 5.
TEST_F(LevelControllerTest, CellsToWorldWithTheDefaults) {
    LevelController* controller = MakeController({Level(5, 3, {})});
    controller->LoadLevel(nullptr);
    const std::pair<ElementPosition, glm::vec3> cases[] = {
        {{0, 0}, {-2, 0, 4}}, {{4, 2}, {2, 0, 2}}, {{2, -1}, {0, 0, 5}}, {{1, 1}, {-1, 0, 3}}};
    for (const auto& [cell, world] : cases) {
        glm::vec3 p = LevelController::GetPosition(cell);
        EXPECT_FLOAT_EQ(p.x, world.x) << cell.ToString();
        EXPECT_FLOAT_EQ(p.y, world.y) << cell.ToString();
        EXPECT_FLOAT_EQ(p.z, world.z) << cell.ToString();
    }
}

TEST_F(LevelControllerTest, CellsToWorldFollowTheAuthoredFields) {
    LevelController* controller = MakeController({Level(4, 2, {})});
    // The three fields are changed before the load, so whatever it computes already sees them.
    controller->levelElementSize = 2.0f;
    controller->startZ = 10.0f;
    controller->posY = 0.5f;
    controller->LoadLevel(nullptr);
    glm::vec3 p = LevelController::GetPosition(0, 0);
    // Four columns have their middle at 1.5, so column 0 lies at (0 - 1.5) * 2 = -3. Row 0 has its
    // centre half a cell before startZ: 10 - 0.5 * 2 = 9.
    EXPECT_FLOAT_EQ(p.x, -3.0f);
    EXPECT_FLOAT_EQ(p.y, 0.5f);
    EXPECT_FLOAT_EQ(p.z, 9.0f);
    // From (3,1) the way is straight up an empty column, so the path is a single point in row -1:
    // 10 - (-1 + 0.5) * 2 = 11.
    std::vector<glm::vec3> walk = MapUtils::CalculatePath(3, 1, LevelController::LevelMap());
    ASSERT_EQ(walk.size(), 1u);
    EXPECT_FLOAT_EQ(walk[0].z, 11.0f);  // half a cell beyond startZ
}

TEST_F(LevelControllerTest, OffBoardCellIsReportedAndTheRestBuilt) {
    // Created before the controller, so it hears what is logged while initialising as well as
    // while loading.
    engine::LogCapture log;
    LevelController* controller = MakeController(
        {Level(3, 2, {{Type::Wall, {0, 0}, {}}, {Type::Block_Red, {7, 2}, {}}, {Type::Block_Red, {1, 1}, {}}})});
    controller->LoadLevel(nullptr);
    EXPECT_TRUE(log.Contains("Object's (Block_Red (7:2)) position is out of the range of the level."));
    EXPECT_EQ(LevelController::GetElementType({0, 0}), Type::Wall);
    EXPECT_EQ(LevelController::GetElementType({1, 1}), Type::Block_Red);
    // The passenger at (1,1) gets out through the empty (1,0). Neither the wall nor the rejected
    // cell may turn up in the list.
    EXPECT_EQ(LevelController::AvailableElements(), (std::vector<ElementPosition>{{1, 1}}));
}

TEST_F(LevelControllerTest, DuplicateKindsAreReportedAndTheFirstKept) {
    engine::LogCapture log;
    // No level is loaded: the duplicates are found by Initialise alone. The kind between the two
    // reds shows that they needn't be adjacent to be noticed.
    MakeController({Level(1, 1, {})}, {LevelElement(Type::Block_Red, "First"), LevelElement(Type::Wall, "Wall"),
                                       LevelElement(Type::Block_Red, "Second")});
    EXPECT_EQ(log.Count("Level element with type Block_Red has duplicates in the database!"), 1);
    ASSERT_NE(LevelController::GetRegisteredElement(Type::Block_Red), nullptr);
    EXPECT_EQ(LevelController::GetRegisteredElement(Type::Block_Red)->PrefabName(), "First");
    // An unregistered kind gives null, so callers have to check before they read a prefab name.
    EXPECT_EQ(LevelController::GetRegisteredElement(Type::Spawner), nullptr);
}

TEST_F(LevelControllerTest, LoadingAgainReplacesTheBoard) {
    LevelController* controller = MakeController(
        {Level(2, 2, {{Type::Block_Red, {0, 1}, {}}}, 11), Level(3, 1, {{Type::Block_Blue, {2, 0}, {}}}, 12)});
    // The value before any load, distinct from a real reward of 0 or more.
    EXPECT_EQ(LevelController::CurrentReward(), -1);
    controller->LoadLevel(nullptr);
    EXPECT_EQ(LevelController::CurrentReward(), 11);
    EXPECT_EQ(LevelController::AvailableElements(), (std::vector<ElementPosition>{{0, 1}}));
    // The walk from (0,1) passes (0,0), yet a straight run is stored as its end cell alone, here
    // the one outside the board.
    EXPECT_EQ(MapUtils::CalculateCellPath(0, 1, LevelController::LevelMap()), (std::vector<ElementPosition>{{0, -1}}));
    // Moves on to the next level and marks the save as needed, but the board stays as it is until
    // the next LoadLevel.
    LevelController::AdjustLevelNumber();
    EXPECT_TRUE(SaveController::IsSaveRequired());
    controller->LoadLevel(nullptr);
    EXPECT_EQ(LevelController::LevelMap().Width(), 3);
    EXPECT_EQ(LevelController::LevelMap().Height(), 1);
    EXPECT_EQ(LevelController::CurrentReward(), 12);
    // The old entry (0,1) must be gone: in a board of height 1 it would point outside the map.
    EXPECT_EQ(LevelController::AvailableElements(), (std::vector<ElementPosition>{{2, 0}}));
}

TEST_F(LevelControllerTest, StoredLevelNumberOutOfRangeLoadsAndStoresAClampedOne) {
    LevelController* controller = MakeController({Level(1, 1, {}), Level(2, 1, {})});
    LevelController::Progress().DisplayLevelNumber = 9;
    // Two levels leave 0 and 1 as valid indices, so 40 comes down to 1. The widths 1 and 2 show
    // which level was really loaded, and the stored number is checked separately.
    LevelController::Progress().RealLevelNumber = 40;
    LevelController::Progress().ReplayingLevelAgain = true;
    controller->LoadLevel(nullptr);
    EXPECT_EQ(LevelController::LoadedStageData()->Width(), 2);
    EXPECT_EQ(LevelController::RealLevelNumber(), 1);
}

TEST_F(LevelControllerTest, NeighbourQueries) {
    LevelController* controller = MakeController({Level(3, 2,
                                                        {{Type::Wall, {1, 0}, {}},
                                                         {Type::Wall, {0, 1}, {}},
                                                         {Type::Wall, {2, 1}, {}},
                                                         {Type::Block_Red, {0, 0}, {}},
                                                         {Type::Block_Red, {2, 0}, {}}})});
    controller->LoadLevel(nullptr);
    // R # R
    // # . #     cells off the board never count as free
    const std::pair<ElementPosition, bool> free[] = {{{0, 0}, false}, {{1, 0}, true},  {{0, 1}, true},
                                                     {{2, 1}, true},  {{1, 1}, false}, {{2, 0}, false}};
    // The one empty cell is (1,1), so exactly the cells beside it give true. It gives false
    // itself: three of its neighbours are walls and (1,2) is off the board.
    for (const auto& [cell, expected] : free)
        EXPECT_EQ(LevelController::HasEmptyNeighbor(cell), expected) << cell.ToString();
    // Being neighbours is a matter of coordinates alone, one step along one axis. So (1,2) and
    // (0,-1) count although they lie off the board, while a diagonal, the cell itself and a
    // distance of two don't.
    const std::tuple<ElementPosition, ElementPosition, bool> pairs[] = {
        {{1, 1}, {1, 0}, true},  {{1, 1}, {2, 1}, true},  {{1, 1}, {1, 2}, true},  {{1, 1}, {0, 1}, true},
        {{1, 1}, {0, 0}, false}, {{1, 1}, {1, 1}, false}, {{0, 0}, {0, -1}, true}, {{0, 0}, {2, 0}, false}};
    for (const auto& [base, other, expected] : pairs)
        EXPECT_EQ(LevelController::IsNeighbor(base, other), expected) << base.ToString() << other.ToString();
}

}  // namespace
}  // namespace curbside
