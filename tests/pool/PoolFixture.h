/*
 * Sets up a world in which a pool test can register pools by name and size. SetUp creates the
 * runtime before the manager object, and the manager has to exist before SinglePool adds to it.
 */
#pragma once
// A headless runtime with a pool registry and a template that counts its clones.

#include "core/pool/PoolManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace pooltest {

class Marker : public engine::Behaviour {
public:
    // Goes up with each activation, so a test can tell a clone that was reused from one that was
    // just made.
    int enables = 0;
    void OnEnable() override { ++enables; }
};

// The builder captures the name by value because the prefab keeps it and runs it later, when this
// call's argument may be gone.
inline engine::Prefab MakeTemplate(const std::string& name) {
    return engine::Prefab(name, [name](engine::Transform* parent) {
        auto* go = engine::GameObject::Create(name, parent);
        go->AddComponent<Marker>();
        return go;
    });
}

class PoolFixture : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = std::make_unique<engine::Runtime>();
        managerObject = engine::GameObject::Create("Pool Manager");
        managerObject->AddComponent<curbside::PoolManager>();
    }
    void TearDown() override { runtime.reset(); }

    // The name serves for both the pool and its template, so clones are named after their pool.
    curbside::Pool* SinglePool(const std::string& name, int size, bool grow) {
        return curbside::PoolManager::AddPool(curbside::PoolSettings(name, MakeTemplate(name), size, grow));
    }

    engine::LogCapture log;
    std::unique_ptr<engine::Runtime> runtime;
    engine::GameObject* managerObject = nullptr;
};

}  // namespace pooltest
