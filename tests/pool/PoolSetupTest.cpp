/*
 * Checks the records that say how a pool is built and how an object taken from it is placed.
 * Setters on PooledObjectSettings store a value and raise a flag, and the pool then applies the
 * flagged values in an order of its own, whatever the order of the calls. The fixture tests see
 * this on objects from a live pool, while the others read the records directly. The last test
 * covers how a multi pool's weights are shared out.
 */
#include "PoolFixture.h"

#include "core/pool/PooledObjectSettings.h"

#include <glm/gtc/epsilon.hpp>

#include <functional>
#include <vector>

using curbside::MultiPoolPrefab;
using curbside::Pool;
using curbside::PooledObjectSettings;
using curbside::PoolManager;
using curbside::PoolSettings;
using curbside::PoolType;
using pooltest::MakeTemplate;
using pooltest::PoolFixture;

namespace {

// Compares each component within 0.0001, since reparenting under a scaled holder goes through
// divisions that round.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

}  // namespace

// The holder stands at x = 10 with scale 2, so a mix-up of world and local values shows in the
// numbers. The setters are called in another order than the values are applied, which shows that
// the calls don't decide it.
TEST_F(PoolFixture, SetupAppliesTheFlaggedValuesInItsFixedOrder) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->transform()->SetPosition({10, 0, 0});
    holder->transform()->SetLocalScale(glm::vec3(2.0f));
    struct Case {
        const char* what;
        std::function<PooledObjectSettings()> settings;
        glm::vec3 worldPosition;
        glm::vec3 localScale;
    };
    const std::vector<Case> cases = {
        // The parent comes first, so a world position lands where asked under it; reparenting
        // keeps the world scale, hence half the local scale under the doubled holder.
        {"parent then world",
         [&] {
             return PooledObjectSettings().SetPosition({1, 2, 3}).SetParrent(holder->transform());
         },
         {1, 2, 3},
         {0.5f, 0.5f, 0.5f}},
        // A local position is applied after the world one and wins.
        {"world then local",
         [&] {
             // The local x of 1 is doubled by the holder and added to its 10, which gives 12. The
             // world position is set later in the chain and still loses.
             return PooledObjectSettings().SetLocalPosition({1, 0, 0}).SetPosition({5, 5, 5}).SetParrent(
                 holder->transform());
         },
         {12, 0, 0},
         {0.5f, 0.5f, 0.5f}},
        {"uniform scale", [] { return PooledObjectSettings().SetLocalScale(3.0f); }, {0, 0, 0}, {3, 3, 3}},
        {"nothing flagged", [] { return PooledObjectSettings(); }, {0, 0, 0}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the pool of the pass before, so the name can be used again and the object doesn't
        // carry over an earlier parent or scale.
        PoolManager::Unload();
        Pool* pool = SinglePool("Box", 1, false);
        engine::GameObject* o = pool->GetPooledObject(c.settings());
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(Near(o->transform()->position(), c.worldPosition));
        EXPECT_TRUE(Near(o->transform()->localScale(), c.localScale));
    }
}

// Both rotations turn about y, by 45 and 90 degrees, so the result tells which was applied last.
// The local one wins although its setter is called first.
TEST_F(PoolFixture, LocalRotationOverridesAnEarlierWorldEulerRotation) {
    Pool* pool = SinglePool("Box", 1, false);
    auto settings = PooledObjectSettings()
                        .SetLocalRotation(engine::Transform::EulerToQuaternion({0, 45, 0}))
                        .SetEulerRotation({0, 90, 0});
    engine::GameObject* o = pool->GetPooledObject(settings);
    EXPECT_NEAR(o->transform()->eulerAngles().y, 45.0f, 1e-3f);
}

// The pool goes by the active state to tell which objects are free. With one object and no growth,
// the second request can only be met by the one already handed out, so getting it again shows that
// it still counts as free.
TEST_F(PoolFixture, ActivateFalseLeavesTheCloneInactiveAndStillFree) {
    Pool* pool = SinglePool("Box", 1, false);
    engine::GameObject* o = pool->GetPooledObject(PooledObjectSettings(false));
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(pool->GetPooledObject(), o);
}

// The flag tells a value that was set from one left at its default. That matters for the parent:
// null is a valid request, and it still raises the flag.
TEST(PooledObjectSettingsTest, EverySetterRaisesItsOwnFlag) {
    struct Case {
        const char* what;
        std::function<void(PooledObjectSettings&)> set;
        std::function<bool(const PooledObjectSettings&)> flag;
    };
    const std::vector<Case> cases = {
        {"position",
         [](auto& s) {
             s.SetPosition({1, 0, 0});
         },
         [](auto& s) { return s.applyPosition; }},
        {"localPosition",
         [](auto& s) {
             s.SetLocalPosition({1, 0, 0});
         },
         [](auto& s) { return s.applyLocalPosition; }},
        {"euler",
         [](auto& s) {
             s.SetEulerRotation({1, 0, 0});
         },
         [](auto& s) { return s.applyEulerRotation; }},
        {"localEuler",
         [](auto& s) {
             s.SetLocalEulerRotation({1, 0, 0});
         },
         [](auto& s) { return s.applyLocalEulerRotation; }},
        {"rotation",
         [](auto& s) {
             s.SetRotation({1, 0, 0, 0});
         },
         [](auto& s) { return s.applyRotation; }},
        {"localRotation",
         [](auto& s) {
             s.SetLocalRotation({1, 0, 0, 0});
         },
         [](auto& s) { return s.applyLocalRotation; }},
        {"scale", [](auto& s) { s.SetLocalScale(2.0f); }, [](auto& s) { return s.applyLocalScale; }},
        {"parent", [](auto& s) { s.SetParrent(nullptr); }, [](auto& s) { return s.applyParrent; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PooledObjectSettings s;
        EXPECT_FALSE(c.flag(s));
        c.set(s);
        EXPECT_TRUE(c.flag(s));
        // Each bool counts as 0 or 1, so a sum of 1 proves that no other flag was raised along the
        // way. A new flag has to be added here by hand to be covered.
        int raised = s.applyPosition + s.applyLocalPosition + s.applyEulerRotation + s.applyLocalEulerRotation +
                     s.applyRotation + s.applyLocalRotation + s.applyLocalScale + s.applyParrent;
        EXPECT_EQ(raised, 1);
    }
}

TEST(PoolSettingsTest, ConstructorsAndChainsFillTheRecord) {
    engine::Runtime runtime;
    PoolSettings named("Custom", MakeTemplate("Box"), 4, false);
    EXPECT_EQ(named.name, "Custom");
    EXPECT_EQ(named.type, PoolType::Single);
    EXPECT_EQ(named.size, 4);
    EXPECT_FALSE(named.autoSizeIncrement);

    // Without a name of its own the pool takes that of its template.
    PoolSettings byTemplate(MakeTemplate("Box"), 2, true);
    EXPECT_EQ(byTemplate.name, "Box");

    PoolSettings multi("Mixed", {{MakeTemplate("A"), 1, false}}, 3, true);
    EXPECT_EQ(multi.type, PoolType::Multi);

    PoolSettings chained = PoolSettings().SetName("X").SetSize(7).SetAutoSizeIncrement(false).SetType(PoolType::Multi);
    EXPECT_EQ(chained.name, "X");
    EXPECT_EQ(chained.size, 7);
    // Reset goes back to the defaults and not to the values the chain started with: size 10,
    // growth on and no name.
    chained.Reset();
    EXPECT_EQ(chained.size, 10);
    EXPECT_TRUE(chained.autoSizeIncrement);
    EXPECT_TRUE(chained.name.empty());

    Pool pool(named);
    // Goes the other way, from a live pool back to a record that describes it, template included.
    PoolSettings copy(pool);
    EXPECT_EQ(copy.name, "Custom");
    EXPECT_EQ(copy.size, 4);
    EXPECT_EQ(copy.singlePoolPrefab.name(), "Box");
}

// Locked weights stay, and the unlocked ones share what is left of 100 whatever they held before.
// A remainder goes to the first: 100 over three gives 34, 33, 33. With 70 locked, two others get
// 15 each. A locked 120 leaves nothing, so the share is 0 rather than negative. If all are locked
// the sum may stay away from 100, as with 5 and 7.
TEST(MultiPoolPrefabTest, RecalculateWeightsSharesWhatLockedWeightsLeave) {
    struct Case {
        std::vector<std::pair<int, bool>> before;  // weight, locked
        std::vector<int> after;
    };
    const std::vector<Case> cases = {
        {{{0, false}, {0, false}}, {50, 50}},
        {{{0, false}, {0, false}, {0, false}}, {34, 33, 33}},
        {{{70, true}, {0, false}, {0, false}}, {70, 15, 15}},
        {{{120, true}, {9, false}}, {120, 0}},
        {{{5, true}, {7, true}}, {5, 7}},
    };
    for (const Case& c : cases) {
        std::vector<MultiPoolPrefab> list;
        // An empty prefab will do, as only the weights and locks take part.
        for (auto [w, locked] : c.before) list.push_back({engine::Prefab(), w, locked});
        MultiPoolPrefab::RecalculateWeights(list);
        std::vector<int> weights;
        for (auto& p : list) weights.push_back(p.weight);
        EXPECT_EQ(weights, c.after);
    }
}
