// The shipped world and bus skins, built from content/skins.json: their parts, their geometry
// around the board, and a bus of the shipped skin driving the whole route.

#include "BusTestWorld.h"

#include "dock/CurvatureManager.h"
#include "dock/DockBehavior.h"
#include "dock/SkinTemplates.h"
#include "dock/SlotBehavior.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Shader.h"
#include "engine/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace curbside::test {
namespace {

using Type = LevelElement::Type;
constexpr float START_Z = LevelController::DEFAULT_START_Z;

// Reads the real content file, so the tests that use it check the shipped values and change with
// them.
SkinLooks ShippedLooks() {
    return SkinLooks::Load(std::filesystem::path(CURBSIDE_TEST_CONTENT_DIR) / SkinLooks::FILE_NAME);
}
ElementLooks ShippedElements() {
    return ElementLooks::Load(std::filesystem::path(CURBSIDE_TEST_CONTENT_DIR) / ElementLooks::FILE_NAME);
}

TEST(ShippedSkins, TheLooksFileReadsWithoutComplaint) {
    engine::LogCapture log(engine::LogLevel::Warning);
    SkinLooks looks = ShippedLooks();
    // The message is streamed only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    EXPECT_EQ(looks.world.slotCount, 7);
}

// One faulty looks text and a fragment that the logged error must contain.
struct BadLooksCase {
    const char* text;
    const char* complaint;
};

// Covers numbers out of range, such as 0 and 1000 slots, a fraction where a whole number is
// needed, values of the wrong kind, an empty name and text that is not a JSON object. Parse
// returns looks in each case, with the compared fields at their defaults.
TEST(ShippedSkins, ABadFieldIsReportedAndKeepsItsDefault) {
    const BadLooksCase cases[] = {
        {R"({"world": {"slotCount": 0}})", "world.slotCount"},
        {R"({"world": {"slotCount": 1000}})", "world.slotCount"},
        {R"({"world": {"slotCount": 2.5}})", "world.slotCount"},
        {R"({"world": {"road": "grey"}})", "world.road"},
        {R"({"world": {"spawnX": 1e9}})", "world.spawnX"},
        {R"({"world": 3})", "world"},
        {R"({"bus": {"length": -1}})", "bus.length"},
        {R"({"bus": {"name": ""}})", "bus.name"},
        {"[", "not a JSON object"},
    };
    const SkinLooks defaults;
    for (const BadLooksCase& c : cases) {
        // A fresh capture per case keeps messages apart: three cases expect world.slotCount, and
        // an earlier message must not satisfy a later one.
        engine::LogCapture log(engine::LogLevel::Error);
        SkinLooks looks = SkinLooks::Parse(c.text, "skins.json");
        EXPECT_TRUE(log.Contains(c.complaint)) << c.text;
        EXPECT_EQ(looks.world.slotCount, defaults.world.slotCount) << c.text;
        EXPECT_EQ(looks.world.road, defaults.world.road) << c.text;
        EXPECT_EQ(looks.bus.length, defaults.bus.length) << c.text;
        EXPECT_EQ(looks.bus.name, defaults.bus.name) << c.text;
    }
}

// Depth is measured along z from START_Z: first the board's front strip, then the slots of the
// dock, then the near edge of the road.
TEST(ShippedSkins, TheWorldLaysTheRoadBeyondTheDockAndTheDockBeyondTheBoard) {
    engine::Runtime runtime;
    SkinLooks looks = ShippedLooks();
    engine::GameObject* world = engine::Instantiate(SkinTemplates::World(looks, ShippedElements()));
    ASSERT_NE(world, nullptr);
    auto* environment = world->GetComponent<EnvironmentBehavior>();
    ASSERT_NE(environment, nullptr);
    EXPECT_EQ(EnvironmentBehavior::Current(), environment);
    EXPECT_TRUE(environment->EnvironmentTileData().cellPrefab.IsValid());
    EXPECT_TRUE(environment->EnvironmentTileData().outerCornerPrefab.IsValid());
    EXPECT_NE(world->GetComponent<CurvatureManager>(), nullptr);
    EXPECT_TRUE(engine::Shader::HasGlobalFloat("_CurveOffset"));

    // The route along the road, left to right: spawn, waiting, collecting (at the stop), exit.
    const float roadZ = START_Z + looks.world.roadOffset;
    // Allows an offset of 5 to 6 units from the start line, while the checks below compare against
    // the offset actually loaded.
    EXPECT_NEAR(roadZ, START_Z + 5.5f, 0.5f);
    const glm::vec3 points[] = {environment->BusSpawnPos(), environment->BusWaitPos(), environment->BusCollectPos(),
                                environment->BusExitPos()};
    for (const glm::vec3& p : points) EXPECT_FLOAT_EQ(p.z, roadZ);
    EXPECT_LT(points[0].x, points[1].x);
    EXPECT_LT(points[1].x, points[2].x);
    EXPECT_LT(points[2].x, points[3].x);
    EXPECT_FLOAT_EQ(points[2].x, 0.0f);

    // Seven slots in one row between the board's front strip and the road, centred on x = 0.
    DockBehavior* dock = environment->Dock();
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(dock->transform()->IsChildOf(world->transform()));
    std::vector<SlotBehavior*> slots = dock->gameObject()->GetComponentsInChildren<SlotBehavior>();
    ASSERT_EQ(slots.size(), 7u);
    float sumX = 0.0f;
    std::vector<float> xs;
    for (SlotBehavior* slot : slots) {
        glm::vec3 at = slot->transform()->position();
        EXPECT_GT(at.z, START_Z + 2.0f);
        // The near edge of the road is its centre line less half its width, and a slot's centre
        // has to lie short of it.
        EXPECT_LT(at.z, roadZ - looks.world.roadWidth * 0.5f);
        EXPECT_FLOAT_EQ(at.z, slots[0]->transform()->position().z);
        ASSERT_NE(slot->backImage, nullptr);
        ASSERT_NE(slot->coloredImage, nullptr);
        EXPECT_EQ(slot->backImage->color, glm::vec4(1.0f));
        EXPECT_TRUE(slot->backImage->isVisible());
        sumX += at.x;
        xs.push_back(at.x);
    }
    // Symmetric positions cancel out: seven slots 1.05 apart run from -3.15 to 3.15 and add up to
    // zero. The tolerance absorbs rounding in the sum.
    EXPECT_NEAR(sumX, 0.0f, 1e-4f);
    // The spacing check compares neighbours, and the order in which the components are found need
    // not be left to right.
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 1.05f, 1e-4f);
}

TEST(ShippedSkins, TheBusSkinHasABusOfEveryColourWithItsDoorOnTheDockSide) {
    engine::Runtime runtime;
    SkinLooks looks = ShippedLooks();
    ElementLooks elements = ShippedElements();
    engine::GameObject* skin = engine::Instantiate(SkinTemplates::Buses(looks, elements));
    auto* data = skin->GetComponent<BusData>();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->busData.size(), 7u);
    for (const BusData::BusPrefab& entry : data->busData) {
        SCOPED_TRACE(LevelElement::TypeName(entry.type));
        EXPECT_TRUE(LevelElement::IsCharacterElement(entry.type));
        // Comparing addresses catches a colour listed twice: the lookup can return only one of the
        // two entries, so the other would fail.
        EXPECT_EQ(data->GetBusPrefab(entry.type), &entry);  // one entry per colour
        engine::GameObject* clone = engine::Instantiate(entry.prefab);
        // A cloned bus starts switched off and has to be activated when it is spawned.
        EXPECT_FALSE(clone->activeSelf());
        auto* bus = clone->GetComponent<BusBehavior>();
        ASSERT_NE(bus, nullptr);
        EXPECT_NE(clone->GetComponent<BusStateMachine>(), nullptr);
        ASSERT_NE(bus->enterPosition, nullptr);
        // The dock lies at a smaller z than the road, so a door facing it has a smaller z than the
        // bus's own position.
        EXPECT_LT(bus->enterPosition->position().z, clone->transform()->position().z);
        EXPECT_EQ(bus->seats.size(), 3u);
        ASSERT_NE(bus->animator, nullptr);
        EXPECT_TRUE(bus->animator->HasState("Break"));
        auto* body = clone->transform()->Find("Graphics/Body")->gameObject()->GetComponent<engine::MeshRenderer>();
        EXPECT_EQ(body->sharedMaterial()->color, elements.PassengerColour(entry.type));
    }
}

TEST(ShippedSkins, AShippedBusDrivesTheShippedRoute) {
    engine::Runtime runtime;
    // The pool manager and the tween component are created before the environment is initialised,
    // because the bus pools and the buses' movement rest on them.
    engine::GameObject::Create("Pool Manager")->AddComponent<PoolManager>();
    TweenInitModule().CreateComponent();
    // Registration comes first because the next line instantiates the selected world prefab.
    SkinTemplates::RegisterShipped(ShippedLooks(), ShippedElements());
    engine::Instantiate(SkinStoreController::GetSelectedPrefab(SkinTab::World));
    EnvironmentBehavior::InitialiseEnvironment();
    EXPECT_EQ(EnvironmentBehavior::BusPoolsCount(), 7);
    EnvironmentBehavior::SetBusQueue({Type::Block_Teal});
    EnvironmentBehavior::StartSpawningBusses();
    BusBehavior* bus = BusRoad::Bus(Type::Block_Teal);
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->transform()->position(), EnvironmentBehavior::Current()->BusSpawnPos());
    ASSERT_TRUE(runtime.StepUntil([&] { return bus->IsAvailableToEnter(); }, 200, BusRoad::FRAME));
    EXPECT_TRUE(BusRoad::IsAt(bus, EnvironmentBehavior::Current()->BusCollectPos()));
    // Three passengers fill the bus's three seats, which sends it on to the exit without any
    // further call.
    for (int i = 0; i < 3; ++i) bus->CollectInstant(StandInPassenger::Make());
    ASSERT_TRUE(runtime.StepUntil([&] { return !bus->gameObject()->activeSelf(); }, 100, BusRoad::FRAME));
    // Switched off, the bus keeps its last position, so the place where it ended the route can
    // still be read.
    EXPECT_TRUE(BusRoad::IsAt(bus, EnvironmentBehavior::Current()->BusExitPos()));
}

}  // namespace
}  // namespace curbside::test
