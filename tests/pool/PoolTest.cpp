/*
 * Checks how object pools fill, grow, hand out, reuse and drop clones, and what is logged when a
 * request cannot be met. A test gets a pool from SinglePool or PoolManager::AddPool, takes clones,
 * gives them back by deactivating them, then compares the lists, the clone names and the captured
 * log. Pool names and the count of spawned clones are shared through PoolManager, so a loop that
 * registers the same name again unloads it first. The last two tests set up their own runtime
 * instead of using the fixture.
 */
#include "PoolFixture.h"

#include "core/pool/RuntimeGenericPool.h"

#include <set>
#include <vector>

using curbside::MultiPoolPrefab;
using curbside::Pool;
using curbside::PoolGeneric;
using curbside::PoolManager;
using curbside::PoolSettings;
using curbside::PoolType;
using pooltest::MakeTemplate;
using pooltest::Marker;
using pooltest::PoolFixture;

namespace {

// Names in list order. A slot whose clone was destroyed reads as "<dead>" and its handle is not
// dereferenced.
std::vector<std::string> Names(const Pool& pool) {
    std::vector<std::string> out;
    for (auto& handle : pool.pooledObjects()) out.push_back(handle ? handle->name() : "<dead>");
    return out;
}

}  // namespace

TEST_F(PoolFixture, FillsLazilyOnTheFirstTakeWithSpaceSuffixedNames) {
    Pool* pool = SinglePool("Box", 3, true);
    EXPECT_FALSE(pool->inited());
    EXPECT_TRUE(pool->pooledObjects().empty());
    // Registering a pool creates no clones. The first take then makes all three, not just the one
    // it returns.
    engine::GameObject* first = pool->GetPooledObject();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(pool->inited());
    EXPECT_EQ(Names(*pool), (std::vector<std::string>{"Box 1", "Box 2", "Box 3"}));
    EXPECT_EQ(first->name(), "Box 1");
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform()->parent(), PoolManager::ObjectsContainer());
}

TEST_F(PoolFixture, GrowsWithTheESuffixWhenEveryCloneIsBusy) {
    struct Case {
        int size;
        std::vector<std::string> suffixes;  // one per take, in list order
    };
    // A size of 0 makes even the first take grow. With 4 clones spawned earlier and a size of 2,
    // three takes give "Box 5", "Box 6" and "Box e7": two from the initial fill, and one added
    // because both are busy.
    const std::vector<Case> cases = {
        {0, {" e"}},
        {0, {" e", " e"}},
        {2, {" ", " ", " e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // Frees the name "Box"; otherwise this round would get back the pool of the round before,
        // with its old size and clones.
        PoolManager::Unload();
        Pool* pool = SinglePool("Box", c.size, true);
        const int before = PoolManager::SpawnedObjectsAmount();  // the count runs across pools
        for (std::size_t i = 0; i < c.suffixes.size(); ++i) ASSERT_NE(pool->GetPooledObject(), nullptr);
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < c.suffixes.size(); ++i)
            expected.push_back("Box" + c.suffixes[i] + std::to_string(before + static_cast<int>(i) + 1));
        EXPECT_EQ(Names(*pool), expected);
    }
}

TEST_F(PoolFixture, NonGrowingPoolReturnsNullWhenExhaustedAndReusesTheEarliestReturnedClone) {
    Pool* pool = SinglePool("Box", 2, false);
    engine::GameObject* a = pool->GetPooledObject();
    engine::GameObject* b = pool->GetPooledObject();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(pool->GetPooledObject(), nullptr);
    EXPECT_EQ(pool->pooledObjects().size(), 2u);

    // b is given back before a, yet a comes out next: the order follows the index in the list, not
    // the time of return.
    b->SetActive(false);
    a->SetActive(false);
    EXPECT_EQ(pool->GetPooledObject(), a);  // the scan starts at index 0
}

// The draw is matched against the running sum of the weights. For 2 and 2 it is 1 to 3: 1 and 2
// pick A, 3 picks B. For 1, 1 and 1 it is 1 or 2, so C is never picked.
TEST_F(PoolFixture, MultiPoolDrawsBelowTheWeightSum) {
    struct Case {
        std::vector<int> weights;
        std::set<std::string> picked;  // templates ever returned over many takes
    };
    // The draw is 1..sum-1, so the last template's weight counts one less: 1 and 1 never
    // reaches the second template, while 0 and 3 always does.
    const std::vector<Case> cases = {
        {{1, 1}, {"A"}}, {{0, 3}, {"B"}}, {{3, 1}, {"A"}}, {{2, 2}, {"A", "B"}}, {{1, 1, 1}, {"A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weights.size() * 10 + c.weights[0]);
        PoolManager::Unload();
        std::vector<MultiPoolPrefab> prefabs;
        const char* names[] = {"A", "B", "C"};
        for (std::size_t i = 0; i < c.weights.size(); ++i)
            prefabs.push_back({MakeTemplate(names[i]), c.weights[i], false});
        Pool* pool = PoolManager::AddPool(PoolSettings("Mixed", prefabs, 1, true));
        std::set<std::string> picked;
        for (int i = 0; i < 200; ++i) {
            engine::GameObject* o = pool->GetPooledObject();
            ASSERT_NE(o, nullptr);
            picked.insert(o->name().substr(0, 1));
            // Returned at once, so a template's single clone is free again for the next draw and
            // its list need not grow.
            o->SetActive(false);
        }
        EXPECT_EQ(picked, c.picked);
        EXPECT_EQ(pool->multiPooledObjects().size(), c.weights.size());
    }
}

TEST_F(PoolFixture, MultiPoolWithZeroWeightsLogsTheOutOfRangeDraw) {
    // With a sum of 0 the draw still comes out as 1, which is above the sum, so no template
    // matches and the take gives null.
    Pool* pool = PoolManager::AddPool(PoolSettings("Zero", {{MakeTemplate("A"), 0, false}}, 1, true));
    EXPECT_EQ(pool->GetPooledObject(), nullptr);
    EXPECT_TRUE(log.Contains("[Pool Manager] Random value(1) is out of weights sum range at pool: \"Zero\""));
}

TEST_F(PoolFixture, MultiPoolTakesFromANamedTemplateAndGrowsThatList) {
    Pool* pool = PoolManager::AddPool(
        PoolSettings("Mixed", {{MakeTemplate("A"), 1, false}, {MakeTemplate("B"), 1, false}}, 1, true));
    // The index 1 names B directly and passes over the draw, which under weights 1 and 1 would
    // give A. The first take uses B's initial clone; the second finds it busy and adds one to B's
    // list alone.
    engine::GameObject* b1 = pool->GetPooledObjectMultiType(curbside::PooledObjectSettings(), 1);
    engine::GameObject* b2 = pool->GetPooledObjectMultiType(curbside::PooledObjectSettings(), 1);
    ASSERT_NE(b1, nullptr);
    ASSERT_NE(b2, nullptr);
    EXPECT_EQ(b1->name().substr(0, 2), "B ");
    EXPECT_EQ(b2->name().substr(0, 3), "B e");
    EXPECT_EQ(pool->multiPooledObjects()[0].size(), 1u);
    EXPECT_EQ(pool->multiPooledObjects()[1].size(), 2u);
}

TEST_F(PoolFixture, DestroyedCloneIsReplacedAtTheSameIndex) {
    auto* pool = PoolManager::AddPool<Marker>(PoolSettings("Box", MakeTemplate("Box"), 2, false));
    Marker* first = pool->GetPooledComponent();
    ASSERT_NE(first, nullptr);
    first->gameObject()->SetActive(false);
    // The clone is gone after the step, so a weak handle is taken while it still exists; the raw
    // pointer must not be used afterwards.
    engine::Weak<engine::GameObject> destroyed(first->gameObject());
    engine::Destroy(first->gameObject());
    runtime->Step(0.01);
    ASSERT_FALSE(destroyed.IsAlive());

    // The pool may not grow, so the new clone fills the dead slot and the size stays 2. Both lists
    // change at index 0, which keeps the component at its clone's index. The name takes the next
    // number of the running count, so after two clones it is "Box 3".
    Marker* replacement = pool->GetPooledComponent();
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(pool->pooledObjects().size(), 2u);
    EXPECT_EQ(pool->pooledObjects()[0].Get(), replacement->gameObject());
    EXPECT_EQ(pool->pooledComponents()[0].Get(), replacement);
    EXPECT_EQ(replacement->gameObject()->name(), "Box " + std::to_string(PoolManager::SpawnedObjectsAmount()));
    EXPECT_TRUE(log.Contains("Destroyed pool object located: Box"));
}

TEST_F(PoolFixture, CloneAskedToBeDestroyedThisFrameIsNotHandedOut) {
    Pool* pool = SinglePool("Box", 1, false);
    engine::GameObject* first = pool->GetPooledObject(false);
    engine::Destroy(first);
    // No frame is stepped after the destroy, so the old clone still exists and comparing the two
    // pointers is meaningful. With a size of 1 and no growth, a non-null result means that the
    // slot was filled anew.
    engine::GameObject* next = pool->GetPooledObject();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first);
}

TEST_F(PoolFixture, HierarchyTakeTreatsACloneUnderAnInactiveParentAsFree) {
    Pool* pool = SinglePool("Box", 1, false);
    engine::GameObject* clone = pool->GetPooledObject();
    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    // Switching off the parent leaves the clone's own flag on and makes it inactive only in the
    // hierarchy, so the two kinds of take disagree about it.
    clone->transform()->SetParent(hidden->transform());
    hidden->SetActive(false);
    EXPECT_EQ(pool->GetPooledObject(), nullptr);                       // active by its own flag: busy
    EXPECT_EQ(pool->GetHierarchyPooledObject(), clone);                // inactive in the hierarchy: free
    // The first argument chooses which flag is looked at. The hierarchy take has left the clone
    // under its hidden parent, so it can be had that way once more.
    EXPECT_EQ(pool->GetPooledObject(true, true, false, {}), nullptr);  // checks the own flag
    EXPECT_EQ(pool->GetPooledObject(false, true, false, {}), clone);
}

TEST_F(PoolFixture, MissingTemplatesAndUnknownNamesAreLoggedAndYieldNull) {
    Pool* single = PoolManager::AddPool(PoolSettings("Empty", engine::Prefab(), 3, true));
    EXPECT_EQ(single->GetPooledObject(), nullptr);
    EXPECT_FALSE(single->inited());
    EXPECT_TRUE(log.Contains("[PoolManager] There's no attached prefab at pool: \"Empty\""));

    Pool* multi = PoolManager::AddPool(
        PoolSettings("Half", {{engine::Prefab(), 1, false}, {MakeTemplate("B"), 5, false}}, 1, true));
    // The missing first template is logged but does not keep the second from being filled and
    // taken.
    EXPECT_NE(multi->GetPooledObjectMultiType(curbside::PooledObjectSettings(), 1), nullptr);
    EXPECT_TRUE(log.Contains("[PoolManager] There's not attached prefab at pool: \"Half\""));
    EXPECT_FALSE(multi->IsAllPrefabsAssigned());

    EXPECT_EQ(PoolManager::GetPoolByName("Nope"), nullptr);
    EXPECT_TRUE(log.Contains("[PoolManager] Not found pool with name: 'Nope'"));
}

TEST_F(PoolFixture, DuplicateNameIsRefusedAndReturnsTheRegisteredPool) {
    Pool* first = SinglePool("Box", 1, true);
    EXPECT_TRUE(first->isRuntimeCreated());
    EXPECT_FALSE(Pool(PoolSettings("Box", MakeTemplate("Box"), 1, true)).isRuntimeCreated());
    // The refused settings do not reach the registered pool: its size stays 1, not 5, so a caller
    // can get a pool unlike the one it asked for.
    Pool* second = PoolManager::AddPool(PoolSettings("Box", MakeTemplate("Other"), 5, false));
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->size(), 1);
    EXPECT_TRUE(log.Contains("[Pool manager] Adding a new pool failed. Name \"Box\" already exists."));
    // For this taken name the typed call gives null where the untyped one gives the existing pool,
    // so its result needs a check.
    EXPECT_EQ(PoolManager::AddPool<Marker>(PoolSettings("Box", MakeTemplate("Box"), 1, true)), nullptr);
    EXPECT_EQ(PoolManager::PoolsCount(), 1);
}

TEST_F(PoolFixture, ReturnToPoolEverythingDeactivatesAndCanRestoreTheContainer) {
    for (bool resetParent : {false, true}) {
        SCOPED_TRACE(resetParent);
        PoolManager::Unload();
        Pool* pool = SinglePool("Box", 2, true);
        engine::GameObject* holder = engine::GameObject::Create("Holder");
        // Only this clone is moved under the holder. Without the reset it stays there after its
        // return; with it, it goes back to the container.
        engine::GameObject* a = pool->GetPooledObject(curbside::PooledObjectSettings().SetParrent(holder->transform()));
        engine::GameObject* b = pool->GetPooledObject();
        pool->ReturnToPoolEverything(resetParent);
        EXPECT_FALSE(a->activeSelf());
        EXPECT_FALSE(b->activeSelf());
        EXPECT_EQ(a->transform()->parent(), resetParent ? PoolManager::ObjectsContainer() : holder->transform());
    }
}

TEST_F(PoolFixture, ClearDestroysTheClonesAndTheNextTakeRefills) {
    auto* pool = PoolManager::AddPool<Marker>(PoolSettings("Box", MakeTemplate("Box"), 2, true));
    Marker* m = pool->GetPooledComponent();
    engine::Weak<engine::GameObject> old(m->gameObject());
    // Both lists are emptied and the clones are gone after the step. The next take fills the pool
    // to its size of 2 again, as a first take does.
    pool->Clear();
    runtime->Step(0.01);
    EXPECT_FALSE(old.IsAlive());
    EXPECT_TRUE(pool->pooledObjects().empty());
    EXPECT_TRUE(pool->pooledComponents().empty());
    EXPECT_NE(pool->GetPooledComponent(), nullptr);
    EXPECT_EQ(pool->pooledObjects().size(), 2u);
    EXPECT_EQ(pool->pooledComponents().size(), 2u);
}

TEST_F(PoolFixture, DeleteAllNullRefsDropsDestroyedEntriesWithTheirComponents) {
    auto* pool = PoolManager::AddPool<Marker>(PoolSettings("Box", MakeTemplate("Box"), 3, true));
    pool->CreatePoolObjects(3);
    engine::GameObject* keep = pool->pooledObjects()[2].Get();
    engine::Destroy(pool->pooledObjects()[0].Get());
    engine::Destroy(pool->pooledObjects()[1].Get());
    runtime->Step(0.01);
    PoolManager::RemoveAllNullObjects();
    ASSERT_EQ(pool->pooledObjects().size(), 1u);
    EXPECT_EQ(pool->pooledObjects()[0].Get(), keep);
    // The survivor moves from index 2 to 0 and its component must move with it; erasing from one
    // list only would pair it with another clone's component.
    EXPECT_EQ(pool->pooledComponents()[0].Get(), keep->GetComponent<Marker>());
    EXPECT_EQ(log.Count("Found null ref in pool: Box"), 2);
}

TEST_F(PoolFixture, TypedPoolHandsOutComponentsAndVisitsThemAll) {
    auto* pool = PoolManager::AddPool<Marker>(PoolSettings("Box", MakeTemplate("Box"), 2, true));
    // Asking a pool of 2 for three makes it grow by one, and the set shows that no clone is handed
    // out twice.
    std::vector<Marker*> taken = pool->GetPooledComponents(3);
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(std::set<Marker*>(taken.begin(), taken.end()).size(), 3u);
    int visited = 0;
    pool->ForEach([&](Marker* m) { visited += m->gameObject()->activeSelf() ? 1 : 0; });
    EXPECT_EQ(visited, 3);
}

TEST_F(PoolFixture, DestroyPoolForgetsTheName) {
    Pool* pool = SinglePool("Box", 1, true);
    pool->GetPooledObject();
    PoolManager::DestroyPool(pool);
    EXPECT_FALSE(PoolManager::PoolExists("Box"));
    Pool* again = SinglePool("Box", 1, true);
    EXPECT_TRUE(again->isRuntimeCreated());
}

TEST(PoolWithoutRegistry, LogsAndYieldsNull) {
    // No fixture and so no manager in this runtime: registering a pool and taking from an
    // unregistered one both give null.
    engine::LogCapture log;
    engine::Runtime runtime;
    EXPECT_EQ(PoolManager::AddPool(PoolSettings("Box", MakeTemplate("Box"), 1, true)), nullptr);
    Pool loose(PoolSettings("Loose", MakeTemplate("Box"), 1, true));
    EXPECT_EQ(loose.GetPooledObject(), nullptr);
    EXPECT_TRUE(log.Contains("[PoolManager]: Please, add PoolManager behaviour at scene."));
}

TEST(RuntimeGenericPoolTest, StopsAtItsMaximumAndReusesReturnedClones) {
    engine::Runtime runtime;
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    curbside::RuntimeGenericPool<Marker> pool(MakeTemplate("Coin"), 2, parent->transform());
    Marker* a = pool.GetPooledComponent();
    Marker* b = pool.GetPooledComponent();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(pool.GetPooledComponent(), nullptr);
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    pool.ReturnToPoolEverything();
    EXPECT_EQ(pool.GetPooledComponent(), a);
    // Here a is busy and b is free. Once b is destroyed one live clone remains, under the maximum
    // of 2, so the take makes a new one and the count is 2 again.
    engine::Destroy(b->gameObject());
    runtime.Step(0.01);
    EXPECT_NE(pool.GetPooledComponent(), nullptr);  // the destroyed one no longer counts
    EXPECT_EQ(pool.Count(), 2);
}
