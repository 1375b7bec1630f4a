#pragma once
// A headless runtime with the tween host made the way start-up makes it. Frames are 1/8 s so
// that progress adds up exactly in single precision.

#include "core/init/TweenInitModule.h"
#include "core/tween/Tween.h"
#include "core/tween/UpdateMethod.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <memory>

namespace tweentest {

constexpr double FRAME = 0.125;

// The trailing arguments every typed tween operation takes, for tables of cases.
struct Timing {
    float time = 1;
    float delay = 0;
    bool unscaled = false;
    curbside::UpdateMethod method = curbside::UpdateMethod::Update;
};

class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = std::make_unique<engine::Runtime>();
        TweenInitModule module;
        module.tweensLateUpdateCount = 30;
        host = module.CreateComponent();
    }
    void TearDown() override { runtime.reset(); }

    void Frames(int count) { runtime->StepFrames(count, FRAME); }

    using TweenInitModule = curbside::TweenInitModule;
    std::unique_ptr<engine::Runtime> runtime;
    curbside::Tween* host = nullptr;
};

}  // namespace tweentest
