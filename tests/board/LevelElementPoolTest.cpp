/*
 * Follows the object pools behind level elements from Initialise, which registers a pool named
 * after the kind, to Unload, which hands the clones back. Pools live in the shared PoolManager, so
 * the fixture creates that component before each test body runs. Elements reach their pool through
 * Pool(), which is null before Initialise and again once the manager has been unloaded.
 */
#include "board/LevelDatabase.h"

#include "core/pool/Pool.h"
#include "core/pool/PoolManager.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

namespace curbside {
namespace {

using Type = LevelElement::Type;

class LevelElementPool : public ::testing::Test {
protected:
    void SetUp() override { engine::GameObject::Create("Pool Manager")->AddComponent<PoolManager>(); }

    // The prefab gets a factory that makes a bare object under the given parent, so no game
    // content is needed.
    static LevelElement Kind(Type type) {
        LevelElement element(type, LevelElement::TypeName(type));
        element.SetPrefab(engine::Prefab(LevelElement::TypeName(type), [](engine::Transform* parent) {
            return engine::GameObject::Create("clone", parent);
        }));
        return element;
    }

    // As a fixture member it is built before SetUp creates the manager, and each test gets a new
    // one.
    engine::Runtime runtime;
};

TEST_F(LevelElementPool, OnePoolPerKindNamedAfterIt) {
    LevelDatabase database;
    database.levelElements = {Kind(Type::Wall), Kind(Type::Block_Red), Kind(Type::Spawner)};
    EXPECT_EQ(database.LevelElements()[1].Pool(), nullptr);
    database.Initialise();
    EXPECT_EQ(PoolManager::PoolsCount(), 3);
    for (const LevelElement& element : database.LevelElements()) {
        Pool* pool = element.Pool();
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->name(), LevelElement::TypeName(element.ElementType()));
        EXPECT_EQ(pool->size(), 1);
        EXPECT_TRUE(pool->autoSizeIncrement());
        EXPECT_EQ(pool->objectsContainer(), nullptr);
    }
}

TEST_F(LevelElementPool, InitialisingAgainGivesAFreshPool) {
    LevelElement red = Kind(Type::Block_Red);
    red.Initialise();
    ASSERT_NE(red.Pool()->GetPooledObject(), nullptr);
    // The pool starts with size 1, so taking a second object while the first is in use makes it
    // grow to 2.
    ASSERT_NE(red.Pool()->GetPooledObject(), nullptr);
    EXPECT_EQ(red.Pool()->pooledObjects().size(), 2u);
    red.Initialise();
    // The count stays 1 because the second Initialise replaces the pool of the same name; the two
    // old clones are not carried over.
    EXPECT_EQ(PoolManager::PoolsCount(), 1);
    EXPECT_TRUE(red.Pool()->pooledObjects().empty());
}

TEST_F(LevelElementPool, UnloadReturnsEveryCloneUnderTheContainer) {
    LevelElement red = Kind(Type::Block_Red);
    red.Initialise();
    engine::GameObject* elsewhere = engine::GameObject::Create("board");
    std::vector<engine::GameObject*> clones;
    for (int i = 0; i < 3; ++i) {
        clones.push_back(red.Pool()->GetPooledObject());
        // The clones are moved under another parent first, so the check below shows that Unload
        // moves them back and does more than deactivate them.
        clones.back()->transform()->SetParent(elsewhere->transform());
    }
    red.Unload();
    for (engine::GameObject* clone : clones) {
        EXPECT_FALSE(clone->activeSelf());
        EXPECT_EQ(clone->transform()->parent(), red.Pool()->Container());
    }
}

TEST_F(LevelElementPool, UnloadedRegistryLeavesNoDanglingPool) {
    LevelElement red = Kind(Type::Block_Red);
    red.Initialise();
    PoolManager::Unload();
    EXPECT_EQ(red.Pool(), nullptr);
    red.Unload();  // nothing left to return; must not touch the destroyed pool
}

}  // namespace
}  // namespace curbside
