// Where the dock's slots stand and in which order, where a newcomer goes, how the row packs, the
// slots' colour animations, the moves' ends and the dock's debug lines.

#include "DockTestWorld.h"
#include "engine/SpriteRenderer.h"

#include <glm/gtc/epsilon.hpp>

#include <cmath>

namespace curbside::test {
namespace {

constexpr Type R = Type::Block_Red;
constexpr Type B = Type::Block_Blue;
constexpr Type G = Type::Block_Green;
constexpr Type E = Type::Empty;

// How far the passenger's yaw is from the given one, in degrees.
float YawDistance(const engine::Transform* t, float yaw) {
    // The raw difference can run the long way round the circle: 359.5 against 0 gives 359.5, and
    // the smaller of that and its complement to 360 is the true distance, 0.5.
    float d = std::fmod(std::fabs(t->eulerAngles().y - yaw), 360.0f);
    return std::min(d, 360.0f - d);
}

// One dock layout; MakeDock names the children "Slot 0", "Slot 1" and so on in the order of xs,
// which lets the test recognise them after sorting.
struct OrderCase {
    const char* name;
    std::vector<float> xs;           // the slots' x, in the order they are children
    std::vector<int> expectedOrder;  // child indices, slot 0 first
};
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class SlotOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SlotOrder, SlotsRunByDecreasingXLevelOnesKeepTheirOrder) {
    DockTestWorld world(true);
    // The origin moves every slot by the same 10 units in x, which must not affect their order.
    DockBehavior* dock = world.MakeDock(GetParam().xs, glm::vec3(10.0f, 0.0f, 0.0f));
    const auto& slots = DockBehavior::Slots();
    ASSERT_EQ(slots.size(), GetParam().expectedOrder.size());
    for (std::size_t i = 0; i < slots.size(); ++i)
        EXPECT_EQ(slots[i]->gameObject()->name(), "Slot " + std::to_string(GetParam().expectedOrder[i])) << i;
    EXPECT_EQ(DockBehavior::Instance(), dock);
}

// Shuffled, traced: the x values 2, -1, 3, 0.5 belong to children 0 to 3, so from the largest down
// the row is child 2, 0, 3, 1. In both level pairs the slot at x = 1 comes first and the two close
// ones follow as children 0 and 1, whichever of them has the larger x.
INSTANTIATE_TEST_SUITE_P(Dock, SlotOrder,
                         ::testing::Values(OrderCase{"Increasing", {0, 1, 2, 3}, {3, 2, 1, 0}},
                                           OrderCase{"Decreasing", {3, 2, 1, 0}, {0, 1, 2, 3}},
                                           OrderCase{"Shuffled", {2, -1, 3, 0.5f}, {2, 0, 3, 1}},
                                           // Less than 0.01 apart: level, in child order either way.
                                           OrderCase{"LevelPairAscending", {0, 0.005f, 1}, {2, 0, 1}},
                                           OrderCase{"LevelPairDescending", {0.005f, 0, 1}, {2, 0, 1}},
                                           // 0.011 apart: no longer level.
                                           OrderCase{"JustApart", {0, 0.011f}, {1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Built by hand instead of with MakeDock, because the offset, scale, angles and active state have
// to be set before Initialise reads them.
TEST(DockSlots, InitFixesStandingPointScaleAndAnglesAndSkipsInactiveSlots) {
    DockTestWorld world(true);
    engine::GameObject* object = engine::GameObject::Create("Dock");
    object->transform()->SetPosition(glm::vec3(1.0f, 2.0f, 3.0f));
    engine::GameObject* first = engine::GameObject::Create("First", object->transform());
    first->transform()->SetLocalPosition(glm::vec3(2.0f, 0.0f, 0.0f));
    first->transform()->SetLocalScale(glm::vec3(0.5f));
    first->transform()->SetLocalEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
    auto* slot = first->AddComponent<SlotBehavior>();
    slot->offset = glm::vec3(0.0f, 0.5f, -0.25f);
    engine::GameObject* hidden = engine::GameObject::Create("Hidden", object->transform());
    hidden->AddComponent<SlotBehavior>();
    hidden->SetActive(false);
    auto* dock = object->AddComponent<DockBehavior>();
    dock->Initialise(LevelController::Instance());

    ASSERT_EQ(DockBehavior::Slots().size(), 1u);
    EXPECT_EQ(DockBehavior::Slots()[0], slot);
    // Dock, local position and offset simply add up: 1 + 2 + 0, 2 + 0 + 0.5 and 3 + 0 - 0.25. The
    // slot's scale of 0.5 and its 90 degree yaw do not act on the offset; scaled, y would be 2.25.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(slot->Position(), glm::vec3(3.0f, 2.5f, 2.75f), 1e-5f)));
    EXPECT_EQ(slot->Scale(), glm::vec3(0.5f));
    EXPECT_NEAR(slot->Rotation().y, 90.0f, 1e-3f);
    EXPECT_EQ(dock->DefaultContainerPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST(DockSlots, ADockWithoutSlotsIsFullAndTakesNobody) {
    DockTestWorld world(true);
    DockBehavior* dock = world.MakeDock({});
    EXPECT_TRUE(world.log.Contains("[Dock]: Dock has no active slots"));
    // With no slots there is neither a free one nor a taken one, so both questions are answered
    // with true. Code that asks IsEmpty must not conclude that there is room.
    EXPECT_TRUE(dock->IsFilled());
    EXPECT_TRUE(dock->IsEmpty());
    EXPECT_FALSE(dock->SubmitToSlot(world.Passenger(R), false));
    EXPECT_TRUE(world.log.Contains("[Dock]: There is no free slot"));
    EXPECT_EQ(DockBehavior::LastPickedObject(), nullptr);
}

// One submission into a row of six. The lists walking, slidTo and walkTo run parallel to before,
// and a passenger has an entry other than -1 in at most one of slidTo and walkTo.
struct InsertCase {
    const char* name;
    std::vector<Type> before;
    std::vector<bool> walking;  // per passenger in before: still on its way in
    Type newcomer;
    int expectedIndex;
    std::vector<Type> after;
    std::vector<int> slidTo;  // per passenger in before: the slot it slid to, -1 if it did not slide
    std::vector<int> walkTo;  // per passenger in before: the slot it was sent walking to anew, -1 if not
};
void PrintTo(const InsertCase& c, std::ostream* os) {
    *os << c.name;
}

class Insertion : public ::testing::TestWithParam<InsertCase> {};

TEST_P(Insertion, ANewcomerJoinsTheEndOfTheFirstRunOfItsKind) {
    const InsertCase& c = GetParam();
    DockTestWorld world(true);  // no bus: nobody leaves
    DockBehavior* dock = world.MakeRow(6);
    // Lay sets the walk and slide counters back to zero, so what is counted below comes from the
    // submission alone.
    std::vector<DockPassenger*> before = world.Lay(c.before, c.walking);
    // Asked with a separate passenger of the same kind: the calculation goes by kind and takes no
    // slot, as the submission that follows still lands on the same index.
    EXPECT_EQ(DockBehavior::CalculateIndexSlots(world.Passenger(c.newcomer)), c.expectedIndex);
    DockPassenger* newcomer = world.Passenger(c.newcomer);
    ASSERT_TRUE(dock->SubmitToSlot(newcomer, false));

    EXPECT_EQ(DockTestWorld::Kinds(), c.after);
    EXPECT_EQ(DockTestWorld::SlotIndexOf(newcomer), c.expectedIndex);
    ASSERT_TRUE(newcomer->pending.has_value());
    EXPECT_FALSE(newcomer->pending->isSlots);
    EXPECT_EQ(newcomer->pending->target, DockBehavior::Slots()[c.expectedIndex]->Position());
    EXPECT_EQ(DockBehavior::LastPickedObject(), newcomer);
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        // Exactly one move per displaced passenger, even if the newcomer pushes several along.
        EXPECT_EQ(before[i]->slides, c.slidTo[i] >= 0 ? 1 : 0);
        EXPECT_EQ(before[i]->walks, c.walkTo[i] >= 0 ? 1 : 0);
        // At most one of the two is not -1, so the larger value is the destination, and -1 means
        // that the passenger stayed.
        int moved = std::max(c.slidTo[i], c.walkTo[i]);
        if (moved < 0) continue;
        EXPECT_EQ(DockTestWorld::SlotIndexOf(before[i]), moved);
        // An assertion rather than an expectation, because the next lines dereference the pending
        // move.
        ASSERT_TRUE(before[i]->pending.has_value());
        EXPECT_EQ(before[i]->pending->target, DockBehavior::Slots()[moved]->Position());
        EXPECT_EQ(before[i]->pending->isSlots, c.slidTo[i] >= 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dock, Insertion,
    ::testing::Values(InsertCase{"IntoAnEmptyDock", {}, {}, R, 0, {R, E, E, E, E, E}, {}, {}},
                      InsertCase{"AfterOthers", {R, B}, {false, false}, G, 2, {R, B, G, E, E, E}, {-1, -1}, {-1, -1}},
                      InsertCase{
                          "AfterItsKindAtTheEnd", {R, B}, {false, false}, B, 2, {R, B, B, E, E, E}, {-1, -1}, {-1, -1}},
                      InsertCase{"IntoItsRunBlueSlidesOn",
                                 {R, R, B},
                                 {false, false, false},
                                 R,
                                 2,
                                 {R, R, R, B, E, E},
                                 {-1, -1, 3},
                                 {-1, -1, -1}},
                      InsertCase{"FirstRunWinsTheRestSlideOn",
                                 {R, B, R},
                                 {false, false, false},
                                 R,
                                 1,
                                 {R, R, B, R, E, E},
                                 {-1, 2, 3},
                                 {-1, -1, -1}},
                      // A passenger still on its way in walks on to its new slot instead of sliding.
                      InsertCase{"AWalkerIsSentOnWalking",
                                 {R, B, G},
                                 {false, true, false},
                                 R,
                                 1,
                                 {R, R, B, G, E, E},
                                 {-1, -1, 3},
                                 {-1, 2, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The red belongs after the first red, at index 1, which would push the second blue past the last
// slot. The refusal has to come before anything is shifted, so the row is compared as a whole.
TEST(DockSlots, AFullDockRefusesANewcomerInsteadOfPushingTheLastOneOut) {
    DockTestWorld world(true);
    DockBehavior* dock = world.MakeRow(3);
    world.Fill(dock, {R, B, B});
    ASSERT_TRUE(dock->IsFilled());
    EXPECT_FALSE(dock->SubmitToSlot(world.Passenger(R), false));
    EXPECT_EQ(DockTestWorld::Kinds(), (std::vector<Type>{R, B, B}));
    EXPECT_TRUE(world.log.Contains("[Dock]: There is no free slot"));
}

// Two slots are still free, so the refusal comes from the passenger being in the row already and
// not from a lack of room.
TEST(DockSlots, APassengerAlreadyInTheDockIsNotTakenTwice) {
    DockTestWorld world(true);
    DockBehavior* dock = world.MakeRow(3);
    DockPassenger* passenger = world.Fill(dock, {R})[0];
    EXPECT_FALSE(dock->SubmitToSlot(passenger, false));
    EXPECT_EQ(DockTestWorld::Kinds(), (std::vector<Type>{R, E, E}));
    EXPECT_TRUE(world.log.Contains("is already in the dock"));
}

// One row with gaps before packing. Here walking and movedTo have an entry per occupied slot, not
// per slot, so their length is the number of true values in occupied.
struct PackCase {
    const char* name;
    std::vector<bool> occupied;
    std::vector<bool> walking;  // per occupied slot, in slot order
    std::vector<int> movedTo;   // per occupied slot: where it ends up
    int restoredFrom;           // first slot whose colour is restored, -1 for none
};
void PrintTo(const PackCase& c, std::ostream* os) {
    *os << c.name;
}

class Packing : public ::testing::TestWithParam<PackCase> {};

TEST_P(Packing, EveryoneMovesForwardAndTheTailTurnsWhite) {
    const PackCase& c = GetParam();
    DockTestWorld world(true);
    std::vector<float> xs;
    // Falling x values, for example 4, 3, 2, 1 for four slots, so that slot i is also child i and
    // occupied can be read in slot order.
    for (std::size_t i = 0; i < c.occupied.size(); ++i) xs.push_back(static_cast<float>(c.occupied.size() - i));
    world.MakeDock(xs);
    const auto& slots = DockBehavior::Slots();
    std::vector<engine::SpriteRenderer*> backs;
    for (SlotBehavior* slot : slots) {
        // MakeDock leaves both images unset, and a slot without them skips its colour work, so
        // they are wired up by hand here.
        slot->backImage = slot->gameObject()->AddComponent<engine::SpriteRenderer>();
        slot->coloredImage =
            engine::GameObject::Create("Overlay", slot->transform())->AddComponent<engine::SpriteRenderer>();
        // A disabled overlay and a red base are the untouched state; any slot that the packing
        // restores differs from it in both.
        slot->coloredImage->SetEnabled(false);
        slot->backImage->color = glm::vec4(1, 0, 0, 1);
        backs.push_back(slot->backImage);
    }
    // Everyone stands first; then the gaps are opened and the walkers sent walking again.
    world.Lay(std::vector<Type>(slots.size(), R));
    std::vector<DockPassenger*> held;
    // Counts occupied slots, as walking has no entries for the free ones.
    std::size_t w = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!c.occupied[i]) {
            slots[i]->RemoveSlot();
            continue;
        }
        auto* passenger = static_cast<DockPassenger*>(slots[i]->GetSlotCase()->Behavior());
        // The index advances for each occupied slot, walker or not; free slots have already left
        // through continue. Assigning the slot its own case again keeps the same case and starts a
        // fresh walk to the same place.
        if (c.walking[w++]) slots[i]->Assign(slots[i]->SharedSlotCase(), false);
        // The laying and the reassignment also counted as moves; from here on the counters show
        // what ShiftAllLeft does.
        passenger->walks = passenger->slides = 0;
        held.push_back(passenger);
    }

    DockBehavior::ShiftAllLeft();

    for (std::size_t k = 0; k < held.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(DockTestWorld::SlotIndexOf(held[k]), c.movedTo[k]);
        bool moved = held[k]->walks + held[k]->slides > 0;
        // A passenger already in its final slot is left alone, and one that is standing has no
        // pending move to look at.
        if (!moved) continue;
        // At least one move was made, so zero walks means that it slid.
        EXPECT_EQ(held[k]->walks, c.walking[k] ? 1 : 0) << "walkers walk on, the others slide";
        EXPECT_EQ(held[k]->pending->target, slots[c.movedTo[k]]->Position());
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        bool restored = c.restoredFrom >= 0 && static_cast<int>(i) >= c.restoredFrom;
        EXPECT_EQ(backs[i]->color, restored ? glm::vec4(1.0f) : glm::vec4(1, 0, 0, 1)) << i;
        EXPECT_EQ(slots[i]->coloredImage->enabled(), restored) << i;
        if (restored) {
            // The base is white already; its former red has gone to the overlay, which is what the
            // shrinking shows.
            EXPECT_EQ(slots[i]->coloredImage->color, glm::vec4(1, 0, 0, 1)) << "the old colour shrinks away";
        }
    }
    world.Step(10);  // 0.2 s: the overlays have shrunk away
    for (SlotBehavior* slot : slots) EXPECT_FALSE(slot->coloredImage->enabled());
}

// Gaps, traced: passengers in slots 0, 2 and 4 end up in 0, 1 and 2, and slots 3 and 4 turn white.
// In Packed nobody moves, yet the free slots 2 and 3 are restored all the same, while Full has no
// tail and leaves every colour as it was.
INSTANTIATE_TEST_SUITE_P(
    Dock, Packing,
    ::testing::Values(PackCase{"Packed", {true, true, false, false}, {false, false}, {0, 1}, 2},
                      PackCase{"Full", {true, true, true}, {false, false, false}, {0, 1, 2}, -1},
                      PackCase{"Gaps", {true, false, true, false, true}, {false, false, false}, {0, 1, 2}, 3},
                      PackCase{"GapBeforeTheLast", {true, false, true}, {false, false}, {0, 1}, 1},
                      PackCase{"WalkerWalksOn", {false, true, true, false}, {true, false}, {0, 1}, 2},
                      PackCase{"Empty", {false, false, false}, {}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The two animations mirror each other. ChangeColor puts the new colour on the overlay, grows it
// from scale 0 and hands the colour to the base at the end; RestoreColor gives the base the new
// colour at once and shrinks the old one away on the overlay.
TEST(DockSlots, ColourAnimationsBlendTheOverlayOverTheBase) {
    DockTestWorld world(true);
    world.MakeRow(1);
    SlotBehavior* slot = DockBehavior::Slots()[0];
    slot->backImage = slot->gameObject()->AddComponent<engine::SpriteRenderer>();
    slot->coloredImage =
        engine::GameObject::Create("Overlay", slot->transform())->AddComponent<engine::SpriteRenderer>();
    const glm::vec4 red(1, 0, 0, 1);
    const glm::vec4 blue(0, 0, 1, 1);

    slot->ChangeColor(red);
    EXPECT_TRUE(slot->coloredImage->enabled());
    EXPECT_EQ(slot->coloredImage->color, red);
    EXPECT_EQ(slot->coloredImage->transform()->localScale(), glm::vec3(0.0f));
    // The base is white while the overlay grows; it takes the red when the growth ends.
    EXPECT_EQ(slot->backImage->color, glm::vec4(1.0f));
    world.Step(4);  // 0.08 s: growing
    float growing = slot->coloredImage->transform()->localScale().x;
    EXPECT_GT(growing, 0.0f);
    EXPECT_LT(growing, 1.0f);
    // Nine frames since the start, 0.18 s, by which time the growth has to be over.
    world.Step(5);
    EXPECT_EQ(slot->backImage->color, red);
    EXPECT_FALSE(slot->coloredImage->enabled());

    slot->RestoreColor(blue);
    // The overlay gets what the base showed until now, not the blue passed in.
    EXPECT_EQ(slot->coloredImage->color, red);
    EXPECT_EQ(slot->coloredImage->transform()->localScale(), glm::vec3(1.0f));
    EXPECT_EQ(slot->backImage->color, blue);
    world.Step(9);
    EXPECT_EQ(slot->coloredImage->transform()->localScale(), glm::vec3(0.0f));
    EXPECT_FALSE(slot->coloredImage->enabled());

    slot->ChangeColor(red);
    // 0.04 s, still in the middle of the growth.
    world.Step(2);
    slot->ClearColor();  // stops the growth where it is
    EXPECT_EQ(slot->backImage->color, glm::vec4(1.0f));
    EXPECT_FALSE(slot->coloredImage->enabled());
    // 0.2 s is longer than a whole growth, so an animation that was still running would have
    // painted the base red by now.
    world.Step(10);
    EXPECT_EQ(slot->backImage->color, glm::vec4(1.0f)) << "the stopped animation does not finish later";
}

// The overlay is left unset. None of the three calls may touch the base then, although it exists:
// the green has to survive them, ClearColor's white included.
TEST(DockSlots, ASlotWithoutBothImagesSkipsTheColourWork) {
    DockTestWorld world(true);
    world.MakeRow(1);
    SlotBehavior* slot = DockBehavior::Slots()[0];
    slot->backImage = slot->gameObject()->AddComponent<engine::SpriteRenderer>();
    slot->backImage->color = glm::vec4(0, 1, 0, 1);
    slot->ChangeColor(glm::vec4(1, 0, 0, 1));
    slot->RestoreColor(glm::vec4(0, 0, 1, 1));
    slot->ClearColor();
    world.Step(10);
    EXPECT_EQ(slot->backImage->color, glm::vec4(0, 1, 0, 1));
}

// The yaw that a passenger has to face after walking in, which depends on the game's mode.
struct TurnCase {
    const char* name;
    bool busMode;
    float yaw;
};
void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class TurnOnArrival : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnOnArrival, APassengerThatWalkedInTurnsToFaceItsWayAndASlideDoesNotTurn) {
    DockTestWorld world(GetParam().busMode);
    DockBehavior* dock = world.MakeRow(4);
    DockPassenger* first = world.Passenger(R);
    // 90 degrees is neither of the expected yaws, so a missing turn cannot pass unnoticed.
    first->transform()->SetEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
    ASSERT_TRUE(dock->SubmitToSlot(first, false));
    SlotCase* slotCase = DockBehavior::Slots()[0]->GetSlotCase();
    EXPECT_TRUE(slotCase->IsMoving);
    EXPECT_EQ(slotCase->MoveType, DockMoveType::Submit);
    // Runs the walk's completion callback, which ends the case's move and sets off the turn.
    first->Arrive();
    EXPECT_FALSE(slotCase->IsMoving);
    // The turn gets two frames, 0.04 s, to come within half a degree of its goal.
    world.Step(2);
    EXPECT_LT(YawDistance(first->transform(), GetParam().yaw), 0.5f);

    // A blue first, then a red joins the red run and the blue slides: no turn for the slide.
    DockPassenger* blue = world.Fill(dock, {B})[0];
    // Lets the blue's own turn on arrival finish, as it could otherwise overwrite the yaw set on
    // the next line.
    world.Step(2);
    // 45 degrees matches neither mode's yaw, so a turn after the slide would show in both.
    blue->transform()->SetEulerAngles(glm::vec3(0.0f, 45.0f, 0.0f));
    world.Fill(dock, {R}, true);
    // The second red takes slot 1 behind the first, which moves the blue from slot 1 to slot 2.
    SlotCase* blueCase = DockBehavior::Slots()[2]->GetSlotCase();
    ASSERT_EQ(blueCase->Behavior(), blue);
    EXPECT_EQ(blueCase->MoveType, DockMoveType::Shift);
    blue->Arrive();
    world.Step(2);
    EXPECT_LT(YawDistance(blue->transform(), 45.0f), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Dock, TurnOnArrival,
                         ::testing::Values(TurnCase{"BusModeFacesTheRoad", true, 0.0f},
                                           TurnCase{"DockOnlyFacesThePlayer", false, 180.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// An instant submission places the passenger without MoveTo, but its end is still reported a frame
// later. Code that runs in the same frame sees a case that is moving, although the passenger
// stands on its slot.
TEST(DockSlots, AnInstantSubmitStandsAtOnceAndEndsItsMoveOnTheNextFrame) {
    DockTestWorld world(true);
    DockBehavior* dock = world.MakeRow(3);
    DockPassenger* passenger = world.Passenger(R);
    ASSERT_TRUE(dock->SubmitToSlot(passenger, true));
    EXPECT_EQ(passenger->walks, 0);
    EXPECT_EQ(passenger->transform()->position(), DockBehavior::Slots()[0]->Position());
    SlotCase* slotCase = DockBehavior::Slots()[0]->GetSlotCase();
    EXPECT_TRUE(slotCase->IsMoving);
    world.Step(1);
    EXPECT_FALSE(slotCase->IsMoving);
}

// A completion callback can outlive its case: the undo frees the slot but does not cancel the
// passenger's walk. When that walk ends, it must not be credited to whoever holds the slot now.
TEST(DockSlots, AWalkThatEndsAfterThePassengerLeftTheDockReportsNothing) {
    DockTestWorld world(true);
    DockBehavior* dock = world.MakeRow(3);
    DockPassenger* passenger = world.Passenger(R);
    ASSERT_TRUE(dock->SubmitToSlot(passenger, false));
    DockBehavior::RemoveLastPicked();
    world.Fill(dock, {B}, true);
    // True shows that the walk was in fact still pending, so the callback really ran.
    EXPECT_TRUE(passenger->Arrive());  // the old walk's end reaches a case that is gone
    EXPECT_EQ(DockTestWorld::Kinds(), (std::vector<Type>{B, E, E}));
    // The blue in slot 0 is still on its way; had the red's callback acted on the slot instead of
    // its own case, this flag would be false.
    EXPECT_TRUE(DockBehavior::Slots()[0]->GetSlotCase()->IsMoving);
}

TEST(DockSlots, MyDebugLogsTheCountAndEachSlot) {
    DockTestWorld world(true);
    DockBehavior* dock = world.MakeRow(3);
    world.Fill(dock, {R});
    // Drops what building the world and filling the dock may have logged, since the list below is
    // compared exactly.
    world.log.Clear();
    dock->MyDebug();
    std::vector<std::string> lines;
    for (const engine::LogEntry& entry : world.log.Entries()) lines.push_back(entry.message);
    // The count comes first, then a line per slot in slot order, with occupancy spelled "True" or
    // "False" in capitalised form.
    EXPECT_EQ(lines, (std::vector<std::string>{"Slots Count: 3", "Slot 0: True", "Slot 1: False", "Slot 2: False"}));
}

// The overlay position changes z alone and keeps x and y. The way back leads to the position the
// dock had when it was initialised, here z = -4.
TEST(DockSlots, OverlayPositionLiftsTheDockToZOneAndDefaultPutsItBack) {
    DockTestWorld world(true);
    DockBehavior* dock = world.MakeDock({0.0f, 1.0f}, glm::vec3(2.0f, 3.0f, -4.0f));
    dock->SetOverlayPosition();
    EXPECT_EQ(dock->transform()->position(), glm::vec3(2.0f, 3.0f, 1.0f));
    dock->SetDefaultPosition();
    EXPECT_EQ(dock->transform()->position(), glm::vec3(2.0f, 3.0f, -4.0f));
}

}  // namespace
}  // namespace curbside::test
