// Dock-only mode: three of a kind side by side pop, the row grows by three temporary slots while a
// triple is foreseen, and a full row without a triple loses. The late check and its period.

#include "DockTestWorld.h"
#include "board/ElementTemplates.h"
#include "engine/Files.h"

#include <glm/gtc/epsilon.hpp>

#include <algorithm>
#include <cmath>

namespace curbside::test {
namespace {

constexpr Type R = Type::Block_Red;
constexpr Type B = Type::Block_Blue;
constexpr Type G = Type::Block_Green;
constexpr Type Y = Type::Block_Yellow;
constexpr Type P = Type::Block_Pink;
constexpr Type T = Type::Block_Teal;
constexpr Type U = Type::Block_Purple;
// Kinds() reports a free slot as this value, so it stands in expected rows and is not submitted as
// a passenger.
constexpr Type E = Type::Empty;

// Angle between the transform's yaw and the given one, folded into 0 to 180 so that the wrap at a
// full turn does not matter: 350 against 10 differs by 340, which becomes 20, and -180 against 180
// gives 0.
float YawDistance(const engine::Transform* t, float yaw) {
    float d = std::fmod(std::fabs(t->eulerAngles().y - yaw), 360.0f);
    return std::min(d, 360.0f - d);
}

// Popped passengers are deactivated and their pointers stay readable, so the active flag tells who
// is left.
int ActiveCount(const std::vector<DockPassenger*>& passengers) {
    int count = 0;
    for (DockPassenger* passenger : passengers) count += passenger->gameObject()->activeSelf() ? 1 : 0;
    return count;
}

TEST(DockMatch, AForeseenTripleAddsThreeTemporarySlotsAlongTheRow) {
    DockTestWorld world(false);
    DockBehavior* dock = world.MakeRow(5);  // slot i stands at x = 4 - i
    world.Fill(dock, {R, R});
    EXPECT_EQ(DockBehavior::Slots().size(), 5u);
    // Left walking on purpose: the row has to grow when the third red is submitted, not when it
    // arrives.
    DockPassenger* third = world.Fill(dock, {R}, true)[0];

    const auto& slots = DockBehavior::Slots();
    ASSERT_EQ(slots.size(), 8u);
    EXPECT_EQ(dock->AddedDepth(), 1);
    // The extension continues the row's spacing past its last slot at x = 0, so slots 5, 6 and 7
    // stand at x = -1, -2 and -3.
    for (int i = 5; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slots[i]->gameObject()->name(), "Temp Slot");
        EXPECT_TRUE(slots[i]->IsTemporary());
        EXPECT_EQ(slots[i]->Position(), glm::vec3(4.0f - i, 0.0f, 0.0f));
        EXPECT_EQ(slots[i]->Scale(), glm::vec3(1.0f));
        EXPECT_EQ(slots[i]->backImage, nullptr);
    }
    // Eight slots less three reds: a passenger still on its way already holds its slot.
    EXPECT_EQ(DockBehavior::GetSlotsAvailable(), 5);
    EXPECT_FALSE(DockTestWorld::IsLost());
    EXPECT_EQ(DockBehavior::LastPickedObject(), third);
    // Still walking: the triple waits for it.
    EXPECT_FALSE(dock->CheckMatch(true));
    EXPECT_FALSE(slots[0]->GetSlotCase()->IsBeingRemoved);
}

TEST(DockMatch, ATriplePopsOnceItsMembersHaveArrived) {
    DockTestWorld world(false);
    DockBehavior* dock = world.MakeRow(5);
    std::vector<DockPassenger*> reds = world.Fill(dock, {R, R, R}, true);
    DockPassenger* blue = world.Fill(dock, {B}, true)[0];
    // The blue is left walking, so the pop has to start while another passenger of the dock is
    // still moving.
    for (DockPassenger* red : reds) red->Arrive();

    const auto& slots = DockBehavior::Slots();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(slots[i]->GetSlotCase()->IsBeingRemoved) << i;
    // The blue was submitted last and is in no triple, yet the start of the pop clears the last
    // pick all the same.
    EXPECT_EQ(DockBehavior::LastPickedObject(), nullptr);
    world.Step(8);  // 0.16 s of the 0.3 s growth
    float scale = reds[0]->transform()->localScale().x;
    EXPECT_GT(scale, 1.0f);
    EXPECT_LT(scale, DockBehavior::MATCH_SCALE);
    // Noted while the reds are still growing in their slots, to be compared with the highlights
    // once the pop is over.
    std::vector<glm::vec3> highlightPoints;
    for (DockPassenger* red : reds) highlightPoints.push_back(red->transform()->position() + glm::vec3(0, 0, -0.2f));
    // Eighteen frames in all make 0.36 s, just past the 0.3 s growth, so the pop has ended and its
    // highlights have barely begun to run down.
    world.Step(10);

    EXPECT_EQ(ActiveCount(reds), 0);
    for (DockPassenger* red : reds) EXPECT_EQ(red->transform()->localScale(), glm::vec3(1.0f));
    // The blue joined no triple and added nothing: the reds' extension went with them.
    EXPECT_EQ(DockTestWorld::Kinds(), (std::vector<Type>{B, E, E, E, E}));
    EXPECT_EQ(dock->AddedDepth(), 0);
    // The reds held slots 0 to 2 and the blue was bound for slot 3 at x = 1. Closing the gap
    // replaces that walk with one to slot 0 at x = 4, and isSlots stays false because the blue is
    // still coming in rather than sliding along the row.
    ASSERT_TRUE(blue->pending.has_value());
    EXPECT_EQ(blue->pending->target, DockBehavior::Slots()[0]->Position()) << "the walker is sent to the front";
    EXPECT_FALSE(blue->pending->isSlots);

    // A highlight of about a second under each popped passenger, 0.2 towards the player.
    std::vector<glm::vec3> played;
    for (const auto& particle : ParticlesController::ActiveParticles()) {
        if (particle->particle()->particleName != DockBehavior::MATCH_PARTICLE_NAME) continue;
        played.push_back(particle->gameObject()->transform()->position());
        double left = particle->disableTime - engine::Time::time();
        EXPECT_GT(left, 0.85);
        EXPECT_LE(left, 1.0);
    }
    ASSERT_EQ(played.size(), 3u);
    // The order of the active particles is not relied on: each noted point has to match some
    // highlight within 1e-4.
    for (const glm::vec3& point : highlightPoints) {
        bool found = std::any_of(played.begin(), played.end(),
                                 [&](const glm::vec3& p) { return glm::all(glm::epsilonEqual(p, point, 1e-4f)); });
        EXPECT_TRUE(found) << point.x;
    }

    blue->Arrive();
    EXPECT_EQ(DockBehavior::Slots().size(), 5u);
    EXPECT_EQ(dock->AddedDepth(), 0);
    EXPECT_FALSE(DockTestWorld::IsWon()) << "a passenger is left on the board";
}

TEST(DockMatch, TheLastTriplePoppedOnAnEmptyBoardWinsTheLevel) {
    // With no cells on the board the reds are the last passengers of the level; the default
    // board's green would hold the win back.
    DockTestWorld world(false, {});
    DockBehavior* dock = world.MakeRow(4);
    world.Fill(dock, {R, R, R});
    // The last arrival has started the pop but no frame has run since, so the win has to wait for
    // the pop to finish.
    EXPECT_FALSE(DockTestWorld::IsWon());
    world.Settle();
    EXPECT_TRUE(dock->IsEmpty());
    EXPECT_TRUE(DockTestWorld::IsWon());
}

TEST(DockMatch, FurtherForeseenTriplesAddThreeMoreOnlyOnce) {
    DockTestWorld world(false);
    DockBehavior* dock = world.MakeRow(7);
    // Each foreseen triple brings one extension, the second with the third blue; passengers
    // that join no new triple while one is pending bring none, and the greens' triple none.
    const std::vector<Type> kinds{R, R, R, B, B, B, G, G, G};
    // Slots expected after each submission: the third red takes 7 to 10 and the third blue 10 to
    // 13. The nine passengers then leave four slots free.
    const std::vector<std::size_t> counts{7, 7, 10, 10, 10, 13, 13, 13, 13};
    std::vector<DockPassenger*> all;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // Everyone stays walking, so no triple can pop during the loop and each one foreseen
        // remains pending.
        all.push_back(world.Fill(dock, {kinds[i]}, true)[0]);
        EXPECT_EQ(DockBehavior::Slots().size(), counts[i]) << i;
    }
    EXPECT_EQ(dock->AddedDepth(), 2);
    EXPECT_FALSE(DockTestWorld::IsLost());

    world.Settle();
    EXPECT_EQ(ActiveCount(all), 0);
    EXPECT_EQ(DockBehavior::Slots().size(), 7u);
    EXPECT_EQ(dock->AddedDepth(), 0);
    EXPECT_TRUE(dock->IsEmpty());
    // The temporary slots have already left the dock's list; the extra frame lets their objects be
    // destroyed before the search by name.
    world.Step(1);
    EXPECT_EQ(engine::GameObject::Find("Temp Slot"), nullptr) << "the temporary slots are destroyed";
}

TEST(DockMatch, TemporarySlotsGoOnceEverythingHasSettled) {
    DockTestWorld world(false);
    DockBehavior* dock = world.MakeRow(5);
    world.Fill(dock, {R, R});
    // This red's walk stays pending after it is taken out of the dock below. That is harmless here
    // because the test lets just the blue arrive and does not call Settle.
    world.Fill(dock, {R}, true);
    ASSERT_EQ(DockBehavior::Slots().size(), 8u);
    DockBehavior::RemoveLastPicked();  // the triple is undone; its extension stays for now
    EXPECT_EQ(DockBehavior::Slots().size(), 8u);
    DockPassenger* blue = world.Fill(dock, {B}, true)[0];
    EXPECT_EQ(DockBehavior::Slots().size(), 8u);
    // Two reds and a blue make no triple, and with this arrival nothing is moving any more, so the
    // three free temporary slots can go.
    blue->Arrive();
    EXPECT_EQ(DockBehavior::Slots().size(), 5u);
    EXPECT_EQ(dock->AddedDepth(), 0);
    EXPECT_EQ(DockTestWorld::Kinds(), (std::vector<Type>{R, R, B, E, E}));
}

TEST(DockMatch, OccupiedTemporarySlotsStayAndTheirPassengersWithThem) {
    DockTestWorld world(false);
    DockBehavior* dock = world.MakeRow(4);
    std::vector<DockPassenger*> all = world.Fill(dock, {R, R});
    all.push_back(world.Fill(dock, {R}, true)[0]);  // 4 -> 7 slots
    DockBehavior::RemoveLastPicked();               // the triple is undone, its extension stays
    // Settle ends the walk of every passenger the world has made, so a walk left pending here
    // would run its arrival step for a passenger no longer in the dock.
    all.back()->pending.reset();                    // Undo takes it back to the board
    all.back()->gameObject()->SetActive(false);
    ASSERT_EQ(DockBehavior::Slots().size(), 7u);
    for (DockPassenger* passenger : world.Fill(dock, {B, G, Y, P}, true)) all.push_back(passenger);
    // Six passengers in seven slots: one temporary slot is still free.
    EXPECT_FALSE(dock->IsFilled());

    world.Settle();
    // Six are left for four slots of the row and two temporary ones; nobody vanished.
    EXPECT_EQ(ActiveCount(all), 6);
    EXPECT_EQ(DockTestWorld::Kinds(), (std::vector<Type>{R, R, B, G, Y, P}));
    // Seven slots have shrunk to six. The extension still counts as one although just two of its
    // three slots remain, because the depth drops when the whole extension is gone.
    EXPECT_EQ(dock->AddedDepth(), 1);
    EXPECT_TRUE(dock->IsFilled());
    // The row became full by giving up its free slot and not by a submission, so the loss is
    // looked for on a check frame.
    world.StepToCheckFrame();
    EXPECT_TRUE(DockTestWorld::IsLost()) << "a full row without a triple";
}

// One row of the table: the passengers go in from first to last, all still walking, and lost is
// the result expected right after the last one.
struct LossCase {
    const char* name;
    int slots;
    std::vector<Type> kinds;
    bool lost;
};
// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// the struct's raw bytes.
void PrintTo(const LossCase& c, std::ostream* os) {
    *os << c.name;
}

class DockOnlyLoss : public ::testing::TestWithParam<LossCase> {};

TEST_P(DockOnlyLoss, AFullRowLosesAtOnceUnlessATripleIsForeseen) {
    DockTestWorld world(false);
    DockBehavior* dock = world.MakeRow(GetParam().slots);
    // No frame is stepped afterwards, so the result has to come from the submissions themselves
    // and not from the late check.
    world.Fill(dock, GetParam().kinds, true);
    EXPECT_EQ(DockTestWorld::IsLost(), GetParam().lost);
}

// In the last case the fifth passenger fills the row but is also the third blue, so a triple is
// foreseen and the level goes on. The lambda turns each case's name into the test's suffix, which
// has to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Dock, DockOnlyLoss,
                         ::testing::Values(LossCase{"ThreeKinds", 3, {R, B, G}, true},
                                           LossCase{"TwoAndOne", 3, {R, R, B}, true},
                                           LossCase{"ATripleFillsIt", 3, {R, R, R}, false},
                                           LossCase{"RoomLeft", 4, {R, B, G}, false},
                                           LossCase{"ATripleInsideAFullRow", 5, {R, B, G, B, B}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DockLateCheck, ActsOnlyOnFramesThatAreMultiplesOfFifteen) {
    DockTestWorld world(true);  // bus mode: a full dock with a bus of another colour loses at a check
    DockBehavior* dock = world.MakeRow(3);
    world.Fill(dock, {R, B, G});
    engine::GameObject* busObject = engine::GameObject::Create("Bus");
    busObject->SetActive(false);
    auto* bus = busObject->AddComponent<BusBehavior>();
    // No passenger in the dock is yellow, so none of them can board and free a slot.
    bus->SetType(Y);
    EnvironmentBehavior::AssignCollectingBus(bus);

    while (engine::Time::frameCount() % DockBehavior::LATE_CHECK_FRAMES != 1) world.Step(1);
    dock->LateFrameCheck();
    EXPECT_FALSE(DockTestWorld::IsLost()) << "not a check frame";
    // The frame count stands at remainder 1 of 15. These thirteen steps cover remainders 2 to 14,
    // none of which may lose, and the single step after the loop reaches the multiple.
    for (int i = 2; i < DockBehavior::LATE_CHECK_FRAMES; ++i) {
        world.Step(1);
        ASSERT_FALSE(DockTestWorld::IsLost()) << engine::Time::frameCount();
    }
    world.Step(1);
    EXPECT_EQ(engine::Time::frameCount() % DockBehavior::LATE_CHECK_FRAMES, 0u);
    EXPECT_TRUE(DockTestWorld::IsLost());
}

TEST(DockLateCheck, AnEmptyDockIsNotChecked) {
    DockTestWorld world(false);
    world.MakeDock({});  // no slots: full and empty at once
    // Going to a real check frame shows that the missing loss is due to the empty dock and not to
    // the period.
    world.StepToCheckFrame();
    EXPECT_FALSE(DockTestWorld::IsLost());
}

TEST(DockScenario, ShippedPassengersWalkInTurnToThePlayerAndPop) {
    DockTestWorld world(false, {});
    DockBehavior* dock = world.MakeRow(5);
    const ElementLooks looks = ElementLooks::Load(engine::ContentFolder::Path() / ElementLooks::FILE_NAME);
    std::vector<BaseCharacterBehavior*> reds;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* object = engine::Instantiate(ElementTemplates::Passenger(R, looks));
        // The reds start at x = 0, 1 and 2 with z = -4, while their slots stand at x = 4, 3 and 2.
        // The first therefore walks the root of 16 + 16, about 5.7, and the last just 4.
        object->transform()->SetPosition(glm::vec3(static_cast<float>(i), 0.0f, -4.0f));
        auto* red = object->GetComponent<BaseCharacterBehavior>();
        ASSERT_NE(red, nullptr);
        red->Initialise(LevelController::GetRegisteredElement(R), ElementPosition(-1, -1));
        ASSERT_TRUE(dock->SubmitToSlot(red, false));
        reds.push_back(red);
    }
    EXPECT_EQ(DockBehavior::Slots().size(), 8u);
    // These passengers move with the frames and are not among the world's DockPassengers, so
    // Settle could not end their walks; the test polls them instead.
    auto allArrived = [&] {
        return std::none_of(reds.begin(), reds.end(),
                            [](BaseCharacterBehavior* red) { return red->IsMovementActive(); });
    };
    ASSERT_TRUE(world.StepUntil(allArrived, 60));  // at 10 a second, the farthest walks 5.7 in 0.6 s
    // Two frames are enough for the growth to be visible while the pop is still far from its end,
    // so the reds can be checked in their slots.
    world.Step(2);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(
            glm::all(glm::epsilonEqual(reds[i]->transform()->position(), DockBehavior::Slots()[i]->Position(), 0.06f)));
        EXPECT_LT(YawDistance(reds[i]->transform(), 180.0f), 1.0f);
        EXPECT_GT(reds[i]->transform()->localScale().x, 1.0f) << "popping";
    }
    // The limit of 120 frames is 2.4 s, ample for a pop of 0.3 s; the win comes once the last reds
    // are gone from the dock.
    ASSERT_TRUE(world.StepUntil([&] { return DockTestWorld::IsWon(); }, 120));
    for (BaseCharacterBehavior* red : reds) EXPECT_FALSE(red->gameObject()->activeSelf());
    EXPECT_TRUE(dock->IsEmpty());
    EXPECT_EQ(DockBehavior::Slots().size(), 5u);
}

}  // namespace
}  // namespace curbside::test
