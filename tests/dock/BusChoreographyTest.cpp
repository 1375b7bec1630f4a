// The traffic of a level's buses along the road: who spawns when, which place each takes and
// how long each drive lasts.

#include "BusTestWorld.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

namespace curbside::test {
namespace {

using Type = LevelElement::Type;
constexpr double FRAME = BusRoad::FRAME;
// A drive started in one frame's update is first stepped by the tween pass of the next.
constexpr double SLACK = 2 * FRAME + 1e-6;

TEST(BusChoreography, ThreeColoursTakeTurnsAtThePlaces) {
    BusRoad road;
    BusRoad::StartQueue(BUS_COLOURS);

    BusBehavior* first = BusRoad::Bus(Type::Block_Red);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(BusRoad::State(first), BusState::Spawning);
    EXPECT_TRUE(BusRoad::IsAt(first, SPAWN_POINT));
    EXPECT_EQ(BusRoad::ActiveCount(), 1);

    // Next frame: the collecting place is free, so it drives straight there.
    road.Step();
    const double firstLeft = road.Now();
    EXPECT_EQ(BusRoad::State(first), BusState::Collecting);
    EXPECT_EQ(EnvironmentBehavior::CollectingBus(), first);
    EXPECT_TRUE(first->IsDriving());
    EXPECT_FALSE(first->IsAvailableToEnter());

    // The second bus spawns 0.9 s after the first and heads for the waiting place in 1 s.
    ASSERT_TRUE(road.StepUntil([] { return BusRoad::ActiveCount() == 2; }));
    EXPECT_NEAR(road.Now(), 0.9, FRAME + 1e-6);
    BusBehavior* second = BusRoad::Bus(Type::Block_Green);
    ASSERT_NE(second, nullptr);
    road.Step();
    const double secondLeft = road.Now();
    EXPECT_EQ(BusRoad::State(second), BusState::Waiting);
    EXPECT_EQ(EnvironmentBehavior::WaitingBus(), second);
    ASSERT_TRUE(road.StepUntil([&] { return !second->IsDriving(); }));
    EXPECT_NEAR(road.Now() - secondLeft, 1.0, SLACK);
    EXPECT_TRUE(BusRoad::IsAt(second, WAIT_POINT));

    // The first arrives 2 s after it left the spawn point and opens; a bus waits, nobody spawns.
    ASSERT_TRUE(road.StepUntil([&] { return first->IsAvailableToEnter(); }));
    EXPECT_NEAR(road.Now() - firstLeft, 2.0, SLACK);
    EXPECT_TRUE(BusRoad::IsAt(first, COLLECT_POINT));
    EXPECT_EQ(BusRoad::ActiveCount(), 2);
    EXPECT_EQ(EnvironmentBehavior::BusTypeQueue(), std::vector<Type>{Type::Block_Blue});

    // Its third passenger sits down: it leaves, the waiting bus moves up and the third spawns.
    for (StandInPassenger* rider : BusRoad::CollectThree(first)) rider->Arrive();
    EXPECT_FALSE(first->IsAvailableToEnter());
    road.Step();
    const double moved = road.Now();
    EXPECT_EQ(BusRoad::State(first), BusState::Exiting);
    EXPECT_EQ(BusRoad::State(second), BusState::Collecting);
    EXPECT_EQ(EnvironmentBehavior::CollectingBus(), second);
    BusBehavior* third = BusRoad::Bus(Type::Block_Blue);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(EnvironmentBehavior::BusTypeQueue().empty());
    road.Step();
    EXPECT_EQ(BusRoad::State(third), BusState::Waiting);
    EXPECT_EQ(EnvironmentBehavior::WaitingBus(), third);

    // From the waiting point the drive to the stop takes 1 s, as does the leaving bus's drive out.
    ASSERT_TRUE(road.StepUntil([&] { return !first->gameObject()->activeSelf(); }));
    EXPECT_NEAR(road.Now() - moved, 1.0, SLACK);
    EXPECT_TRUE(first->Passengers().empty());
    EXPECT_FALSE(first->StateMachine()->IsPlaying());
    ASSERT_TRUE(road.StepUntil([&] { return second->IsAvailableToEnter(); }, 5));
    EXPECT_NEAR(road.Now() - moved, 1.0, SLACK);
    EXPECT_TRUE(BusRoad::IsAt(second, COLLECT_POINT));
    EXPECT_EQ(BusRoad::ActiveCount(), 2);
}

TEST(BusChoreography, AQueueOfOneSendsOneBus) {
    BusRoad road;
    BusRoad::StartQueue({Type::Block_Red});
    BusBehavior* bus = BusRoad::Bus(Type::Block_Red);
    ASSERT_NE(bus, nullptr);
    road.StepSeconds(1.0);
    EXPECT_FALSE(EnvironmentBehavior::IsSecondBusSpawnPending());
    EXPECT_EQ(BusRoad::ActiveCount(), 1);
    ASSERT_TRUE(road.StepUntil([&] { return bus->IsAvailableToEnter(); }));
    // Opening with nobody waiting asks for the next bus: the queue is spent.
    EXPECT_EQ(BusRoad::ActiveCount(), 1);
    for (StandInPassenger* rider : BusRoad::CollectThree(bus)) rider->Arrive();
    ASSERT_TRUE(road.StepUntil([&] { return !bus->gameObject()->activeSelf(); }));
    EXPECT_EQ(BusRoad::ActiveCount(), 0);
    EXPECT_TRUE(EnvironmentBehavior::IsCollectingPlaceAvailable());
    EXPECT_TRUE(EnvironmentBehavior::IsWaitingPlaceAvailable());
}

TEST(BusChoreography, ABusOpeningWithNobodyWaitingCallsTheNext) {
    BusRoad road;
    EnvironmentBehavior::SetBusQueue({Type::Block_Red, Type::Block_Green});
    EnvironmentBehavior::SpawnNextBusFromQueue();  // no delayed second bus
    BusBehavior* first = BusRoad::Bus(Type::Block_Red);
    ASSERT_TRUE(road.StepUntil([&] { return first->IsAvailableToEnter(); }));
    BusBehavior* second = BusRoad::Bus(Type::Block_Green);
    ASSERT_NE(second, nullptr);
    road.Step();
    EXPECT_EQ(BusRoad::State(second), BusState::Waiting);
}

TEST(BusChoreography, ABusFindingBothPlacesTakenStaysAtTheSpawnPoint) {
    BusRoad road;
    BusRoad::StartQueue({Type::Block_Red, Type::Block_Green, Type::Block_Blue, Type::Block_Red});
    BusBehavior* first = BusRoad::Bus(Type::Block_Red);
    road.StepSeconds(1.5);
    ASSERT_EQ(EnvironmentBehavior::WaitingBus(), BusRoad::Bus(Type::Block_Green));
    EnvironmentBehavior::SpawnNextBusFromQueue();
    BusBehavior* blocked = BusRoad::Bus(Type::Block_Blue);
    ASSERT_NE(blocked, nullptr);
    road.StepSeconds(1.0);
    EXPECT_EQ(BusRoad::State(blocked), BusState::Spawning);
    EXPECT_TRUE(BusRoad::IsAt(blocked, SPAWN_POINT));
    EXPECT_FALSE(blocked->IsDriving());

    // The first leaves; the waiting bus moves up and the blocked one takes the waiting place.
    ASSERT_TRUE(first->IsAvailableToEnter());
    for (StandInPassenger* rider : BusRoad::CollectThree(first)) rider->Arrive();
    road.Step(2);
    EXPECT_EQ(BusRoad::State(blocked), BusState::Waiting);
    EXPECT_EQ(EnvironmentBehavior::WaitingBus(), blocked);
    // Freeing the waiting place spawned the last red, which now waits behind at the spawn point.
    EXPECT_TRUE(EnvironmentBehavior::BusTypeQueue().empty());
}

TEST(BusChoreography, DriveTriggersTheAnimatorAtStartAndBeforeTheEnd) {
    BusRoad road(true);
    BusRoad::StartQueue({Type::Block_Red});
    BusBehavior* bus = BusRoad::Bus(Type::Block_Red);
    ASSERT_NE(bus->animator, nullptr);
    road.Step();
    const double left = road.Now();
    road.Step();  // the animator takes the trigger in its next update
    EXPECT_EQ(bus->animator->CurrentStateName(), "Drive");
    // "Break" comes 0.1 s before the 2 s drive ends.
    ASSERT_TRUE(road.StepUntil([&] { return bus->animator->CurrentStateName() == "Stop"; }));
    EXPECT_NEAR(road.Now() - left, 2.0 - 0.1, SLACK + FRAME);
    EXPECT_TRUE(bus->IsDriving());
}

}  // namespace
}  // namespace curbside::test
