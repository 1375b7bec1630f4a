// Dock-only mode: one three-slot extension per foreseen triple, however many passengers arrive
// while it is pending; and the row never shrinks under the slots that passengers already on
// their way to the dock were promised when they were sent.

#include "DockTestWorld.h"

namespace curbside::test {
namespace {

constexpr Type R = Type::Block_Red;
constexpr Type B = Type::Block_Blue;
constexpr Type G = Type::Block_Green;

struct ExtensionCase {
    const char* name;
    std::vector<Type> arrivals;  // all still walking in
    std::size_t slots;           // of a row of 7
    int addedDepth;
};
void PrintTo(const ExtensionCase& c, std::ostream* os) {
    *os << c.name;
}

class DockExtensions : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(DockExtensions, OneExtensionPerForeseenTriple) {
    DockTestWorld world(false);
    DockBehavior* dock = world.MakeRow(7);
    world.Fill(dock, GetParam().arrivals, true);
    EXPECT_EQ(DockBehavior::Slots().size(), GetParam().slots);
    EXPECT_EQ(dock->AddedDepth(), GetParam().addedDepth);
    EXPECT_FALSE(DockTestWorld::IsLost());
}

INSTANTIATE_TEST_SUITE_P(Dock, DockExtensions,
                         ::testing::Values(ExtensionCase{"AnArrivalWhileATripleIsPending", {R, R, R, B}, 10, 1},
                                           ExtensionCase{"AFourthOfTheKind", {R, R, R, R}, 10, 1},
                                           ExtensionCase{"TheThirdJoinsItsRunFromBehind", {R, R, B, R}, 10, 1},
                                           ExtensionCase{"SixOfAKindAreTwoTriples", {R, R, R, R, R, R}, 13, 2},
                                           ExtensionCase{"ASecondKindsTriple", {R, R, R, B, G, B, B}, 13, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DockPromisedRoom, TemporarySlotsStayWhilePassengersOnTheirWayCountOnThem) {
    DockTestWorld world(false, {{R, {0, 0}, {}}, {G, {1, 0}, {}}, {B, {2, 0}, {}}});
    DockBehavior* dock = world.MakeRow(4);
    world.Fill(dock, {R, R});
    DockPassenger* third = world.Fill(dock, {R}, true)[0];  // 4 -> 7 slots
    DockBehavior::RemoveLastPicked();                       // undone: no triple is pending now
    third->pending.reset();
    third->gameObject()->SetActive(false);
    ASSERT_EQ(DockBehavior::Slots().size(), 7u);

    // The three passengers of the board are sent off while the row still has five free slots.
    for (int x = 0; x < 3; ++x) {
        auto* passenger = dynamic_cast<BaseCharacterBehavior*>(LevelController::GetLevelElement({x, 0}));
        ASSERT_NE(passenger, nullptr);
        LevelController::SubmitElement(passenger, {x, 0});
    }
    ASSERT_EQ(LevelController::PassengersOnTheirWay(), 3);

    // Everything in the dock settles: the row gives up only the slots nobody counts on.
    world.Fill(dock, {B});
    EXPECT_EQ(DockBehavior::Slots().size(), 6u);
    EXPECT_EQ(DockBehavior::GetSlotsAvailable(), 3);
    EXPECT_EQ(dock->AddedDepth(), 1);
}

}  // namespace
}  // namespace curbside::test
