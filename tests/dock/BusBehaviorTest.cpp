// One bus: its start on activation, boarding and seating, closing, and its drives.

#include "BusTestWorld.h"

#include "core/tween/EaseFormulas.h"
#include "core/tween/Tween.h"

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

namespace curbside::test {
namespace {

using Type = LevelElement::Type;

// Positions here come from stepped tweens and from rotations, so they are compared by distance
// with a tolerance of a thousandth of a unit.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(a, b) < 1e-3f;
}

// A red bus parked and open at the collecting point, nobody else on the road.
struct OpenBus {
    // Must come before the constructor body runs, because the static EnvironmentBehavior calls
    // there work on the road it sets up.
    BusRoad road;
    BusBehavior* bus = nullptr;

    OpenBus() {
        EnvironmentBehavior::SetBusQueue({Type::Block_Red});
        EnvironmentBehavior::SpawnNextBusFromQueue();
        bus = BusRoad::Bus(Type::Block_Red);
        // The null test comes first so that the predicate never uses a missing bus. ADD_FAILURE is
        // used because the ASSERT macros return a value-less result, which a constructor does not
        // allow.
        if (!bus || !road.StepUntil([this] { return bus->IsAvailableToEnter(); }))
            ADD_FAILURE() << "the bus did not open";
    }
};

TEST(BusActivation, ThePoolsFirstActivationStartsTheMachineAndEachLaterOneRestartsIt) {
    BusRoad road;
    PoolGeneric<BusBehavior>* pool = EnvironmentBehavior::BusPool(Type::Block_Red);
    ASSERT_NE(pool, nullptr);
    // Fills the pool up front so that clones which were never handed out can be examined as well.
    pool->CreatePoolObjects(EnvironmentBehavior::BUS_POOL_SIZE);
    ASSERT_EQ(pool->pooledComponents().size(), 2u);
    // Made by the pool and never taken: idle.
    for (const auto& clone : pool->pooledComponents()) {
        EXPECT_FALSE(clone->gameObject()->activeSelf());
        EXPECT_FALSE(clone->StateMachine()->IsPlaying());
    }
    // Two red buses are queued: one for the first activation here, one for the activation after
    // the bus has been switched off.
    EnvironmentBehavior::SetBusQueue({Type::Block_Red, Type::Block_Red});
    EnvironmentBehavior::SpawnNextBusFromQueue();
    BusBehavior* bus = BusRoad::Bus(Type::Block_Red);
    ASSERT_EQ(bus, pool->pooledComponents()[0].Get());
    EXPECT_TRUE(bus->StateMachine()->IsPlaying());
    EXPECT_EQ(BusRoad::State(bus), BusState::Spawning);

    road.StepSeconds(0.5);
    ASSERT_EQ(BusRoad::State(bus), BusState::Collecting);
    // Switching the object off stops both the machine and the drive. The two seconds below would
    // reveal a tween that went on moving the inactive bus.
    bus->gameObject()->SetActive(false);
    EXPECT_FALSE(bus->StateMachine()->IsPlaying());
    EXPECT_FALSE(bus->IsDriving());  // the drive ends with the bus
    const glm::vec3 leftAt = bus->transform()->position();
    road.StepSeconds(2.0);
    EXPECT_TRUE(Near(bus->transform()->position(), leftAt));

    // The collecting bus is removed before the next one is spawned. The pool then hands out the
    // same clone again, which makes this a test of reuse and not of a fresh bus.
    EnvironmentBehavior::RemoveCollectingBus();
    EnvironmentBehavior::SpawnNextBusFromQueue();
    EXPECT_EQ(BusRoad::Bus(Type::Block_Red), bus);
    // Back at Spawning and at the spawn point: the machine starts over and does not resume
    // Collecting where it was switched off.
    EXPECT_EQ(BusRoad::State(bus), BusState::Spawning);
    EXPECT_TRUE(BusRoad::IsAt(bus, SPAWN_POINT));
}

TEST(BusBoarding, APassengerWalksToTheDoorThenSitsOnItsSeat) {
    OpenBus open;
    BusBehavior* bus = open.bus;
    StandInPassenger* rider = StandInPassenger::Make();
    bus->Collect(rider);
    // A passenger counts as soon as it is collected but as seated only after arriving. The gap
    // between the two numbers is the people still walking.
    EXPECT_EQ(bus->PassengersCount(), 1);
    EXPECT_EQ(bus->SeatedCount(), 0);
    ASSERT_EQ(rider->lastPath.size(), 1u);
    EXPECT_TRUE(Near(rider->lastPath[0], bus->enterPosition->position()));
    EXPECT_EQ(rider->transform()->parent(), nullptr);

    // Ends the walk by hand; this is the moment at which the bus parents the rider to its seat.
    rider->Arrive();
    EXPECT_EQ(rider->transform()->parent(), bus->seats[0]);
    EXPECT_TRUE(Near(rider->transform()->position(), bus->seats[0]->position()));
    // Turns the local forward axis by the seated rotation. A yaw of 90 degrees takes (0, 0, 1) to
    // (sin 90, 0, cos 90), which is (1, 0, 0).
    glm::vec3 facing = rider->transform()->rotation() * glm::vec3(0, 0, 1);
    EXPECT_TRUE(Near(facing, glm::vec3(1, 0, 0)));  // yaw 90
    EXPECT_EQ(rider->submittedToBus, 1);
    EXPECT_EQ(rider->transform()->localScale(), glm::vec3(0.0f));  // the spawn animation grows it
    open.road.StepSeconds(0.5);
    EXPECT_TRUE(Near(rider->transform()->localScale(), glm::vec3(1.0f)));
    EXPECT_TRUE(bus->IsAvailableToEnter());
    EXPECT_EQ(bus->SeatedCount(), 1);
}

// Arrival orders of the three collected passengers; the bus closes only after the last.
struct ArrivalCase {
    const char* name;
    std::vector<int> order;
};

TEST(BusBoarding, TheBusLeavesOnlyOnceEveryCollectedPassengerHasSat) {
    // The numbers are indices into the riders in boarding order, listed in the order in which they
    // arrive.
    const ArrivalCase cases[] = {{"InBoardingOrder", {0, 1, 2}}, {"ThirdFirst", {2, 0, 1}}, {"FirstLast", {1, 2, 0}}};
    for (const ArrivalCase& c : cases) {
        SCOPED_TRACE(c.name);
        OpenBus open;
        BusBehavior* bus = open.bus;
        std::vector<StandInPassenger*> riders = BusRoad::CollectThree(bus);
        // The two questions differ: all three seats are taken as soon as three are collected, yet
        // the bus stays open until the last of them has sat down.
        EXPECT_FALSE(bus->HasAvailableSit());
        EXPECT_TRUE(bus->IsAvailableToEnter());
        // Stops before the last arrival. Three frames after each one give a bus that closes too
        // early time to show it.
        for (std::size_t i = 0; i + 1 < c.order.size(); ++i) {
            riders[c.order[i]]->Arrive();
            open.road.Step(3);
            EXPECT_TRUE(bus->IsAvailableToEnter());
            EXPECT_EQ(BusRoad::State(bus), BusState::Collecting);
        }
        riders[c.order.back()]->Arrive();
        EXPECT_FALSE(bus->IsAvailableToEnter());
        // Seats follow boarding order, not arrival order. In "ThirdFirst" rider 2 arrives first
        // and still sits on seats[2].
        for (int seat = 0; seat < 3; ++seat) EXPECT_EQ(riders[seat]->transform()->parent(), bus->seats[seat]);
        // The bus closes during the last arrival, but its machine needs a frame to see that and
        // switch to Exiting. The collecting place is free from then on, well before the bus is
        // gone.
        open.road.Step();
        EXPECT_EQ(BusRoad::State(bus), BusState::Exiting);
        EXPECT_TRUE(EnvironmentBehavior::IsCollectingPlaceAvailable());
    }
}

TEST(BusBoarding, InstantSeatingClosesAFullBusThatLeavesNextFrame) {
    OpenBus open;
    BusBehavior* bus = open.bus;
    std::vector<StandInPassenger*> riders;
    for (int i = 0; i < 3; ++i) {
        riders.push_back(StandInPassenger::Make());
        bus->CollectInstant(riders.back());
        EXPECT_EQ(riders.back()->walks, 0);
        EXPECT_EQ(riders.back()->transform()->parent(), bus->seats[i]);
        EXPECT_EQ(riders.back()->submittedToBus, 1);
        // Open after the first and second passenger, closed by the third, with no walk in between.
        EXPECT_EQ(bus->IsAvailableToEnter(), i < 2);
    }
    // A fourth is refused.
    StandInPassenger* extra = StandInPassenger::Make();
    {
        // The capture lives only in this block, so the message can only come from the refused
        // call.
        engine::LogCapture log(engine::LogLevel::Error);
        bus->CollectInstant(extra);
        EXPECT_TRUE(log.Contains("can't take another passenger"));
    }
    EXPECT_EQ(bus->PassengersCount(), 3);
    open.road.Step();
    EXPECT_EQ(BusRoad::State(bus), BusState::Exiting);
    ASSERT_TRUE(open.road.StepUntil([&] { return !bus->gameObject()->activeSelf(); }));
    // By the time the bus switches itself off its riders are inactive and detached, so none of
    // them would ride along when the pool hands the bus out again.
    for (StandInPassenger* rider : riders) {
        EXPECT_FALSE(rider->gameObject()->activeSelf());
        EXPECT_EQ(rider->transform()->parent(), nullptr);
    }
    EXPECT_TRUE(BusRoad::IsAt(bus, EXIT_POINT));
}

TEST(BusBoarding, AWalkThatEndsAfterTheBusWasClearedSeatsNobody) {
    OpenBus open;
    BusBehavior* bus = open.bus;
    StandInPassenger* rider = StandInPassenger::Make();
    bus->Collect(rider);
    // Clears the bus while the rider is still walking. The arrival that follows comes too late and
    // must neither seat nor submit the rider.
    bus->Clear();
    EXPECT_FALSE(rider->gameObject()->activeSelf());
    rider->Arrive();
    EXPECT_EQ(rider->transform()->parent(), nullptr);
    EXPECT_EQ(rider->submittedToBus, 0);
    EXPECT_EQ(bus->SeatedCount(), 0);
}

TEST(BusDrive, ANewDriveCancelsTheEarlierOneAndItsCompletion) {
    OpenBus open;
    BusBehavior* bus = open.bus;
    int firstReached = 0, secondReached = 0;
    bus->Move({5.0f, 0.0f, 10.0f}, 1.0f, [&] { ++firstReached; });
    // Halfway through the first drive, which would have needed another half second.
    open.road.StepSeconds(0.5);
    bus->Move({-5.0f, 0.0f, 10.0f}, 0.5f, [&] { ++secondReached; });
    EXPECT_TRUE(bus->IsDriving());
    // Long enough for the second drive to end and for the rest of the first to have run out, so a
    // completion that was still pending would have been counted.
    open.road.StepSeconds(1.5);
    EXPECT_EQ(firstReached, 0);
    EXPECT_EQ(secondReached, 1);
    EXPECT_FALSE(bus->IsDriving());
    EXPECT_TRUE(Near(bus->transform()->position(), {-5.0f, 0.0f, 10.0f}));
}

TEST(BusDrive, ADriveFollowsTheQuadOutInCurve) {
    OpenBus open;
    BusBehavior* bus = open.bus;
    const glm::vec3 from = bus->transform()->position();
    bus->Move(from + glm::vec3(10.0f, 0.0f, 0.0f), 1.0f, {});
    float stepped = 0.0f;
    for (float progress : {0.2f, 0.5f, 0.8f}) {
        // Steps only the difference to the previous sample: 0.2, then 0.3 and 0.3. The drive lasts
        // one second, so elapsed time equals progress, and the expected offset is the eased
        // progress times the distance of 10.
        open.road.StepSeconds(progress - stepped);
        stepped = progress;
        EXPECT_NEAR(bus->transform()->position().x - from.x, 10.0f * EaseFormulas::QuadOutIn(progress), 1e-3f)
            << progress;
    }
}

}  // namespace
}  // namespace curbside::test
