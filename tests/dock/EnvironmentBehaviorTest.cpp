// The environment's side of the traffic: the bus pools, unloading, skin changes, dock-only
// mode and the world's bend.

#include "../flow/FlowTestWorld.h"
#include "BusTestWorld.h"

#include "board/LevelController.h"
#include "dock/CurvatureManager.h"
#include "engine/Log.h"
#include "engine/Shader.h"
#include "flow/GameController.h"
#include "flow/GameScene.h"

#include <gtest/gtest.h>

namespace curbside::test {
namespace {

using Type = LevelElement::Type;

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
    EXPECT_EQ(EnvironmentBehavior::BusPool(Type::Block_Pink), nullptr);
    // Growing: three reds at once.
    EnvironmentBehavior::SetBusQueue({Type::Block_Red, Type::Block_Red, Type::Block_Red});
    for (int i = 0; i < 3; ++i) EnvironmentBehavior::SpawnNextBusFromQueue();
    EXPECT_EQ(BusRoad::ActiveCount(), 3);
    EXPECT_EQ(EnvironmentBehavior::BusPool(Type::Block_Red)->pooledComponents().size(), 3u);
}

TEST(EnvironmentPools, AColourWithoutABusIsReportedAndPassedOver) {
    BusRoad road;
    engine::LogCapture log(engine::LogLevel::Error);
    EnvironmentBehavior::SetBusQueue({Type::Block_Pink, Type::Block_Green, Type::Block_Red});
    EnvironmentBehavior::SpawnNextBusFromQueue();
    EXPECT_TRUE(log.Contains("no bus for Block_Pink"));
    EXPECT_NE(BusRoad::Bus(Type::Block_Green), nullptr);
    EXPECT_EQ(EnvironmentBehavior::BusTypeQueue(), std::vector<Type>{Type::Block_Red});
}

TEST(EnvironmentPools, AnEnvironmentWithoutRoutePointsIsReported) {
    engine::Runtime runtime;
    engine::LogCapture log(engine::LogLevel::Error);
    engine::GameObject::Create("Bare")->AddComponent<EnvironmentBehavior>();
    EXPECT_EQ(log.Count("has no bus"), 4);
    EXPECT_EQ(EnvironmentBehavior::Current()->BusSpawnPos(), glm::vec3(0.0f));
}

TEST(EnvironmentUnload, EveryBusOnTheRoadGoesWithItsPassengers) {
    BusRoad road;
    BusRoad::StartQueue({Type::Block_Red, Type::Block_Green, Type::Block_Blue});
    BusBehavior* first = BusRoad::Bus(Type::Block_Red);
    ASSERT_TRUE(road.StepUntil([&] { return first->IsAvailableToEnter(); }));
    std::vector<StandInPassenger*> riders = BusRoad::CollectThree(first);
    for (StandInPassenger* rider : riders) rider->Arrive();
    road.Step(10);  // the first drives out, the second moves up, the third waits
    ASSERT_EQ(BusRoad::State(first), BusState::Exiting);
    ASSERT_EQ(BusRoad::ActiveCount(), 3);

    EnvironmentBehavior::UnloadSpawnedBusses();
    EXPECT_EQ(BusRoad::ActiveCount(), 0);
    EXPECT_TRUE(EnvironmentBehavior::IsWaitingPlaceAvailable());
    EXPECT_TRUE(EnvironmentBehavior::IsCollectingPlaceAvailable());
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
    EXPECT_EQ(again->gameObject()->GetComponentsInChildren<StandInPassenger>(true).size(), 0u);
    road.StepSeconds(0.5);
    EXPECT_EQ(BusRoad::State(again), BusState::Collecting);
    EXPECT_TRUE(again->gameObject()->activeSelf());
}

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

// A whole game scene on a one-level database whose level queues red, green, blue.
class GameWithRoad {
public:
    explicit GameWithRoad(bool dockOnly) {
        world.WriteContent("levels/0.json",
                           R"({"width": 3, "height": 2, "grid": ["RGB", "RGB"],
                               "busSpawnQueue": ["Block_Red", "Block_Green", "Block_Blue"]})");
        world.WriteContent("levels/database.json",
                           R"({"levels": ["0.json"], "levelElements": [{"elementType": "Block_Red"},
                               {"elementType": "Block_Green"}, {"elementType": "Block_Blue"}]})");
        TweenInitModule().CreateComponent();
        GameSceneOptions options;
        options.dockOnly = dockOnly;
        std::string error;
        if (!BuildGameScene(options, error)) ADD_FAILURE() << error;
        world.Runtime().StepFrames(1);
        road = std::make_unique<BusRoad>(BusRoad::Existing{});
    }

    FlowTestWorld world;
    std::unique_ptr<BusRoad> road;
};

TEST(EnvironmentSkins, ANewBusSkinRebuildsThePoolsAndRestartsTheQueue) {
    GameWithRoad game(false);
    ASSERT_TRUE(LevelController::IsStageLoaded());
    BusRoad& road = *game.road;
    SkinStoreController::RegisterSkin(SkinTab::Bus, TestBusSkin("Shiny", BUS_COLOURS));
    BusRoad::StartQueue(LevelController::LoadedStageData()->BusSpawnQueue());
    road.StepSeconds(1.5);
    ASSERT_EQ(BusRoad::ActiveCount(), 2);
    BusBehavior* oldRed = BusRoad::Bus(Type::Block_Red);
    engine::Weak<engine::GameObject> oldRedObject(oldRed->gameObject());

    SkinStoreController::SelectProduct(SkinTab::Bus, 1);
    road.Step();  // destruction happens at the end of the frame
    EXPECT_FALSE(oldRedObject.IsAlive());
    BusBehavior* red = BusRoad::Bus(Type::Block_Red);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->name().rfind("Shiny", 0), 0u) << red->name();
    EXPECT_EQ(BusRoad::ActiveCount(), 1);
    EXPECT_EQ(EnvironmentBehavior::BusTypeQueue(), (std::vector<Type>{Type::Block_Green, Type::Block_Blue}));
    EXPECT_EQ(EnvironmentBehavior::CollectingBus(), red);
    // The whole queue starts over: the second 0.9 s after the selection.
    ASSERT_TRUE(road.StepUntil([] { return BusRoad::ActiveCount() == 2; }));
    EXPECT_EQ(BusRoad::Bus(Type::Block_Green)->name().rfind("Shiny", 0), 0u);
}

TEST(EnvironmentSkins, ANewWorldClearsTheRoadAndRestartsTheQueue) {
    GameWithRoad game(false);
    BusRoad& road = *game.road;
    BusRoad::StartQueue(LevelController::LoadedStageData()->BusSpawnQueue());
    road.StepSeconds(1.5);
    ASSERT_EQ(BusRoad::ActiveCount(), 2);
    SkinStoreController::RegisterSkin(SkinTab::World, engine::Prefab("World", [](engine::Transform* parent) {
                                          return engine::GameObject::Create("World", parent);
                                      }));
    SkinStoreController::SelectProduct(SkinTab::World, 0);
    EXPECT_EQ(BusRoad::ActiveCount(), 1);
    BusBehavior* red = BusRoad::Bus(Type::Block_Red);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(BusRoad::State(red), BusState::Spawning);
    EXPECT_EQ(EnvironmentBehavior::BusPoolsCount(), 3);
    road.Step();
    EXPECT_EQ(BusRoad::State(red), BusState::Collecting);
}

TEST(EnvironmentSkins, DockOnlyModeRunsNoBuses) {
    GameWithRoad game(true);
    ASSERT_FALSE(GameController::Data().activateVehicles);
    BusRoad& road = *game.road;
    EXPECT_EQ(EnvironmentBehavior::BusPoolsCount(), 0);
    BusRoad::StartQueue({Type::Block_Red, Type::Block_Green});
    EXPECT_FALSE(EnvironmentBehavior::IsSecondBusSpawnPending());
    EnvironmentBehavior::SpawnNextBusFromQueue();
    SkinStoreController::RegisterSkin(SkinTab::Bus, TestBusSkin("Shiny", BUS_COLOURS));
    SkinStoreController::SelectProduct(SkinTab::Bus, 1);
    EnvironmentBehavior::UnloadSpawnedBusses();
    road.StepSeconds(2.0);
    EXPECT_EQ(EnvironmentBehavior::BusPoolsCount(), 0);
    EXPECT_EQ(BusRoad::ActiveCount(), 0);
    EXPECT_FALSE(PoolManager::IsNameRegistered("Bus Block_Red"));
    EXPECT_EQ(EnvironmentBehavior::BusTypeQueue().size(), 2u);
}

}  // namespace
}  // namespace curbside::test
