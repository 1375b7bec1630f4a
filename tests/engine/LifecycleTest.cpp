#include "Recorder.h"

#include "engine/Runtime.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::Journal;
using enginetest::Only;
using enginetest::Recorder;

TEST(Lifecycle, CallsComeInTheEngineOrderAcrossTheFirstFrames) {
    Journal j;  // outlives the runtime, whose shutdown still reports
    Runtime rt;
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>(&j, "a");
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));

    rt.Step(0.02);  // exactly one fixed step
    EXPECT_EQ(Only(j, "a"), (Journal{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST(Lifecycle, UpdatesFollowCreationOrder) {
    Journal j;  // outlives the runtime, whose shutdown still reports
    Runtime rt;
    for (const char* tag : {"x", "y", "z"}) GameObject::Create(tag)->AddComponent<Recorder>(&j, tag);
    j.clear();
    rt.Step(0.001);
    Journal updates;
    for (auto& e : j)
        if (e.find(".Update") != std::string::npos) updates.push_back(e);
    EXPECT_EQ(updates, (Journal{"x.Update", "y.Update", "z.Update"}));
}

TEST(Lifecycle, BehaviourCreatedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    Journal j;  // outlives the runtime, whose shutdown still reports
    Runtime rt;
    auto* maker = GameObject::Create("maker")->AddComponent<Recorder>(&j, "maker");
    bool made = false;
    maker->onUpdate = [&] {
        if (made) return;
        made = true;
        GameObject::Create("late")->AddComponent<Recorder>(&j, "late");
    };
    rt.Step(0.001);
    // It was awoken and enabled at creation, but neither started nor updated in that frame.
    EXPECT_EQ(Only(j, "late"), (Journal{"Awake", "OnEnable"}));
    rt.Step(0.001);
    EXPECT_EQ(Only(j, "late"), (Journal{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST(Lifecycle, StartWaitsUntilTheBehaviourIsFirstActiveAndEnabled) {
    Journal j;  // outlives the runtime, whose shutdown still reports
    Runtime rt;
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>(&j, "a");
    r->SetEnabled(false);
    rt.StepFrames(3);
    EXPECT_EQ(Only(j, "a"), (Journal{"Awake", "OnEnable", "OnDisable"}));
    r->SetEnabled(true);
    rt.Step(0.001);
    EXPECT_EQ(Only(j, "a"), (Journal{"Awake", "OnEnable", "OnDisable", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST(Lifecycle, ComponentAddedToAnInactiveObjectIsAwokenOnFirstActivation) {
    Journal j;  // outlives the runtime, whose shutdown still reports
    Runtime rt;
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Recorder>(&j, "a");
    rt.Step(0.001);
    EXPECT_TRUE(j.empty());
    go->SetActive(true);
    EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
}

TEST(Lifecycle, FocusReachesActiveBehavioursOnly) {
    Journal j;  // outlives the runtime, whose shutdown still reports
    Runtime rt;
    GameObject::Create("on")->AddComponent<Recorder>(&j, "on");
    GameObject* off = GameObject::Create("off");
    off->AddComponent<Recorder>(&j, "off");
    off->SetActive(false);
    rt.Step(0.001);
    j.clear();
    rt.SetFocus(false);
    EXPECT_EQ(j, (Journal{"on.Unfocus"}));
}

TEST(Lifecycle, NoUpdatePassCallsADisabledBehaviour) {
    Journal j;  // outlives the runtime, whose shutdown still reports
    Runtime rt;
    auto* r = GameObject::Create("a")->AddComponent<Recorder>(&j, "a");
    rt.Step(0.001);
    r->SetEnabled(false);
    j.clear();
    rt.StepFrames(3, 0.02);
    EXPECT_TRUE(j.empty());
}
