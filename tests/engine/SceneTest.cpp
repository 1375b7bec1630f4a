/*
 * Runs scene loading and prefab building against a live Runtime. The scene and prefab builders are
 * lambdas that bump counters held by the test, so each check can tell how often a builder ran,
 * while Recorder components write the lifecycle messages they receive into a shared Journal. Scene
 * loads go through SceneManager, which builds at once outside a frame but holds a request made
 * during one until that frame's updates are over.
 */
#include "Recorder.h"

#include "engine/Prefab.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Weak.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::Journal;
using enginetest::Only;
using enginetest::Recorder;

TEST(Scene, LoadingReplacesSceneObjectsAndKeepsPersistentOnes) {
    Journal j;  // outlives the runtime, whose shutdown still reports
    Runtime rt;
    int builtB = 0;
    SceneManager::RegisterScene("A", [&] { GameObject::Create("inA")->AddComponent<Recorder>(&j, "inA"); });
    SceneManager::RegisterScene("B", [&] { ++builtB; GameObject::Create("inB"); });
    ASSERT_TRUE(SceneManager::LoadScene("A"));  // outside a frame: at once
    GameObject* keeper = GameObject::Create("keeper");
    GameObject::Create("keeperChild", keeper->transform());
    DontDestroyOnLoad(keeper);
    // A plain pointer would dangle after the load; the weak handle turns false once its object is
    // destroyed.
    Weak<GameObject> inA(GameObject::Find("inA"));

    // Puts the level clock near 1 s, so the zero read after the load proves a reset.
    rt.StepFrames(10, 0.1);
    auto* loader = keeper->AddComponent<Recorder>(&j, "loader");
    loader->onUpdate = [&] {
        if (SceneManager::ActiveSceneName() == "A") SceneManager::LoadScene("B");
        EXPECT_EQ(builtB, 0);  // during the frame the load only waits
    };
    rt.Step(0.1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
    EXPECT_EQ(builtB, 1);
    EXPECT_FALSE(inA);
    EXPECT_EQ(Only(j, "inA").back(), "OnDestroy");
    EXPECT_NE(GameObject::Find("keeperChild"), nullptr);
    EXPECT_NE(GameObject::Find("inB"), nullptr);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0, 1e-9);
    EXPECT_FALSE(SceneManager::LoadScene("nowhere"));
}

TEST(Scene, APrefabBuildsAFreshTreeEachTime) {
    Journal j;  // outlives the runtime, whose shutdown still reports
    Runtime rt;
    int built = 0;
    Prefab bus("Bus", [&](Transform* parent) {
        ++built;
        GameObject* root = GameObject::Create("whatever", parent);
        GameObject::Create("Wheel", root->transform());
        // built is already raised here, so the second instance reports as "bus2".
        root->AddComponent<Recorder>(&j, "bus" + std::to_string(built));
        return root;
    });
    GameObject* holder = GameObject::Create("holder");
    GameObject* a = Instantiate(bus, holder->transform());
    GameObject* b = Instantiate(bus, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    EXPECT_NE(a, b);
    // Instantiate gives the root the prefab's name, replacing "whatever".
    EXPECT_EQ(a->name(), "Bus");
    EXPECT_EQ(a->transform()->parent(), holder->transform());
    EXPECT_EQ(b->transform()->position(), glm::vec3(1, 2, 3));
    EXPECT_NE(a->transform()->Find("Wheel"), b->transform()->Find("Wheel"));
    EXPECT_EQ(Only(j, "bus2"), (Journal{"Awake", "OnEnable"}));
    EXPECT_EQ(Instantiate(Prefab{}), nullptr);
}
