/*
 * Owns the pools in a list and finds them by name through a dictionary of raw pointers into it.
 * The static calls check for the live instance and then work on its members. Adding goes through
 * Refuse and then Register, while removal clears a pool's clones before the pool itself is freed.
 */
#include "core/pool/PoolManager.h"

#include "engine/Statics.h"

#include <algorithm>

namespace curbside {

ENGINE_REGISTER_STATICS(PoolManager);

void PoolManager::ResetStatics() {
    instance = nullptr;
    objectsContainer.Reset();
}

void PoolManager::Awake() {
    // The first instance to wake keeps the role; a later one changes nothing, and its OnDestroy
    // leaves the registry alone too.
    if (instance && instance != this) {
        engine::Log::Warning("[PoolManager]: A second PoolManager is ignored.");
        return;
    }
    instance = this;
    objectsContainer = transform();
}

void PoolManager::OnDestroy() {
    if (instance != this) return;
    // The clones under this object go with it; only the bookkeeping is dropped here.
    poolsDictionary.clear();
    poolsList.clear();
    instance = nullptr;
    objectsContainer.Reset();
}

bool PoolManager::RequireInstance() {
    if (instance) return true;
    engine::Log::Error("[PoolManager]: Please, add PoolManager behaviour at scene.");
    return false;
}

Pool* PoolManager::Find(std::string_view name) const {
    auto it = poolsDictionary.find(std::string(name));
    return it == poolsDictionary.end() ? nullptr : it->second;
}

// Null means the name is free and the caller may register.
Pool* PoolManager::Refuse(const std::string& name) {
    Pool* existing = Find(name);
    if (existing) engine::Log::Error("[Pool manager] Adding a new pool failed. Name \"{0}\" already exists.", name);
    return existing;
}

// Call Refuse first: emplace does not replace an existing name, so a duplicate would enter the
// list without being reachable by name.
Pool* PoolManager::Register(std::unique_ptr<Pool> pool) {
    Pool* raw = pool.get();
    poolsDictionary.emplace(raw->name(), raw);
    poolsList.push_back(std::move(pool));
    return raw;
}

Pool* PoolManager::AddPool(const PoolSettings& settings) {
    if (!RequireInstance()) return nullptr;
    if (Pool* existing = instance->Refuse(settings.name)) return existing;
    return instance->Register(std::make_unique<Pool>(settings));
}

// When the name is taken, the pool passed in is freed on return and the caller gets the registered
// one.
Pool* PoolManager::AddPool(std::unique_ptr<Pool> pool) {
    if (!pool || !RequireInstance()) return nullptr;
    if (Pool* existing = instance->Refuse(pool->name())) return existing;
    return instance->Register(std::move(pool));
}

Pool* PoolManager::GetPoolByName(std::string_view name) {
    if (!RequireInstance()) return nullptr;
    Pool* pool = instance->Find(name);
    if (!pool) engine::Log::Error("[PoolManager] Not found pool with name: '{0}'", name);
    return pool;
}

bool PoolManager::PoolExists(std::string_view name) {
    return RequireInstance() && instance->Find(name);
}

bool PoolManager::IsNameRegistered(std::string_view name) {
    return instance && instance->Find(name);
}

void PoolManager::DestroyPool(Pool* pool) {
    if (!pool || !RequireInstance()) return;
    auto& list = instance->poolsList;
    // The pointer is matched by address and is not dereferenced until it is found in the list.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == pool; });
    if (it == list.end()) return;
    pool->Clear();
    // The name is read from the pool, so this must come before the list erase that frees it.
    instance->poolsDictionary.erase(pool->name());
    list.erase(it);
}

void PoolManager::RemoveAllNullObjects() {
    if (!RequireInstance()) return;
    for (auto& pool : instance->poolsList) pool->DeleteAllNullRefsInSpawnedObjects();
}

engine::GameObject* PoolManager::SpawnObject(const engine::Prefab& prefab, engine::Transform* parent) {
    if (!RequireInstance()) return nullptr;
    // Counted before the clone is made, so a failed attempt counts too. The number is not lowered
    // when clones are destroyed.
    ++instance->spawnedObjectAmount;
    return engine::Instantiate(prefab, parent);
}

int PoolManager::SpawnedObjectsAmount() {
    return instance ? instance->spawnedObjectAmount : 0;
}

void PoolManager::Unload() {
    if (!RequireInstance()) return;
    // A pool's destructor does not destroy its clones, so each pool is cleared before the list
    // lets go of it.
    for (auto& pool : instance->poolsList) pool->Clear();
    instance->poolsDictionary.clear();
    instance->poolsList.clear();
}

}  // namespace curbside
