// The highlighted set after each change of the map: exactly the passengers that can leave, with
// one Highlight when a passenger becomes playable and none while it stays so.

#include "FlowTestWorld.h"
#include "board/BaseCharacterBehavior.h"
#include "board/LevelController.h"
#include "core/pool/PoolManager.h"
#include "core/save/SaveController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

namespace curbside {
namespace {

using Type = LevelElement::Type;

// A passenger that writes down what the controller told it.
class RecordingPassenger : public BaseCharacterBehavior {
public:
    // Kept in call order and compared whole by the tests, so a repeated or superfluous call fails
    // them as surely as a missing one.
    std::vector<std::string> calls;
    // The base call keeps the real highlight state, which the tests read through IsHighlighted.
    // The flag goes into the text because loading a level and a later change of the map announce
    // themselves differently.
    void Highlight(bool firstSpawn) override {
        BaseCharacterBehavior::Highlight(firstSpawn);
        calls.push_back(firstSpawn ? "Highlight(true)" : "Highlight(false)");
    }
    void Unhighlight() override {
        BaseCharacterBehavior::Unhighlight();
        calls.push_back("Unhighlight");
    }
    // This and the next two do nothing: the tests call the controller directly and look at the map
    // and the lists, so a passenger needs no reaction to clicks, buses or paths.
    void OnElementClicked(bool) override {}
    void OnElementSubmittedToBus() override {}
    void MoveTo(std::vector<glm::vec3>, bool, SimpleCallback) override {}
};

engine::Prefab RecordingPrefab() {
    // The component must be a RecordingPassenger on the root itself, or the cast in At would give
    // null for a spawned passenger.
    return engine::Prefab("Recording", [](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create("Recording", parent);
        root->AddComponent<RecordingPassenger>();
        return root;
    });
}

LevelData Board(int width, int height, std::vector<ElementData> cells) {
    LevelData level;
    level.width = width;
    level.height = height;
    level.elementsData = std::move(cells);
    return level;
}

// Each test fills database.levels first, then calls Initialise and LoadLevel in that order. The
// fixture supplies the pools, the save and the two kinds beforehand.
class HighlightTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject::Create("Pools")->AddComponent<PoolManager>();
        SaveController::Initialise(false, false);
        controller = engine::GameObject::Create("Scripts Holder")->AddComponent<LevelController>();
        LevelElement red(Type::Block_Red, "Recording");
        red.SetPrefab(RecordingPrefab());
        LevelElement wall(Type::Wall, "Wall");
        // Set before Initialise, which registers the kinds from this list.
        controller->database.levelElements = {red, wall};
    }
    // Null when no object stands in the cell or when its behaviour is of another class, so the
    // tests check the result before they use it.
    RecordingPassenger* At(int x, int y) {
        return dynamic_cast<RecordingPassenger*>(LevelController::GetLevelElement({x, y}));
    }

    test::FlowTestWorld world;
    // Not owned: the component belongs to its game object, and the fixture never deletes it.
    LevelController* controller = nullptr;
};

TEST_F(HighlightTest, OnlyChangesOfAvailabilityAreAnnounced) {
    // Column 0: two passengers one behind the other; (1,0) stays playable throughout.
    controller->database.levels = {Board(2, 2,
                                         {{Type::Block_Red, {0, 0}, {}},
                                          {Type::Block_Red, {0, 1}, {}},
                                          {Type::Block_Red, {1, 0}, {}},
                                          {Type::Wall, {1, 1}, {}}})};
    controller->Initialise();
    // Row 0 borders the exit, so (0,0) and (1,0) can leave at once. From (0,1) the ways lead to
    // the passenger at (0,0) and the wall at (1,1), so the one behind is closed in.
    controller->LoadLevel(nullptr);
    RecordingPassenger* front = At(0, 0);
    RecordingPassenger* back = At(0, 1);
    RecordingPassenger* side = At(1, 0);
    ASSERT_TRUE(front && back && side);
    EXPECT_EQ(front->calls, (std::vector<std::string>{"Highlight(true)"}));
    EXPECT_EQ(side->calls, (std::vector<std::string>{"Highlight(true)"}));
    EXPECT_TRUE(back->calls.empty());

    // Submitting frees (0,0), and the back passenger can now go (0,1), (0,0) and out. It hears
    // false because this is no first spawn.
    LevelController::SubmitElement(front, {0, 0});
    EXPECT_EQ(back->calls, (std::vector<std::string>{"Highlight(false)"}));
    EXPECT_EQ(side->calls, (std::vector<std::string>{"Highlight(true)"}));  // nothing new
    // The comparison depends on order: side keeps the place it had since loading, back is appended
    // behind it, and the submitted front is gone.
    EXPECT_EQ(LevelController::HighlightedElements(), (std::vector<LevelElementBehavior*>{side, back}));

    // A wall put back in front of the back passenger takes its way out again.
    LevelController::SpawnLevelObject(Type::Wall, ElementPosition(0, 0), false, true);
    EXPECT_EQ(back->calls, (std::vector<std::string>{"Highlight(false)", "Unhighlight"}));
    EXPECT_FALSE(back->IsHighlighted());
}

// On a board one cell wide the sole way out of (0,1) runs through (0,0), so taking the front
// element off and putting it back must switch the back one on and off.
TEST_F(HighlightTest, RemovingAndPlacingAnElementKeepsTheMapAndTheListInStep) {
    controller->database.levels = {Board(1, 2, {{Type::Block_Red, {0, 0}, {}}, {Type::Block_Red, {0, 1}, {}}})};
    controller->Initialise();
    controller->LoadLevel(nullptr);
    RecordingPassenger* front = At(0, 0);
    ASSERT_NE(front, nullptr);
    // The test goes on using this pointer, so the object has to outlive its removal from the map
    // and the list.
    LevelController::RemoveUnplayableElement(front);
    EXPECT_EQ(LevelController::GetElementType({0, 0}), Type::Empty);
    EXPECT_EQ(LevelController::LevelElements().size(), 1u);
    EXPECT_TRUE(At(0, 1)->IsHighlighted());
    LevelController::PlaceElementOnMap(front, {0, 0});
    EXPECT_EQ(LevelController::GetElementType({0, 0}), Type::Block_Red);
    EXPECT_FALSE(At(0, 1)->IsHighlighted());

    // Opened just before the bad placement, so the message can't stem from the steps above. With
    // width 1 the one valid column is 0, and the text gives the cell as (x:y).
    engine::LogCapture log;
    LevelController::PlaceElementOnMap(front, {3, 0});
    EXPECT_TRUE(log.Contains("Object's (Block_Red (3:0)) position is out of the range of the level."));
}

TEST_F(HighlightTest, TheBoardQueriesSeeOnlyElementsStillOnTheBoard) {
    controller->database.levels = {
        Board(3, 1, {{Type::Block_Red, {0, 0}, {}}, {Type::Wall, {1, 0}, {}}, {Type::Block_Red, {2, 0}, {}}})};
    controller->Initialise();
    controller->LoadLevel(nullptr);
    EXPECT_EQ(LevelController::GetActiveBlocks(false).size(), 2u);
    // The wall kind has no template: its cell is written and blocks, but no object stands there.
    EXPECT_EQ(LevelController::GetLevelElement({1, 0}), nullptr);
    EXPECT_EQ(LevelController::GetElementType({1, 0}), Type::Wall);
    // The row goes from R # R to . # R. The wall at (1,0) then has one neighbour with a behaviour,
    // (2,0), and one empty cell, (0,0).
    LevelController::SubmitElement(At(0, 0), {0, 0});
    EXPECT_EQ(LevelController::GetActiveBlocks(false).size(), 1u);
    EXPECT_EQ(LevelController::GetLevelElementsByType(Type::Block_Red).size(), 1u);
    EXPECT_EQ(LevelController::GetNeighborBehaviours({1, 0}).size(), 1u);
    EXPECT_TRUE(LevelController::HasEmptyNeighbor({1, 0}));
    // Its one neighbour on the board is the wall at (1,0); (3,0) lies outside and doesn't count as
    // empty.
    EXPECT_FALSE(LevelController::HasEmptyNeighbor({2, 0}));
}

}  // namespace
}  // namespace curbside
