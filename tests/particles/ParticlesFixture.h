/*
 * Base for the particle tests: it sets up a fresh runtime and controller for each test and offers
 * helpers to pass time and to look for a burst in the active list.
 */
#pragma once
// A headless runtime with the pool registry, the tween host and a particles controller that
// knows the shipped effects.

#include "core/init/TweenInitModule.h"
#include "core/particles/ParticlesController.h"
#include "core/particles/ParticlesSettings.h"
#include "core/pool/PoolManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>

namespace particlestest {

class ParticlesFixture : public ::testing::Test {
protected:
    // The order matters: the pool registry and the tween host come before the controller, and the
    // controller gets its effect list before Initialise.
    void SetUp() override {
        runtime = std::make_unique<engine::Runtime>();
        engine::GameObject::Create("Pool Manager")->AddComponent<curbside::PoolManager>();
        curbside::TweenInitModule().CreateComponent();
        settings = curbside::ParticlesSettings::Load();
        ASSERT_NE(settings, nullptr);
        controller = engine::GameObject::Create("Particles")->AddComponent<curbside::ParticlesController>();
        controller->particles = settings->particles;
        controller->Initialise();
    }
    void TearDown() override { runtime.reset(); }
    // Rounds to the nearest frame at 60 a second: 0.2 s gives 12 frames.
    void StepSeconds(float seconds) { runtime->StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    static bool IsActive(const std::shared_ptr<curbside::ParticleCase>& c) {
        const auto& list = curbside::ParticlesController::ActiveParticles();
        return std::find(list.begin(), list.end(), c) != list.end();
    }

    // Declared first, so it captures from before the runtime exists until after it is gone.
    engine::LogCapture log;
    std::unique_ptr<engine::Runtime> runtime;
    std::shared_ptr<curbside::ParticlesSettings> settings;
    curbside::ParticlesController* controller = nullptr;
};

}  // namespace particlestest
