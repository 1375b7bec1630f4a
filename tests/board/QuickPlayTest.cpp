// A player who taps fast, through real taps on the headless game: every passenger sent off
// holds a slot of the dock, so the dock is never promised more than it holds; no tap order
// leaves a level playing with nothing to tap and nothing moving; and a loss vibrates once.

#include "FastTapWorld.h"
#include "engine/Log.h"
#include "engine/audio/Vibrator.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace curbside {
namespace {

using test::BoardWorld;
using test::Ending;
using test::FastTapWorld;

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

struct ModeCase {
    const char* name;
    bool dockOnly;
};

class QuickTaps : public ::testing::TestWithParam<ModeCase> {
protected:
    void SetUp() override {
        if (GetParam().dockOnly) world.board.UseDockOnlyMode();
    }
    FastTapWorld world;
    engine::LogCapture log;
};

TEST_P(QuickTaps, EveryPassengerSentOffHoldsItsSlotSoTheDockIsNeverPromisedMore) {
    // Eight of four kinds in pairs (no triple in dock-only mode) for the seven slots, tapped
    // on eight consecutive frames while the first bus is still on its way.
    ASSERT_TRUE(world.board.Launch({Level(8, 1, R"("GGBBYYPP")", R"("Block_Red")")}));
    std::vector<BaseCharacterBehavior*> row;
    for (int x = 0; x < 8; ++x) row.push_back(BoardWorld::At<BaseCharacterBehavior>({x, 0}));
    for (BaseCharacterBehavior* passenger : row) {
        ASSERT_NE(passenger, nullptr);
        EXPECT_TRUE(FastTapWorld::TapOnScreen(passenger));
        world.board.Step(1);
    }
    EXPECT_EQ(LevelController::PassengersOnTheirWay() + OccupiedSlots(), 7);
    EXPECT_FALSE(LevelController::SubmitIsAllowed());
    EXPECT_FALSE(row.back()->IsSubmitted()) << "the eighth tap finds every slot promised";
    EXPECT_EQ(LevelController::GetElementType({7, 0}), LevelElement::Type::Block_Pink);

    // Everyone sent off reaches a slot; nobody is left standing at the exit.
    ASSERT_TRUE(world.board.StepUntil([] { return LevelController::PassengersOnTheirWay() == 0; }, 300));
    EXPECT_EQ(OccupiedSlots(), 7);
    EXPECT_EQ(log.Count("waits at the exit"), 0);
    // A full dock that nothing leaves: the level is lost, not left waiting.
    EXPECT_TRUE(
        world.board.StepUntil([] { return GameController::Result() != GameController::LevelResult::Playing; }, 300));
    EXPECT_EQ(GameController::Result(), GameController::LevelResult::Lost);
}

INSTANTIATE_TEST_SUITE_P(Modes, QuickTaps, ::testing::Values(ModeCase{"Bus", false}, ModeCase{"DockOnly", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuickTapsBusMode, TapsOnConsecutiveFramesNeverLeaveALevelWithNothingToTapAndNothingMoving) {
    // Three buses for nine passengers; all nine are tapped as fast as they can go, starting at
    // each moment of the first bus's drive in, so that the dock fills just before, as and after
    // it opens. Each level ends won or lost.
    const std::string level = Level(8, 2, R"("RGBRGBRG", "B#######")", R"("Block_Red", "Block_Green", "Block_Blue")");
    int won = 0, lost = 0;
    for (int wait = 0; wait < 120; wait += 3) {
        SCOPED_TRACE(wait);
        FastTapWorld world;
        ASSERT_TRUE(world.board.Launch({level}));
        world.board.Step(wait);
        FastTapWorld::Run run = world.PlayUntilEnded([] {
            std::vector<BaseCharacterBehavior*> tappable = FastTapWorld::Tappable();
            return !tappable.empty() && FastTapWorld::TapOnScreen(tappable.front());
        });
        ASSERT_NE(run.ending, Ending::Stuck)
            << "after " << run.frames << " frames, " << run.taps << " taps; " << run.why;
        (run.ending == Ending::Won ? won : lost) += 1;
    }
    EXPECT_GT(won + lost, 0);
}

TEST(QuickTapsBusMode, APassengerThatFindsTheDockFullWaitsAtTheExitAndGoesInWhenASlotFrees) {
    // The red bus is the only one: once it has gone, seven greens fill the dock and stay.
    BoardWorld board;
    engine::LogCapture log;
    ASSERT_TRUE(board.Launch({Level(4, 3, R"("RRRG", "GGGG", "GGY.")", R"("Block_Red")")}));
    board.Step(150);
    for (int x = 0; x < 3; ++x) ASSERT_TRUE(board.Play({x, 0}));
    ASSERT_TRUE(board.StepUntil([] { return EnvironmentBehavior::CollectingBus() == nullptr; }, 300));
    for (ElementPosition cell : {ElementPosition{3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}})
        ASSERT_TRUE(board.Play(cell)) << cell.ToString();
    ASSERT_TRUE(LevelController::Dock()->IsFilled());

    // However it came there (taps keep a slot for every walker), a passenger at the exit of a
    // full dock is not dropped: it waits, and the level waits for it.
    auto* yellow = BoardWorld::At<BaseCharacterBehavior>({2, 2});
    ASSERT_NE(yellow, nullptr);
    LevelController::SubmitElement(yellow, {2, 2});
    LevelController::OnElementSubmittedToSlot(yellow, false);
    EXPECT_EQ(log.Count("waits at the exit"), 1);
    board.Step(30);
    const auto& onBoard = LevelController::LevelElements();
    EXPECT_NE(std::find(onBoard.begin(), onBoard.end(), yellow), onBoard.end());
    EXPECT_FALSE(LevelController::IsBoardIdle());
    EXPECT_FALSE(LevelController::SubmitIsAllowed());

    DockBehavior::RemoveLastPicked();  // a slot frees (Undo takes the last green back)
    auto inDock = [yellow] {
        for (const SlotBehavior* slot : DockBehavior::Slots())
            if (slot->IsOccupied() && slot->GetSlotCase()->Behavior() == yellow) return true;
        return false;
    };
    EXPECT_TRUE(board.StepUntil(inDock, 2));
    EXPECT_EQ(std::find(onBoard.begin(), onBoard.end(), yellow), onBoard.end());
    EXPECT_TRUE(board.Settle());
    EXPECT_EQ(GameController::Result(), GameController::LevelResult::Playing);
}

TEST(LevelEnd, ALossVibratesOnceHoweverLongTheFullDockStays) {
    BoardWorld board;
    // Seven blues fill the seven slots while the red bus waits at the stop and takes nobody.
    ASSERT_TRUE(board.Launch({Level(7, 2, R"("BBBBBBB", "RRR####")", R"("Block_Red", "Block_Blue")")}));
    board.Step(150);
    const int before = engine::Vibrator::RequestCount();
    for (int x = 0; x < 7; ++x) {
        BoardWorld::TapCell({x, 0});
        board.Step(1);
        board.Settle();
    }
    ASSERT_TRUE(board.StepUntil([] { return GameController::Result() == GameController::LevelResult::Lost; }, 60));
    // Each tap vibrates, and so does the loss.
    EXPECT_EQ(engine::Vibrator::RequestCount(), before + 7 + 1);
    // The dock stays full, and its checks go on every fifteenth frame.
    board.Step(20 * DockBehavior::LATE_CHECK_FRAMES);
    EXPECT_EQ(engine::Vibrator::RequestCount(), before + 7 + 1) << "one loss, one vibration";
}

}  // namespace
}  // namespace curbside
