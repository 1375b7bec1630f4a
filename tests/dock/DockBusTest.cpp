// Bus mode: the bus at the collecting place takes the dock's passengers of its colour in slot
// order, as many as it has free seats, and a full dock loses only while a bus is assigned to the
// collecting place and takes nobody.

#include "DockTestWorld.h"

#include <algorithm>

namespace curbside::test {
namespace {

constexpr Type R = Type::Block_Red;
constexpr Type B = Type::Block_Blue;
constexpr Type G = Type::Block_Green;
constexpr Type Y = Type::Block_Yellow;
constexpr Type E = Type::Empty;

// Compares pointers. A passenger counts as aboard as soon as the bus has taken it, while its walk
// to the door is still held.
bool Aboard(const BusBehavior* bus, const BaseCharacterBehavior* passenger) {
    const auto& passengers = bus->Passengers();
    return std::find(passengers.begin(), passengers.end(), passenger) != passengers.end();
}

struct BoardCase {
    const char* name;
    bool byLateCheck;  // else by the next submission
};
void PrintTo(const BoardCase& c, std::ostream* os) {
    *os << c.name;
}

class OneFreeSeat : public ::testing::TestWithParam<BoardCase> {};

// Three seats with two taken leave one, so only one of the two reds may board. Both ways of
// reaching the bus, the periodic check and a submission, must make the same choice.
TEST_P(OneFreeSeat, OnlyTheRedAtTheLowerSlotBoardsAndTheDockPacks) {
    DockTestWorld world(true);
    DockBehavior* dock = world.MakeRow(5);
    // The 2 is the number of seats already taken and false keeps the bus closed, so filling the
    // dock boards nobody yet.
    BusBehavior* bus = world.CollectingBus(R, 2, false);
    std::vector<DockPassenger*> in = world.Fill(dock, {R, R, B});
    EXPECT_EQ(bus->PassengersCount(), 2) << "nobody boards a bus still on its way in";
    bus->MakeAvailable();
    ASSERT_TRUE(bus->IsAvailableToEnter());

    DockPassenger* newcomer = nullptr;
    if (GetParam().byLateCheck)
        world.StepToCheckFrame();
    else
        newcomer = world.Fill(dock, {G}, true)[0];

    EXPECT_EQ(bus->PassengersCount(), 3);
    EXPECT_TRUE(Aboard(bus, in[0]));
    EXPECT_FALSE(Aboard(bus, in[1]));
    ASSERT_TRUE(in[0]->pending.has_value());
    EXPECT_EQ(in[0]->pending->target, bus->enterPosition->position()) << "it walks to the door";
    // R R B loses its first red and closes up to R B; a green submitted in the same step ends up
    // behind them, giving R B G.
    std::vector<Type> expected{R, B, E, E, E};
    if (newcomer) expected[2] = G;
    EXPECT_EQ(DockTestWorld::Kinds(), expected);
    // The remaining red had already arrived in slot 1, so its shift to slot 0 is marked as a walk
    // between slots.
    ASSERT_TRUE(in[1]->pending.has_value());
    EXPECT_TRUE(in[1]->pending->isSlots);
    EXPECT_EQ(in[1]->pending->target, DockBehavior::Slots()[0]->Position());
    // In the submission case the green went in last, yet boarding leaves nothing to undo.
    EXPECT_EQ(DockBehavior::LastPickedObject(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Dock, OneFreeSeat,
                         ::testing::Values(BoardCase{"AtTheLateCheck", true}, BoardCase{"AtTheNextSubmit", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DockBus, PassengersBoardInSlotOrderWhileSeatsAreFree) {
    DockTestWorld world(true);
    DockBehavior* dock = world.MakeRow(5);
    BusBehavior* bus = world.CollectingBus(R, 0, false);
    // A newcomer goes behind the last of its own kind: G R, then G G R, then G G R R. The closed
    // bus keeps the reds in the dock until it opens.
    std::vector<DockPassenger*> in = world.Fill(dock, {G, R, G, R});  // laid out G G R R
    EXPECT_EQ(DockTestWorld::Kinds(), (std::vector<Type>{G, G, R, R, E}));
    bus->MakeAvailable();
    world.StepToCheckFrame();
    EXPECT_EQ(bus->Passengers(), (std::vector<BaseCharacterBehavior*>{in[1], in[3]}));
    // The reds held slots 2 and 3, so the greens before them keep their places.
    EXPECT_EQ(DockTestWorld::Kinds(), (std::vector<Type>{G, G, E, E, E}));
    EXPECT_TRUE(bus->HasAvailableSit());
}

TEST(DockBus, APassengerStillWalkingInBoardsAtOnceAndItsOldWalkIsForgotten) {
    DockTestWorld world(true);
    DockBehavior* dock = world.MakeRow(3);
    BusBehavior* bus = world.CollectingBus(R, 0, true);
    DockPassenger* red = world.Fill(dock, {R}, true)[0];
    EXPECT_TRUE(Aboard(bus, red));
    EXPECT_TRUE(dock->IsEmpty());
    EXPECT_EQ(red->walks, 2) << "to the slot, then on to the door";
    EXPECT_EQ(red->pending->target, bus->enterPosition->position());
    EXPECT_EQ(DockBehavior::LastPickedObject(), nullptr);
    DockBehavior::RemoveLastPicked();  // nothing to undo once it boarded
    EXPECT_TRUE(Aboard(bus, red));
    // Only the walk to the door is pending now, so this arrival counts one boarding and must not
    // put the red back in its slot.
    red->Arrive();
    EXPECT_EQ(red->boarded, 1);
    EXPECT_TRUE(dock->IsEmpty());
}

// With busAssigned false, busType and available are not read.
struct LateLossCase {
    const char* name;
    bool busAssigned;
    Type busType;
    bool available;
    bool lost;
};
void PrintTo(const LateLossCase& c, std::ostream* os) {
    *os << c.name;
}

class BusModeLoss : public ::testing::TestWithParam<LateLossCase> {};

TEST_P(BusModeLoss, AFullDockLosesWhenTheAssignedBusTakesNobody) {
    const LateLossCase& c = GetParam();
    DockTestWorld world(true);
    DockBehavior* dock = world.MakeRow(3);
    world.Fill(dock, {R, B, G});
    ASSERT_TRUE(dock->IsFilled());
    world.StepToCheckFrame();
    EXPECT_FALSE(DockTestWorld::IsLost()) << "no bus yet";
    // The bus comes after a check has already spared the same full dock, so a loss below is due to
    // the bus alone. An open red bus takes the red at the check, which frees a slot and avoids the
    // loss.
    if (c.busAssigned) world.CollectingBus(c.busType, 0, c.available);
    world.StepToCheckFrame();
    EXPECT_EQ(DockTestWorld::IsLost(), c.lost);
}

INSTANTIATE_TEST_SUITE_P(Dock, BusModeLoss,
                         ::testing::Values(LateLossCase{"NoBusAssigned", false, R, false, false},
                                           LateLossCase{"OtherColourStanding", true, Y, true, true},
                                           LateLossCase{"OtherColourArriving", true, Y, false, true},
                                           // Its colour is in the dock, but it is not open yet.
                                           LateLossCase{"SameColourArriving", true, R, false, true},
                                           LateLossCase{"SameColourStanding", true, R, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DockBus, NoLossWhileTheCollectingPlaceIsEmptyThenOneAtTheNextCheck) {
    DockTestWorld world(true);
    DockBehavior* dock = world.MakeRow(2);
    world.Fill(dock, {R, B});
    // Three whole periods hold three check frames wherever they begin, so the full dock is judged
    // three times without a bus.
    world.Step(3 * DockBehavior::LATE_CHECK_FRAMES);
    EXPECT_FALSE(DockTestWorld::IsLost());
    world.CollectingBus(G, 0, false);
    world.Step(1);
    EXPECT_FALSE(DockTestWorld::IsLost()) << "the loss waits for the check";
    world.StepToCheckFrame();
    EXPECT_TRUE(DockTestWorld::IsLost());
}

TEST(DockBus, SubmittingNeverLosesInBusMode) {
    DockTestWorld world(true);
    DockBehavior* dock = world.MakeRow(2);
    // The bus is open but of a colour the dock will not hold, so both passengers stay and fill the
    // two slots.
    world.CollectingBus(G, 0, true);
    world.Fill(dock, {R, B}, true);
    EXPECT_TRUE(dock->IsFilled());
    EXPECT_FALSE(DockTestWorld::IsLost()) << "only the late check judges";
    EXPECT_EQ(DockBehavior::Slots().size(), 2u) << "no temporary slots in bus mode";
}

}  // namespace
}  // namespace curbside::test
