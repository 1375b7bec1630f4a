/*
 * Covers what Destroy does to objects, components and Weak handles, with Recorder behaviours
 * writing their callbacks into a Journal. Destroy leaves the removal to the end of Runtime::Step,
 * so the tests that call it step before they look at handles or the object count. Functions hung
 * on a recorder let a test destroy or create objects in the middle of a pass.
 */
#include "Recorder.h"

#include "engine/Runtime.h"
#include "engine/Weak.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::Journal;
using enginetest::Only;
using enginetest::Recorder;

TEST(Destroy, HappensAtTheEndOfTheFrameAndClearsWeakHandles) {
    Journal j;  // outlives the runtime, whose shutdown still reports
    Runtime rt;
    GameObject* go = GameObject::Create("doomed");
    GameObject* child = GameObject::Create("child", go->transform());
    auto* r = go->AddComponent<Recorder>(&j, "doomed");
    Weak<GameObject> weakGo(go), weakChild(child);
    Weak<Recorder> weakR(r);
    Weak<Transform> weakT(go->transform());

    auto* killer = GameObject::Create("killer")->AddComponent<Recorder>(&j, "killer");
    killer->onUpdate = [&] {
        if (GameObject* g = weakGo.Get()) Destroy(g);
        EXPECT_TRUE(weakGo.IsAlive());  // still there for the rest of this frame
    };
    rt.Step(0.001);
    EXPECT_FALSE(weakGo);
    EXPECT_FALSE(weakChild);
    EXPECT_FALSE(weakR);
    EXPECT_FALSE(weakT);
    // LateUpdate still comes after the request, which proves that the frame runs to its end first.
    // FixedUpdate is missing because a step of 0.001 is too short for a fixed step.
    EXPECT_EQ(Only(j, "doomed"), (Journal{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"}));
    // The child went with its parent, so the killer is the one object left.
    EXPECT_EQ(rt.ObjectCount(), 1u);
}

TEST(Destroy, ASlotReusedByANewObjectDoesNotReviveOldHandles) {
    Runtime rt;
    GameObject* first = GameObject::Create("first");
    Weak<GameObject> old(first);
    Destroy(first);
    rt.Step(0.001);
    // Created only after the step has removed the first object, so that it can take over the freed
    // place. The old handle must stay empty even then.
    GameObject* second = GameObject::Create("second");
    Weak<GameObject> fresh(second);
    EXPECT_FALSE(old);
    EXPECT_EQ(fresh.Get(), second);
    EXPECT_FALSE(Weak<GameObject>{});
}

TEST(Destroy, ObjectsDestroyedFromOnDestroyGoInTheSameFrame) {
    Journal j;  // outlives the runtime, whose shutdown still reports
    Runtime rt;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* ra = a->AddComponent<Recorder>(&j, "a");
    b->AddComponent<Recorder>(&j, "b");
    Weak<GameObject> wb(b);
    // Runs while a is being removed, so b is requested when the removal is already under way and
    // must still go in the same step. The object created here is not swept up with them and
    // accounts for the final count of 1.
    ra->onDestroy = [&] {
        if (GameObject* g = wb.Get()) Destroy(g);
        GameObject::Create("born-in-ondestroy");
    };
    Destroy(a);
    Destroy(a);  // a second request is harmless
    rt.Step(0.001);
    EXPECT_FALSE(wb);
    EXPECT_EQ(Only(j, "a").back(), "OnDestroy");
    EXPECT_EQ(Only(j, "b").back(), "OnDestroy");
    EXPECT_EQ(rt.ObjectCount(), 1u);
}

TEST(Destroy, AComponentAloneLeavesItsObject) {
    Journal j;  // outlives the runtime, whose shutdown still reports
    Runtime rt;
    GameObject* go = GameObject::Create("go");
    auto* r = go->AddComponent<Recorder>(&j, "r");
    // Only the component is requested, so the object keeps its transform and can still be asked
    // for other components.
    Destroy(r);
    rt.Step(0.001);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Only(j, "r"), (Journal{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"}));
    Destroy(go->transform());  // refused: a transform goes with its object
    rt.Step(0.001);
    EXPECT_NE(go->transform(), nullptr);
}

TEST(Destroy, BehavioursAddedAndRemovedDuringAPassKeepTheOthersUpdating) {
    Journal j;  // outlives the runtime, whose shutdown still reports
    Runtime rt;
    std::vector<Recorder*> rs;
    for (int i = 0; i < 5; ++i) rs.push_back(GameObject::Create("o")->AddComponent<Recorder>(&j, std::to_string(i)));
    // Removes the next behaviour in line and adds a new one while the update pass is running,
    // which must neither skip nor repeat the others.
    rs[0]->onUpdate = [&] {
        Destroy(rs[1]->gameObject());
        GameObject::Create("new")->AddComponent<Recorder>(&j, "new");
    };
    rt.Step(0.001);
    // Has to be cleared before the next step: rs[1] points to a destroyed component by then, and a
    // second "new" would be added.
    rs[0]->onUpdate = nullptr;
    j.clear();
    rt.Step(0.001);
    Journal updates;
    for (auto& e : j)
        if (e.find(".Update") != std::string::npos) updates.push_back(e);
    EXPECT_EQ(updates, (Journal{"0.Update", "2.Update", "3.Update", "4.Update", "new.Update"}));
}

// Nothing calls Destroy or Step here; the end of the scope alone must run the callbacks. The
// handle lives longer than the runtime and has to report the object as gone afterwards.
TEST(Destroy, ShuttingDownTheRuntimeDestroysEverythingWithCallbacks) {
    Journal j;
    Weak<GameObject> survivor;
    {
        Runtime rt;
        GameObject* go = GameObject::Create("go");
        go->AddComponent<Recorder>(&j, "go");
        survivor = go;
    }
    EXPECT_FALSE(survivor);
    EXPECT_EQ(Only(j, "go").back(), "OnDestroy");
}
