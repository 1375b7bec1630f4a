#pragma once
// The scenery around the board, on the root of the selected world skin: the four points of the
// bus route, the dock and the floor tile set. Its static side runs a level's bus traffic: one
// pool of buses per colour (built from the selected bus skin), the queue of colours still to
// come, and the two places the buses claim, the waiting bus and the collecting bus. The pools,
// the queue and the places outlive the environment object, which is replaced on every skin
// selection.
//
// Buses exist only in bus mode (GameController::Data().activateVehicles); in dock-only mode
// every bus operation here does nothing.

#include "board/LevelElement.h"
#include "board/TileData.h"
#include "core/pool/PoolGeneric.h"
#include "core/tween/TweenCase.h"
#include "economy/SkinTab.h"
#include "engine/Behaviour.h"
#include "engine/Prefab.h"
#include "engine/Weak.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <map>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace curbside {

class BusBehavior;
class DockBehavior;

class EnvironmentBehavior : public engine::Behaviour {
public:
    static constexpr float SECOND_BUS_SPAWN_DELAY = 0.9f;
    static constexpr int BUS_POOL_SIZE = 2;

    // Authored.
    TileData environmentTileData;
    DockBehavior* dock = nullptr;
    engine::Transform* busSpawnPos = nullptr;
    engine::Transform* busWaitPos = nullptr;
    engine::Transform* busCollectPos = nullptr;
    engine::Transform* busExitPos = nullptr;
    // The world's sky: the main camera clears to it while this environment is the current one.
    glm::vec4 skyColor{0.75f, 0.9f, 1.0f, 1.0f};

    DockBehavior* Dock() const { return dock; }
    const TileData& EnvironmentTileData() const { return environmentTileData; }
    // World positions; the origin for a point that was not authored (reported when awoken).
    glm::vec3 BusSpawnPos() const { return PointOf(busSpawnPos); }
    glm::vec3 BusWaitPos() const { return PointOf(busWaitPos); }
    glm::vec3 BusCollectPos() const { return PointOf(busCollectPos); }
    glm::vec3 BusExitPos() const { return PointOf(busExitPos); }

    // The environment the buses drive through: the level controller's, else (before it holds
    // one) the one awoken last that still exists.
    static EnvironmentBehavior* Current();

    // Once at start-up, after the first environment exists: the bus pools, then the skin store's
    // selections.
    static void InitialiseEnvironment();
    static void SetBusQueue(const std::vector<LevelElement::Type>& types);
    // The first bus now, the second SECOND_BUS_SPAWN_DELAY seconds later.
    static void StartSpawningBusses();
    // The bus of the queue's front colour, taken from its pool at the spawn point. A colour the
    // bus skin has no bus for is reported and passed over.
    static void SpawnNextBusFromQueue();
    // Every bus on the road is cleared (its passengers hidden) and back in its pool; the places
    // are free and the pending second spawn is cancelled.
    static void UnloadSpawnedBusses();

    static void AssignWaitingBus(BusBehavior* bus);
    static void AssignCollectingBus(BusBehavior* bus);
    // Frees the waiting place; the next bus of the queue is spawned to take it.
    static void RemoveWaitingBus();
    static void RemoveCollectingBus();
    static BusBehavior* WaitingBus() { return waitingBus.Get(); }
    static BusBehavior* CollectingBus() { return collectingBus.Get(); }
    static bool IsWaitingPlaceAvailable() { return !WaitingBus(); }
    static bool IsCollectingPlaceAvailable() { return !CollectingBus(); }
    static const std::vector<LevelElement::Type>& BusTypeQueue() { return busTypeQueue; }
    // The active buses of every pool, pool by pool in colour order.
    static std::vector<BusBehavior*> ActiveBuses();
    // The pool of a colour's buses, null when the bus skin has none.
    static PoolGeneric<BusBehavior>* BusPool(LevelElement::Type type);
    static int BusPoolsCount() { return static_cast<int>(busTypesPoolsDictionary.size()); }
    static bool IsSecondBusSpawnPending();

    // A new skin was selected. For the bus tab the pools are rebuilt from it and every bus on
    // the road takes the new skin's body where it stands, with its passengers, its place and its
    // drive; the queue keeps its place for either tab (the level goes on as it was).
    static void OnSkinsStoreProductChanged(SkinTab tab);
    // The pools of a former bus skin still holding buses on the road.
    static int RetiredBusPoolsCount() { return static_cast<int>(retiredPools.size()); }

    void Awake() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    static glm::vec3 PointOf(const engine::Transform* point);
    static bool IsBusMode();
    static void BuildBusPools();
    static void ClearBusPools();
    static void ScheduleSecondSpawn();
    static void Reskin(BusBehavior* bus);
    static void DropIdleRetiredPools(bool all);
    static std::string PoolName(LevelElement::Type type);
    void ReportMissingPoints() const;

    static inline engine::Weak<EnvironmentBehavior> current;
    // The pools by the names they are registered under: the registry owns them and may drop
    // them (PoolManager::Unload), so they are looked up on every use.
    static inline std::map<LevelElement::Type, std::string> busTypesPoolsDictionary;
    static inline std::vector<LevelElement::Type> busTypeQueue;
    static inline engine::Weak<BusBehavior> waitingBus;
    static inline engine::Weak<BusBehavior> collectingBus;
    static inline TweenCase::Ptr secondBusSpawnCase;
    static inline std::map<LevelElement::Type, engine::Prefab> busTemplates;
    static inline std::vector<std::string> retiredPools;
    static inline int poolGeneration = 0;
    static inline int productSelectedSubscription = 0;
};

}  // namespace curbside
