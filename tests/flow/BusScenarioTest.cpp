// Whole levels through real taps with the shipped environment: passengers walk into the dock,
// buses come in the level's order, take three and leave; a level is won, lost, or goes on.

#include "BoardWorld.h"
#include "board/BaseCharacterBehavior.h"
#include "dock/BusBehavior.h"
#include "dock/DockBehavior.h"
#include "dock/EnvironmentBehavior.h"
#include "dock/SlotBehavior.h"
#include "engine/Log.h"
#include "flow/GameController.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace curbside {
namespace {

using test::BoardWorld;
using Result = GameController::LevelResult;

std::string Level(int width, int height, const std::string& rows, const std::string& buses) {
    return "{\"width\": " + std::to_string(width) + ", \"height\": " + std::to_string(height) + ", \"grid\": [" + rows +
           "], \"busSpawnQueue\": [" + buses + "]}";
}

int OccupiedSlots() {
    int occupied = 0;
    for (const SlotBehavior* slot : DockBehavior::Slots())
        if (slot->IsOccupied()) ++occupied;
    return occupied;
}

class BusScenario : public ::testing::Test {
protected:
    BoardWorld board;
    engine::LogCapture log;
};

TEST_F(BusScenario, ALevelIsWonByTappingInAWinningOrder) {
    ASSERT_TRUE(board.Launch({Level(3, 2, R"("RRB", "BRB")", R"("Block_Red", "Block_Blue")")}));
    ASSERT_NE(LevelController::Dock(), nullptr);
    // The first bus drives straight to the stop; the second waits behind it.
    board.Step(150);
    BusBehavior* red = EnvironmentBehavior::CollectingBus();
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->Type(), LevelElement::Type::Block_Red);
    EXPECT_TRUE(red->IsAvailableToEnter());
    ASSERT_NE(EnvironmentBehavior::WaitingBus(), nullptr);
    EXPECT_EQ(EnvironmentBehavior::WaitingBus()->Type(), LevelElement::Type::Block_Blue);

    for (ElementPosition cell : {ElementPosition{0, 0}, {1, 0}, {1, 1}})
        ASSERT_TRUE(board.Play(cell)) << cell.ToString();
    // The red bus is full and gone; the blue one has moved up from the waiting point.
    ASSERT_NE(EnvironmentBehavior::CollectingBus(), nullptr);
    EXPECT_EQ(EnvironmentBehavior::CollectingBus()->Type(), LevelElement::Type::Block_Blue);
    EXPECT_EQ(OccupiedSlots(), 0);
    EXPECT_EQ(GameController::Result(), Result::Playing);

    for (ElementPosition cell : {ElementPosition{2, 0}, {0, 1}, {2, 1}})
        ASSERT_TRUE(board.Play(cell)) << cell.ToString();
    EXPECT_EQ(GameController::Result(), Result::Won);
    EXPECT_EQ(log.Count("level 1 won"), 1);
    EXPECT_FALSE(GameController::IsGameActive());
}

TEST_F(BusScenario, AFullDockWhileABusStandsAndTakesNobodyLoses) {
    // Seven blues fill the seven slots while the red bus waits at the stop.
    ASSERT_TRUE(board.Launch({Level(7, 2, R"("BBBBBBB", "RRR####")", R"("Block_Red", "Block_Blue")")}));
    board.Step(150);
    for (int x = 0; x < 7; ++x) {
        board.TapCell({x, 0});
        board.Step(1);
        board.Settle();
    }
    EXPECT_TRUE(board.StepUntil([] { return GameController::Result() == Result::Lost; }, 60));
    EXPECT_EQ(log.Count("level 1 lost"), 1);
}

TEST_F(BusScenario, AFullDockWithNoBusAssignedDoesNotLoseAndRefusesTaps) {
    // Every bus of the queue has gone: a full dock waits for nothing and loses nothing.
    ASSERT_TRUE(board.Launch({Level(7, 2, R"("RRRBBBB", "BBBB###")", R"("Block_Red")")}));
    for (ElementPosition cell : {ElementPosition{0, 0}, {1, 0}, {2, 0}}) ASSERT_TRUE(board.Play(cell));
    ASSERT_TRUE(board.StepUntil([] { return EnvironmentBehavior::CollectingBus() == nullptr; }, 300));
    for (int x = 3; x < 7; ++x) ASSERT_TRUE(board.Play({x, 0}));
    for (int x = 0; x < 3; ++x) ASSERT_TRUE(board.Play({x, 1}));
    EXPECT_TRUE(LevelController::Dock()->IsFilled());
    board.Step(120);
    EXPECT_EQ(GameController::Result(), Result::Playing);

    auto* eighth = BoardWorld::At<BaseCharacterBehavior>({3, 1});
    ASSERT_NE(eighth, nullptr);
    ASSERT_TRUE(eighth->IsHighlighted());
    board.Play({3, 1});
    EXPECT_FALSE(eighth->IsSubmitted());
}

class DockOnlyScenario : public BusScenario {
protected:
    void SetUp() override { board.UseDockOnlyMode(); }
};

TEST_F(DockOnlyScenario, TriplesPopAndAnEmptyBoardAndDockWins) {
    ASSERT_TRUE(board.Launch({Level(3, 2, R"("RGR", "GRG")", "")}));
    EXPECT_TRUE(EnvironmentBehavior::ActiveBuses().empty());
    for (ElementPosition cell : {ElementPosition{0, 0}, {2, 0}, {1, 0}}) ASSERT_TRUE(board.Play(cell));
    // Red, red, green: no triple yet.
    EXPECT_EQ(OccupiedSlots(), 3);
    ASSERT_TRUE(board.Play({1, 1}));
    EXPECT_EQ(OccupiedSlots(), 1);  // the three reds popped
    ASSERT_TRUE(board.Play({0, 1}));
    EXPECT_EQ(OccupiedSlots(), 2);
    ASSERT_TRUE(board.Play({2, 1}));
    EXPECT_TRUE(board.StepUntil([] { return GameController::Result() == Result::Won; }, 120));
    EXPECT_EQ(log.Count("level 1 won"), 1);
}

}  // namespace
}  // namespace curbside
