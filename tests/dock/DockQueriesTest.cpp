// What the power-ups ask of the dock (Undo's last passenger, Hint's largest colour, the free
// slots) and the unload of a level.

#include "DockTestWorld.h"

namespace curbside::test {
namespace {

constexpr Type R = Type::Block_Red;
constexpr Type B = Type::Block_Blue;
constexpr Type G = Type::Block_Green;
constexpr Type E = Type::Empty;

// One undo scenario in a row of five: the passengers of before arrive one by one, then submitted
// is sent in and is still walking when whileIn is compared.
struct UndoCase {
    const char* name;
    std::vector<Type> before;
    Type submitted;
    std::vector<Type> whileIn;
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// UndoCase; a failing case is then reported by name instead of as raw bytes.
void PrintTo(const UndoCase& c, std::ostream* os) {
    *os << c.name;
}

class Undo : public ::testing::TestWithParam<UndoCase> {};

TEST_P(Undo, TheLastSubmittedPassengerLeavesItsSlotAndTheRowPacks) {
    const UndoCase& c = GetParam();
    DockTestWorld world(true);
    DockBehavior* dock = world.MakeRow(5);
    std::vector<DockPassenger*> before = world.Fill(dock, c.before);
    // Submitted with walking set, so the undo hits a passenger that holds a slot but has not
    // reached it yet.
    DockPassenger* last = world.Fill(dock, {c.submitted}, true)[0];
    EXPECT_EQ(DockTestWorld::Kinds(), c.whileIn);
    ASSERT_EQ(DockBehavior::LastPickedObject(), last);

    DockBehavior::RemoveLastPicked();
    std::vector<Type> expected = c.before;
    // Kinds() returns one entry per slot, so the shorter list is padded with Empty to the row's
    // five.
    expected.resize(5, E);
    EXPECT_EQ(DockTestWorld::Kinds(), expected);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(DockTestWorld::SlotIndexOf(before[i]), static_cast<int>(i));
        // Passengers that never had to make room finished their walk in Fill and have nothing
        // pending. In FromInsideARun the blue is pushed from slot 2 to slot 3 by the third red,
        // and after the undo its newest move has to aim at slot 2 again (x = 2), not at slot 3 (x
        // = 1).
        if (before[i]->pending) {
            EXPECT_EQ(before[i]->pending->target, DockBehavior::Slots()[i]->Position());
        }
    }
    EXPECT_EQ(DockTestWorld::SlotIndexOf(last), -1);
    EXPECT_TRUE(last->gameObject()->activeSelf()) << "it stays visible for the walk back";
    EXPECT_EQ(DockBehavior::LastPickedObject(), nullptr);

    DockBehavior::RemoveLastPicked();  // only the most recent submission can be undone
    EXPECT_EQ(DockTestWorld::Kinds(), expected);
}

INSTANTIATE_TEST_SUITE_P(Dock, Undo,
                         ::testing::Values(UndoCase{"TheOnlyOne", {}, R, {R, E, E, E, E}},
                                           UndoCase{"AtTheEnd", {R}, B, {R, B, E, E, E}},
                                           UndoCase{"FromInsideARun", {R, R, B}, R, {R, R, R, B, E}},
                                           UndoCase{"FromTheFirstRun", {R, B, G}, R, {R, R, B, G, E}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The third red's arrival starts the pop at once, inside Fill, and that already clears the last
// picked passenger. The undo must then leave the popping reds where they are.
TEST(DockUndo, NothingIsLeftToUndoOnceATriplePopped) {
    DockTestWorld world(false);
    DockBehavior* dock = world.MakeRow(5);
    world.Fill(dock, {B, R, R, R});
    EXPECT_EQ(DockBehavior::LastPickedObject(), nullptr);
    DockBehavior::RemoveLastPicked();
    // Five slots plus three temporary ones make eight; the reds still occupy theirs until the pop
    // is over.
    EXPECT_EQ(DockTestWorld::Kinds(), (std::vector<Type>{B, R, R, R, E, E, E, E}));
    world.Settle();
    EXPECT_EQ(DockTestWorld::Kinds(), (std::vector<Type>{B, E, E, E, E}));
}

// The passenger itself keeps its slot; what goes is the reference that RemoveLastPicked works
// from.
TEST(DockUndo, DisableRevertForgetsTheLastPassenger) {
    DockTestWorld world(true);
    DockBehavior* dock = world.MakeRow(3);
    world.Fill(dock, {R});
    dock->DisableRevert();
    EXPECT_EQ(DockBehavior::LastPickedObject(), nullptr);
    DockBehavior::RemoveLastPicked();
    EXPECT_EQ(DockTestWorld::Kinds(), (std::vector<Type>{R, E, E}));
}

struct HintCase {
    const char* name;
    std::vector<Type> layout;
    std::vector<int> expected;  // slot indices, in slot order
};
void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.name;
}

class Hint : public ::testing::TestWithParam<HintCase> {};

TEST_P(Hint, TheLargestColourInSlotOrderTiesToTheOneStandingFirst) {
    DockTestWorld world(true);
    world.MakeRow(6);
    std::vector<DockPassenger*> laid = world.Lay(GetParam().layout);
    std::vector<BaseCharacterBehavior*> expected;
    // Lay puts passenger i into slot i, so a slot index also serves as an index into laid.
    for (int index : GetParam().expected) expected.push_back(laid[index]);
    EXPECT_EQ(DockBehavior::GetHintCharacters(), expected);
    EXPECT_EQ(DockBehavior::GetSlotsAvailable(), 6 - static_cast<int>(laid.size()));
}

// The count decides first, then the lowest slot. TieAfterAnother has one blue, two reds and two
// greens: the blue in slot 0 loses on count, and the reds beat the greens because they start at
// slot 1 rather than 3. NotSideBySide needs Lay, since a submitted second red would have joined
// the first.
INSTANTIATE_TEST_SUITE_P(Dock, Hint,
                         ::testing::Values(HintCase{"Empty", {}, {}}, HintCase{"One", {R}, {0}},
                                           HintCase{"Largest", {R, B, B}, {1, 2}},
                                           HintCase{"TieToTheFirst", {R, R, B, B}, {0, 1}},
                                           HintCase{"TieAfterAnother", {B, R, R, G, G}, {1, 2}},
                                           HintCase{"NotSideBySide", {R, B, R, G}, {0, 2}},
                                           HintCase{"LargerLater", {R, B, B, B, G}, {1, 2, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DockQueries, FreeSlotsCountTheTemporaryOnes) {
    DockTestWorld world(false);
    DockBehavior* dock = world.MakeRow(4);
    EXPECT_EQ(DockBehavior::GetSlotsAvailable(), 4);
    // Walking passengers hold their slots from the moment of submission, and since none arrives,
    // no pop frees any here.
    world.Fill(dock, {R, R, R}, true);
    EXPECT_EQ(DockBehavior::GetSlotsAvailable(), 4);  // 7 slots, 3 taken
}

TEST(DockQueries, DisposeQuicklyHidesEveryoneShrinksTheRowAndStopsAPop) {
    DockTestWorld world(false, {});  // an empty board: a pop that went on would win
    DockBehavior* dock = world.MakeRow(4);
    std::vector<DockPassenger*> all = world.Fill(dock, {R, R, R, B}, true);  // 10 slots
    // The blue at index 3 is left walking, so the disposal meets popping and walking passengers
    // together.
    for (int i = 0; i < 3; ++i) all[i]->Arrive();                            // the reds pop
    ASSERT_TRUE(DockBehavior::Slots()[0]->GetSlotCase()->IsBeingRemoved);
    // Three frames are 0.06 s, well inside the 0.3 s pop.
    world.Step(3);

    dock->DisposeQuickly();
    // The comparison covers the length too: four entries mean that the six temporary slots have
    // left the row.
    EXPECT_EQ(DockTestWorld::Kinds(), (std::vector<Type>{E, E, E, E}));
    EXPECT_EQ(dock->AddedDepth(), 0);
    EXPECT_EQ(DockBehavior::LastPickedObject(), nullptr);
    for (DockPassenger* passenger : all) EXPECT_FALSE(passenger->gameObject()->activeSelf());
    // 0.6 s, twice the length of a pop, so a match still scheduled would have been reported by
    // now.
    world.Step(30);
    EXPECT_FALSE(DockTestWorld::IsWon()) << "the stopped pop reports no match";
    EXPECT_FALSE(DockTestWorld::IsLost());
    EXPECT_EQ(engine::GameObject::Find(DockBehavior::TEMP_SLOT_NAME), nullptr);
    EXPECT_TRUE(dock->SubmitToSlot(world.Passenger(G), false)) << "the dock takes passengers again";
}

TEST(DockQueries, ANewDockTakesOverAndTheOldOneNoLongerChecks) {
    DockTestWorld world(false);
    DockBehavior* first = world.MakeRow(2);
    world.Fill(first, {R});
    DockBehavior* second = world.MakeRow(3);
    EXPECT_EQ(DockBehavior::Instance(), second);
    // Three, not five: the new dock's slots replace the shared list instead of being added to it.
    EXPECT_EQ(DockBehavior::Slots().size(), 3u);
    EXPECT_EQ(DockBehavior::LastPickedObject(), nullptr);
    engine::Destroy(first->gameObject());
    world.Step(1);
    EXPECT_EQ(DockBehavior::Instance(), second) << "the old dock's end leaves the new one in place";
    EXPECT_EQ(DockBehavior::Slots().size(), 3u);
}

}  // namespace
}  // namespace curbside::test
