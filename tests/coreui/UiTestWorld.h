/*
 * Gives UI tests a fixture and pages that count the calls they receive. SetUp prepares the runtime
 * but no UI: a test calls MakeRoot first, because AddPage and InitialiseController use the
 * pointers it sets. Pages are added next, then InitialiseController sets up the controller and
 * after it the pages. Frames and Seconds then move the runtime on.
 */
#pragma once
// A headless runtime on a 1080 x 1920 screen with the settings preferences and the tween host,
// plus helpers that build a UI root with pages the way the game scene does.

#include "core/init/TweenInitModule.h"
#include "core/save/PrefsSettings.h"
#include "core/ui/UIController.h"
#include "core/ui/UIPage.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace coreuitest {

constexpr double FRAME = 1.0 / 60.0;

// A page whose animations only count; the test reports their end.
class CountingPage : public curbside::UIPage {
public:
    int initialised = 0, shown = 0, hidden = 0, unloaded = 0;
    void Initialise() override { ++initialised; }
    void PlayShowAnimation() override { ++shown; }
    void PlayHideAnimation() override { ++hidden; }
    // Unlike the other overrides, this one also calls the base, so the page's own unloading still
    // takes place.
    void Unload() override {
        ++unloaded;
        UIPage::Unload();
    }
};
// These types differ in nothing but their identity, which lets one test tell several counting
// pages apart by type.
class PageA final : public CountingPage {};
class PageB final : public CountingPage {};
class PageNeverAdded final : public CountingPage {};

class UiTestWorld : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = std::make_unique<engine::Runtime>();
        engine::Screen::SetSize(1080, 1920);
        curbside::PrefsSettings::Initialise(curbside::PrefsSettings::CreateDefault());
        curbside::TweenInitModule().CreateComponent();
    }
    void TearDown() override { runtime.reset(); }

    // A second call replaces both pointers; it does not destroy the earlier root.
    engine::GameObject* MakeRoot() {
        root = engine::GameObject::Create("UI");
        root->AddComponent<engine::ui::RectTransform>();
        root->AddComponent<engine::ui::Canvas>();
        root->AddComponent<engine::ui::CanvasScaler>();
        root->AddComponent<engine::ui::GraphicRaycaster>();
        controller = root->AddComponent<curbside::UIController>();
        return root;
    }
    template <typename Page>
    Page* AddPage(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Create(name, root->transform());
        object->AddComponent<engine::ui::RectTransform>()->Stretch();
        object->AddComponent<engine::ui::Canvas>();
        object->AddComponent<engine::ui::GraphicRaycaster>();
        return object->AddComponent<Page>();
    }
    void InitialiseController() {
        controller->Initialise();
        controller->InitialisePages();
    }
    void Frames(int count) { runtime->StepFrames(count, FRAME); }
    // Rounds to the nearest frame. Without the added half, a quotient just under a whole number
    // would lose a frame: 0.99 s is 59.4 frames, becomes 59.9 and is cut to 59.
    void Seconds(double seconds) { runtime->StepFrames(static_cast<int>(seconds / FRAME + 0.5), FRAME); }

    // Declared before the runtime, so it is destroyed after it and can still capture what is
    // logged during teardown.
    engine::LogCapture log;
    std::unique_ptr<engine::Runtime> runtime;
    engine::GameObject* root = nullptr;
    curbside::UIController* controller = nullptr;
};

}  // namespace coreuitest
