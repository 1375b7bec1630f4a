/*
 * Feeds the colours of a level's queue to pooled buses and tracks the two places those buses hold.
 * The selected bus skin is first turned into one pool per colour; spawning then takes the front
 * colour, looks up its pool by name and activates a bus from it. Freeing the waiting place
 * triggers the next spawn, so the traffic carries on until the queue is empty. A skin change
 * during a level retires the old pools, builds new ones and swaps the bodies of the active buses.
 * InitialiseEnvironment has to run before the first spawn, since it builds the pools.
 */
#include "dock/EnvironmentBehavior.h"

#include "board/LevelController.h"
#include "core/pool/PoolManager.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "dock/BusBehavior.h"
#include "dock/BusData.h"
#include "economy/SkinStoreController.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Statics.h"
#include "engine/Transform.h"
#include "flow/GameController.h"

namespace curbside {

ENGINE_REGISTER_STATICS(EnvironmentBehavior);

namespace {
const char* const BUS_POOL_PREFIX = "Bus ";
}

glm::vec3 EnvironmentBehavior::PointOf(const engine::Transform* point) {
    return point ? point->position() : glm::vec3(0.0f);
}

EnvironmentBehavior* EnvironmentBehavior::Current() {
    if (EnvironmentBehavior* held = LevelController::Environment()) return held;
    return current.Get();
}

bool EnvironmentBehavior::IsBusMode() {
    return GameController::Data().activateVehicles;
}

void EnvironmentBehavior::Awake() {
    current = this;
    ReportMissingPoints();
}

void EnvironmentBehavior::OnDestroy() {
    // A replacement environment may awake before the old one is destroyed; without this check the
    // old one would wipe out its successor's registration.
    if (current.Get() == this) current.Reset();
}

void EnvironmentBehavior::ReportMissingPoints() const {
    const std::pair<const char*, const engine::Transform*> points[] = {
        {"spawn", busSpawnPos}, {"waiting", busWaitPos}, {"collecting", busCollectPos}, {"exit", busExitPos}};
    for (const auto& [what, point] : points)
        if (!point) engine::Log::Error("[Environment]: {0} has no bus {1} point.", name(), what);
}

void EnvironmentBehavior::InitialiseEnvironment() {
    if (!IsBusMode()) return;
    BuildBusPools();
    // Dropping the former subscription first keeps a repeated call from leaving two listeners,
    // which would rebuild the pools twice for one selection.
    SkinStoreController::RemoveProductSelectedListener(productSelectedSubscription);
    productSelectedSubscription = SkinStoreController::AddProductSelectedListener(&OnSkinsStoreProductChanged);
}

// Fills busTypesPoolsDictionary and busTemplates together, so a colour is in both maps or in
// neither. With no skin selected they stay empty and BusPool returns null for any colour.
void EnvironmentBehavior::BuildBusPools() {
    ClearBusPools();
    engine::Prefab skin = SkinStoreController::GetSelectedPrefab(SkinTab::Bus);
    if (!skin) {
        engine::Log::Error("[Environment]: No bus skin is selected; no bus will come.");
        return;
    }
    // The bus list is a component of the skin's template: a short-lived clone reads it.
    engine::GameObject* probe = engine::Instantiate(skin);
    if (!probe) return;
    probe->SetActive(false);
    std::vector<BusData::BusPrefab> entries;
    // The list is copied out, because the component goes away with the probe below.
    if (const BusData* data = probe->GetComponent<BusData>())
        entries = data->busData;
    else
        engine::Log::Error("[Environment]: Bus skin {0} has no bus data.", skin.name());
    engine::Destroy(probe);
    for (const BusData::BusPrefab& entry : entries) {
        // The first entry for a colour wins: of two red entries the second is skipped and the pool
        // already made stays.
        if (!entry.prefab || busTypesPoolsDictionary.contains(entry.type)) {
            engine::Log::Warning("[Environment]: Bus skin {0}: an empty or repeated entry for {1} is left out.",
                                 skin.name(), LevelElement::TypeName(entry.type));
            continue;
        }
        std::string poolName = PoolName(entry.type);
        if (!PoolManager::AddPool<BusBehavior>(PoolSettings(poolName, entry.prefab, BUS_POOL_SIZE, true))) continue;
        busTypesPoolsDictionary.emplace(entry.type, std::move(poolName));
        busTemplates[entry.type] = entry.prefab;
    }
}

std::string EnvironmentBehavior::PoolName(LevelElement::Type type) {
    // A later skin's pools take new names: the former ones may still hold buses on the road.
    std::string name = BUS_POOL_PREFIX + LevelElement::TypeName(type);
    // The first generation has no suffix; after one skin change poolGeneration is 1 and the name
    // ends in " #2".
    return poolGeneration == 0 ? name : name + " #" + std::to_string(poolGeneration + 1);
}

void EnvironmentBehavior::ClearBusPools() {
    for (const auto& [type, poolName] : busTypesPoolsDictionary)
        if (Pool* pool = PoolManager::GetPoolByName(poolName)) PoolManager::DestroyPool(pool);
    busTypesPoolsDictionary.clear();
    busTemplates.clear();
}

// Destroys the retired pools that have no active bus, or all of them when the flag is set. A name
// the registry no longer knows is simply forgotten.
void EnvironmentBehavior::DropIdleRetiredPools(bool all) {
    std::erase_if(retiredPools, [all](const std::string& poolName) {
        auto* pool = dynamic_cast<PoolGeneric<BusBehavior>*>(PoolManager::GetPoolByName(poolName));
        if (!pool) return true;
        bool busy = false;
        pool->ForEach([&busy](BusBehavior* bus) { busy = busy || bus->gameObject()->activeInHierarchy(); });
        if (busy && !all) return false;
        PoolManager::DestroyPool(pool);
        return true;
    });
}

// Gives a bus on the road the body of the current skin while the bus object itself stays. The new
// graphics child is moved over from a throwaway clone, then the door and seats are shifted to fit
// it. A colour the new skin lacks keeps its old body.
void EnvironmentBehavior::Reskin(BusBehavior* bus) {
    auto found = busTemplates.find(bus->Type());
    if (found == busTemplates.end()) return;
    // The new skin's clone is built inactive: its machine never starts; only its body is taken.
    engine::GameObject* clone = engine::Instantiate(found->second);
    if (!clone) return;
    const BusBehavior* fresh = clone->GetComponent<BusBehavior>();
    engine::Transform* body = clone->transform()->Find("Graphics");
    // A clone with fewer seats than the bus would leave some seats without a position; surplus
    // seats are ignored.
    if (fresh && body && fresh->seats.size() >= bus->seats.size()) {
        // Found before the new body is attached, since afterwards two children would share this
        // name.
        engine::Transform* old = bus->transform()->Find("Graphics");
        const glm::vec3 local = body->localPosition();
        body->SetParent(bus->transform(), false);
        body->SetLocalPosition(local);
        if (old) {
            old->SetParent(nullptr, false);
            engine::Destroy(old->gameObject());
        }
        if (bus->enterPosition && fresh->enterPosition)
            bus->enterPosition->SetLocalPosition(fresh->enterPosition->localPosition());
        for (std::size_t i = 0; i < bus->seats.size(); ++i)
            if (bus->seats[i] && fresh->seats[i]) bus->seats[i]->SetLocalPosition(fresh->seats[i]->localPosition());
        // The animator was driving the old body, which is being destroyed.
        if (bus->animator) bus->animator->SetTarget(body);
        bus->gameObject()->SetName(clone->name());
    } else {
        engine::Log::Warning("[Environment]: The new bus skin's {0} bus has no body to take; the old one stays.",
                             LevelElement::TypeName(bus->Type()));
    }
    // After a successful swap the body belongs to the bus, so destroying the clone does not take
    // it along.
    engine::Destroy(clone);
}

// The cast also turns a pool of another component type into null.
PoolGeneric<BusBehavior>* EnvironmentBehavior::BusPool(LevelElement::Type type) {
    auto found = busTypesPoolsDictionary.find(type);
    if (found == busTypesPoolsDictionary.end()) return nullptr;
    return dynamic_cast<PoolGeneric<BusBehavior>*>(PoolManager::GetPoolByName(found->second));
}

void EnvironmentBehavior::SetBusQueue(const std::vector<LevelElement::Type>& types) {
    busTypeQueue = types;
}

void EnvironmentBehavior::StartSpawningBusses() {
    if (!IsBusMode()) return;
    SpawnNextBusFromQueue();
    ScheduleSecondSpawn();
}

void EnvironmentBehavior::ScheduleSecondSpawn() {
    // A repeated start replaces the pending call, so the second bus is not spawned twice.
    KillActive(secondBusSpawnCase);
    secondBusSpawnCase = Tween::DelayedCall(SECOND_BUS_SPAWN_DELAY, [] { SpawnNextBusFromQueue(); });
}

bool EnvironmentBehavior::IsSecondBusSpawnPending() {
    return secondBusSpawnCase && secondBusSpawnCase->IsActive && !secondBusSpawnCase->IsCompleted();
}

void EnvironmentBehavior::SpawnNextBusFromQueue() {
    if (!IsBusMode()) return;
    // Goes round again just for a colour without a pool: with red and green queued and no red
    // pool, red is dropped and the green bus comes in the same call.
    while (!busTypeQueue.empty()) {
        LevelElement::Type type = busTypeQueue.front();
        // Taken off the queue before the bus is fetched, so a colour is used up even when its pool
        // yields nothing.
        busTypeQueue.erase(busTypeQueue.begin());
        PoolGeneric<BusBehavior>* pool = BusPool(type);
        if (!pool) {
            engine::Log::Error("[Environment]: The bus skin has no bus for {0}; the next colour comes instead.",
                               LevelElement::TypeName(type));
            continue;
        }
        // Activation starts the bus's machine, which puts it at the spawn point; it picks its
        // place at its next update, knowing its colour by then.
        BusBehavior* bus = pool->GetPooledComponent(true);
        if (!bus) {
            engine::Log::Error("[Environment]: No bus for {0} could be taken from its pool.",
                               LevelElement::TypeName(type));
            return;
        }
        bus->SetType(type);
        return;
    }
}

void EnvironmentBehavior::AssignWaitingBus(BusBehavior* bus) {
    waitingBus = bus;
}
void EnvironmentBehavior::AssignCollectingBus(BusBehavior* bus) {
    collectingBus = bus;
}

void EnvironmentBehavior::RemoveWaitingBus() {
    waitingBus.Reset();
    if (!busTypeQueue.empty()) SpawnNextBusFromQueue();
}

void EnvironmentBehavior::RemoveCollectingBus() {
    collectingBus.Reset();
}

// Returns a snapshot, so callers can clear or reskin buses while no pool is being walked. Retired
// pools are included, because buses of a former skin may still be driving.
std::vector<BusBehavior*> EnvironmentBehavior::ActiveBuses() {
    std::vector<BusBehavior*> buses;
    auto collect = [&buses](PoolGeneric<BusBehavior>* pool) {
        if (!pool) return;
        pool->ForEach([&buses](BusBehavior* bus) {
            if (bus->gameObject()->activeInHierarchy()) buses.push_back(bus);
        });
    };
    for (const auto& [type, poolName] : busTypesPoolsDictionary) collect(BusPool(type));
    for (const std::string& poolName : retiredPools)
        collect(dynamic_cast<PoolGeneric<BusBehavior>*>(PoolManager::GetPoolByName(poolName)));
    return buses;
}

void EnvironmentBehavior::UnloadSpawnedBusses() {
    if (!IsBusMode()) return;
    // Every bus on the road, not only the two holding places: one driving out still carries its
    // passengers, who would ride along the next time its clone is taken.
    for (BusBehavior* bus : ActiveBuses()) bus->Clear();
    waitingBus.Reset();
    collectingBus.Reset();
    // Runs after the clearing above, which finds the buses by their being active.
    for (const auto& [type, poolName] : busTypesPoolsDictionary)
        if (PoolGeneric<BusBehavior>* pool = BusPool(type)) pool->ReturnToPoolEverything(false);
    DropIdleRetiredPools(true);
    KillActive(secondBusSpawnCase);
    secondBusSpawnCase = {};
}

void EnvironmentBehavior::OnSkinsStoreProductChanged(SkinTab tab) {
    if (!IsBusMode() || tab != SkinTab::Bus) return;
    // The level goes on where it is: the buses on the road keep their places, drives and
    // passengers and only change their bodies; the queue is left alone. Restarting the queue
    // would bring back buses that have left, with passengers nobody has for them.
    const std::vector<BusBehavior*> onRoad = ActiveBuses();
    // The names move to the retired list before the rebuild, because BuildBusPools starts by
    // destroying the pools still in the dictionary, buses on the road included.
    for (const auto& [type, poolName] : busTypesPoolsDictionary) retiredPools.push_back(poolName);
    busTypesPoolsDictionary.clear();
    busTemplates.clear();
    // PoolName reads this, so it has to rise before the new pools are named.
    ++poolGeneration;
    BuildBusPools();
    // Needs the templates that the rebuild has just filled.
    for (BusBehavior* bus : onRoad) Reskin(bus);
    // Pools without an active bus go at once; a busy one waits for the next bus skin change or
    // unload.
    DropIdleRetiredPools(false);
}

void EnvironmentBehavior::ResetStatics() {
    current.Reset();
    busTypesPoolsDictionary.clear();
    busTypeQueue.clear();
    waitingBus.Reset();
    collectingBus.Reset();
    secondBusSpawnCase = {};
    productSelectedSubscription = 0;
    busTemplates.clear();
    retiredPools.clear();
    poolGeneration = 0;
}

}  // namespace curbside
