// The environment's side of the traffic: the bus pools, unloading, skin changes, dock-only
// mode and the world's bend.

#include "../flow/FlowTestWorld.h"
#include "BusTestWorld.h"

#include "board/LevelController.h"
#include "dock/CurvatureManager.h"
#include "dock/SkinTemplates.h"
#include "engine/Log.h"
#include "engine/Shader.h"
#include "flow/GameController.h"
#include "flow/GameScene.h"

#include <gtest/gtest.h>

namespace curbside::test {
namespace {

using Type = LevelElement::Type;

// Checks the pools as InitialiseEnvironment leaves them. There is one per colour in the selected
// bus skin, found by element type, prefilled to BUS_POOL_SIZE and allowed to grow. A colour the
// skin has no bus for gets no pool at all.
TEST(EnvironmentPools, OnePoolPerColourOfTheSelectedBusSkin) {
    BusRoad road;
    EXPECT_EQ(EnvironmentBehavior::Current(), road.environment);
    EXPECT_EQ(EnvironmentBehavior::BusPoolsCount(), 3);
    for (Type type : BUS_COLOURS) {
        PoolGeneric<BusBehavior>* pool = EnvironmentBehavior::BusPool(type);
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->size(), EnvironmentBehavior::BUS_POOL_SIZE);
        EXPECT_TRUE(pool->autoSizeIncrement());
        EXPECT_EQ(pool->objectsContainer(), nullptr);
    }
    // Asking for a colour without a pool must give null and not create one, so callers have to
    // check the result.
    EXPECT_EQ(EnvironmentBehavior::BusPool(Type::Block_Pink), nullptr);
    // Growing: three reds at once.
    EnvironmentBehavior::SetBusQueue({Type::Block_Red, Type::Block_Red, Type::Block_Red});
    // No frame runs between the three spawns, so no red bus can leave and be reused. The pool has
    // to hold three separate objects to serve them.
    for (int i = 0; i < 3; ++i) EnvironmentBehavior::SpawnNextBusFromQueue();
    EXPECT_EQ(BusRoad::ActiveCount(), 3);
    EXPECT_EQ(EnvironmentBehavior::BusPool(Type::Block_Red)->pooledComponents().size(), 3u);
}

TEST(EnvironmentPools, AColourWithoutABusIsReportedAndPassedOver) {
    BusRoad road;
    engine::LogCapture log(engine::LogLevel::Error);
    EnvironmentBehavior::SetBusQueue({Type::Block_Pink, Type::Block_Green, Type::Block_Red});
    // One call has to do the whole skip: pink is taken off the queue and reported, then green is
    // spawned in its place. Of the three entries only red is left.
    EnvironmentBehavior::SpawnNextBusFromQueue();
    EXPECT_TRUE(log.Contains("no bus for Block_Pink"));
    EXPECT_NE(BusRoad::Bus(Type::Block_Green), nullptr);
    EXPECT_EQ(EnvironmentBehavior::BusTypeQueue(), std::vector<Type>{Type::Block_Red});
}

TEST(EnvironmentPools, AnEnvironmentWithoutRoutePointsIsReported) {
    engine::Runtime runtime;
    engine::LogCapture log(engine::LogLevel::Error);
    engine::GameObject::Create("Bare")->AddComponent<EnvironmentBehavior>();
    // The component is added with nothing assigned to it, and each of the four messages counted
    // here comes from that. Adding or removing a required reference in the environment changes
    // this number.
    EXPECT_EQ(log.Count("has no bus"), 4);
    // The getter must cope with the missing point and answer with the origin.
    EXPECT_EQ(EnvironmentBehavior::Current()->BusSpawnPos(), glm::vec3(0.0f));
}

TEST(EnvironmentUnload, EveryBusOnTheRoadGoesWithItsPassengers) {
    BusRoad road;
    BusRoad::StartQueue({Type::Block_Red, Type::Block_Green, Type::Block_Blue});
    BusBehavior* first = BusRoad::Bus(Type::Block_Red);
    // Passengers can only be collected once the bus accepts them, so the test waits for that and
    // does not count frames.
    ASSERT_TRUE(road.StepUntil([&] { return first->IsAvailableToEnter(); }));
    std::vector<StandInPassenger*> riders = BusRoad::CollectThree(first);
    for (StandInPassenger* rider : riders) rider->Arrive();
    road.Step(10);  // the first drives out, the second moves up, the third waits
    // Unloading is only worth testing here with a bus in each stage, so the setup is asserted
    // first: one leaving, one moving up and one waiting.
    ASSERT_EQ(BusRoad::State(first), BusState::Exiting);
    ASSERT_EQ(BusRoad::ActiveCount(), 3);

    EnvironmentBehavior::UnloadSpawnedBusses();
    EXPECT_EQ(BusRoad::ActiveCount(), 0);
    // Both places are tracked apart from the buses themselves. If unloading left either one taken,
    // the next queue would have nowhere to send its buses.
    EXPECT_TRUE(EnvironmentBehavior::IsWaitingPlaceAvailable());
    EXPECT_TRUE(EnvironmentBehavior::IsCollectingPlaceAvailable());
    // Riders sit under the bus while it carries them. They must be switched off and also detached,
    // or they would come back with the bus when the pool hands it out again.
    for (StandInPassenger* rider : riders) {
        EXPECT_FALSE(rider->gameObject()->activeSelf());
        EXPECT_EQ(rider->transform()->parent(), nullptr);
    }
    // The leaving bus's drive ended with it: taken again, it starts clean at the spawn point.
    road.StepSeconds(2.0);
    EnvironmentBehavior::SetBusQueue({Type::Block_Red});
    EnvironmentBehavior::SpawnNextBusFromQueue();
    BusBehavior* again = BusRoad::Bus(Type::Block_Red);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->Passengers().empty());
    // Passing true includes inactive children, so a rider that was switched off but left under the
    // bus would still be counted.
    EXPECT_EQ(again->gameObject()->GetComponentsInChildren<StandInPassenger>(true).size(), 0u);
    // Half a second brings the new bus to the collecting place. A leftover exit drive would show
    // here as a wrong state or as a bus switched off.
    road.StepSeconds(0.5);
    EXPECT_EQ(BusRoad::State(again), BusState::Collecting);
    EXPECT_TRUE(again->gameObject()->activeSelf());
}

// The second bus of a queue is spawned after a delay. At 0.5 s it is still pending, and the two
// seconds stepped after unloading give a spawn that was not cancelled ample time to put a bus on
// the road.
TEST(EnvironmentUnload, UnloadingBeforeTheSecondSpawnCancelsIt) {
    BusRoad road;
    BusRoad::StartQueue({Type::Block_Red, Type::Block_Green});
    road.StepSeconds(0.5);
    EXPECT_TRUE(EnvironmentBehavior::IsSecondBusSpawnPending());
    EnvironmentBehavior::UnloadSpawnedBusses();
    EXPECT_FALSE(EnvironmentBehavior::IsSecondBusSpawnPending());
    road.StepSeconds(2.0);
    EXPECT_EQ(BusRoad::ActiveCount(), 0);
}

// A fresh runtime has no such global, which shows that adding the component is what sets it, with
// the defaults 5 and 1. Later changes to the fields are sent to the shaders by calling Apply.
TEST(Curvature, CreatingTheManagerSetsTheTwoGlobals) {
    engine::Runtime runtime;
    EXPECT_FALSE(engine::Shader::HasGlobalFloat("_CurveOffset"));
    auto* curvature = engine::GameObject::Create("Curvature")->AddComponent<CurvatureManager>();
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_CurveOffset"), 5.0f);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_CurvePower"), 1.0f);
    curvature->curveOffset = 8.0f;
    curvature->curvePower = 1.5f;
    curvature->Apply();
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_CurveOffset"), 8.0f);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_CurvePower"), 1.5f);
}

// A whole game scene on a one-level database whose level queues red, green, blue. The test's
// two bus skins are registered first, so "Plain" is selected and "Shiny" is the second. Where the
// scene brings no environment of its own, the test's road stands in for it.
class GameWithRoad {
public:
    // The order matters: level files and skins have to exist before BuildGameScene reads them, and
    // the tween host before anything animates. With dockOnly set, the same scene is built without
    // bus traffic.
    explicit GameWithRoad(bool dockOnly) {
        world.WriteContent("levels/0.json",
                           R"({"width": 3, "height": 2, "grid": ["RGB", "RGB"],
                               "busSpawnQueue": ["Block_Red", "Block_Green", "Block_Blue"]})");
        world.WriteContent("levels/database.json",
                           R"({"levels": ["0.json"], "levelElements": [{"elementType": "Block_Red"},
                               {"elementType": "Block_Green"}, {"elementType": "Block_Blue"}]})");
        SkinStoreController::RegisterSkin(SkinTab::Bus, TestBusSkin("Plain", BUS_COLOURS));
        SkinStoreController::RegisterSkin(SkinTab::Bus, TestBusSkin("Shiny", BUS_COLOURS));
        TweenInitModule().CreateComponent();
        GameSceneOptions options;
        options.dockOnly = dockOnly;
        std::string error;
        // GoogleTest's ASSERT macros cannot be used in a constructor, so a failed build is
        // recorded here and construction carries on.
        if (!BuildGameScene(options, error)) ADD_FAILURE() << error;
        world.Runtime().StepFrames(1);
        if (!EnvironmentBehavior::Current()) {
            // Stands in for the level controller's replacement of the world, which hears a
            // selection before the environment does.
            SkinStoreController::AddProductSelectedListener([](SkinTab tab) {
                if (tab == SkinTab::World) engine::Instantiate(SkinStoreController::GetSelectedPrefab(tab));
            });
            // Made after the listener above is added, so that on a world selection the new
            // environment already exists when the old one hears of it.
            road = std::make_unique<BusRoad>(BusRoad::Existing{}, false, false);
            EnvironmentBehavior::InitialiseEnvironment();
        }
    }

    // The level's queue from the start, whoever started it before.
    static void RestartQueue() {
        // The loaded level may already have sent buses out. Clearing them first makes the counts
        // in the tests start from zero. A stage must be loaded, because its data is read on the
        // next line.
        EnvironmentBehavior::UnloadSpawnedBusses();
        BusRoad::StartQueue(LevelController::LoadedStageData()->BusSpawnQueue());
    }
    void Step(int frames = 1) { world.Runtime().StepFrames(frames, BusRoad::FRAME); }
    // Gives up after 500 frames and then returns false, so callers must check the result.
    bool StepUntil(const std::function<bool()>& predicate) {
        return world.Runtime().StepUntil(predicate, 500, BusRoad::FRAME);
    }

    // Declared before road, so it is destroyed after it: the road's objects need the runtime that
    // this world owns.
    FlowTestWorld world;
    // Stays null when the scene brought its own environment. The tests therefore go through
    // BusRoad's static helpers and not through this pointer.
    std::unique_ptr<BusRoad> road;
};

// Searching backwards from position 0 can only match at the very start, so this is a prefix test.
// A null bus gives false.
bool NamedFrom(const BusBehavior* bus, const char* skin) {
    return bus && bus->name().rfind(skin, 0) == 0;
}

// The level goes on through a new bus skin: the buses on the road keep their places and
// passengers and take the new skin's body (here told by the seats' height and the name); those
// still to come are the new skin's; the queue is where it was.
TEST(EnvironmentSkins, ANewBusSkinReskinsTheBusesOnTheRoadAndKeepsTheQueue) {
    GameWithRoad game(false);
    ASSERT_TRUE(LevelController::IsStageLoaded());
    GameWithRoad::RestartQueue();
    // Long enough for red and green to be out while blue is still to come, which the next
    // assertion confirms.
    game.Step(75);
    ASSERT_EQ(BusRoad::ActiveCount(), 2);
    BusBehavior* red = BusRoad::Bus(Type::Block_Red);
    ASSERT_NE(red, nullptr);
    EXPECT_TRUE(NamedFrom(red, "Plain"));
    const glm::vec3 redAt = red->transform()->position();
    const BusState redState = BusRoad::State(red);
    const std::vector<Type> queue = EnvironmentBehavior::BusTypeQueue();

    SkinStoreController::SelectProduct(SkinTab::Bus, 1);
    game.Step();
    // The same component must survive the change, since the environment and the passengers hold
    // pointers to it. Only the body under it is replaced.
    EXPECT_EQ(BusRoad::Bus(Type::Block_Red), red);
    EXPECT_TRUE(NamedFrom(red, "Shiny")) << red->name();
    EXPECT_FLOAT_EQ(red->seats[0]->localPosition().y, 0.8f);
    EXPECT_EQ(BusRoad::ActiveCount(), 2);
    EXPECT_EQ(BusRoad::State(red), redState);
    // One frame has run since the position was noted and the bus may be moving, hence the wide
    // tolerance.
    EXPECT_NEAR(glm::distance(red->transform()->position(), redAt), 0.0f, 0.5f);
    EXPECT_EQ(EnvironmentBehavior::BusTypeQueue(), queue);
    EXPECT_EQ(EnvironmentBehavior::CollectingBus(), red);
    // The three current pools belong to the new skin. An old pool is kept only while one of its
    // buses is out, so blue's is already gone.
    EXPECT_EQ(EnvironmentBehavior::BusPoolsCount(), 3);
    EXPECT_EQ(EnvironmentBehavior::RetiredBusPoolsCount(), 2);  // red and green are still out
    // The next bus comes from the new pools.
    EnvironmentBehavior::RemoveCollectingBus();
    red->Clear();
    // Blue may come and go between two looks, so an emptied queue also counts as success. The name
    // is then checked only if blue is still on the road.
    ASSERT_TRUE(game.StepUntil([] { return BusRoad::Bus(Type::Block_Blue) != nullptr; }) ||
                EnvironmentBehavior::BusTypeQueue().empty());
    if (BusBehavior* blue = BusRoad::Bus(Type::Block_Blue)) {
        EXPECT_TRUE(NamedFrom(blue, "Shiny")) << blue->name();
    }
}

TEST(EnvironmentSkins, ANewWorldLeavesTheBusesAndTheQueueWhereTheyAre) {
    GameWithRoad game(false);
    GameWithRoad::RestartQueue();
    game.Step(75);
    ASSERT_EQ(BusRoad::ActiveCount(), 2);
    BusBehavior* red = BusRoad::Bus(Type::Block_Red);
    ASSERT_NE(red, nullptr);
    const BusState redState = BusRoad::State(red);
    const glm::vec3 redAt = red->transform()->position();
    const std::vector<Type> queue = EnvironmentBehavior::BusTypeQueue();
    SkinStoreController::RegisterSkin(
        SkinTab::World,
        SkinTemplates::World(SkinLooks::Parse(R"({"world": {"name": "Other Road", "verge": "#FFFFFF"}})", "skins.json"),
                             ElementLooks()));
    // The skin just registered is the last in its list, so its index is the size less one.
    ASSERT_TRUE(SkinStoreController::SelectProduct(
        SkinTab::World, static_cast<int>(SkinStoreController::Skins(SkinTab::World).size()) - 1));
    // No frame is stepped after the selection, so the replacement has to be complete when
    // SelectProduct returns. That is also why the position below is compared exactly.
    ASSERT_NE(EnvironmentBehavior::Current(), nullptr);
    EXPECT_EQ(EnvironmentBehavior::Current()->name(), "Other Road");
    EXPECT_EQ(BusRoad::ActiveCount(), 2);
    EXPECT_EQ(BusRoad::Bus(Type::Block_Red), red);
    EXPECT_EQ(BusRoad::State(red), redState);
    EXPECT_EQ(red->transform()->position(), redAt);
    EXPECT_EQ(EnvironmentBehavior::BusTypeQueue(), queue);
    // The pools do not belong to a single environment object: they must outlive the one that was
    // replaced.
    EXPECT_EQ(EnvironmentBehavior::BusPoolsCount(), 3);
}

// Goes through the calls that would normally create pools or buses, and each must do nothing when
// vehicles are off.
TEST(EnvironmentSkins, DockOnlyModeRunsNoBuses) {
    GameWithRoad game(true);
    ASSERT_FALSE(GameController::Data().activateVehicles);
    EXPECT_EQ(EnvironmentBehavior::BusPoolsCount(), 0);
    BusRoad::StartQueue({Type::Block_Red, Type::Block_Green});
    EXPECT_FALSE(EnvironmentBehavior::IsSecondBusSpawnPending());
    EnvironmentBehavior::SpawnNextBusFromQueue();
    SkinStoreController::SelectProduct(SkinTab::Bus, 1);
    EnvironmentBehavior::UnloadSpawnedBusses();
    // A hundred frames let any delayed spawn show itself before the counts are taken.
    game.Step(100);
    EXPECT_EQ(EnvironmentBehavior::BusPoolsCount(), 0);
    EXPECT_EQ(BusRoad::ActiveCount(), 0);
    EXPECT_FALSE(PoolManager::IsNameRegistered("Bus Block_Red"));
    // Both entries remain, so SpawnNextBusFromQueue must return before it takes anything off the
    // queue.
    EXPECT_EQ(EnvironmentBehavior::BusTypeQueue().size(), 2u);
}

}  // namespace
}  // namespace curbside::test
