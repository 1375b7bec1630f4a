/*
 * Runs the ring and bounce effects on a headless runtime and reads back the scale they give a
 * transform. The fixture tests take an effect from the shipped settings, bind it to an object,
 * trigger it and step the runtime, because the animations advance with its frames. Bounces are
 * copied out of the settings first, so binding one leaves the loaded settings alone. The last two
 * tests step no frames: one asks a bare bounce for a time on its curve, the other feeds the
 * settings reader partly broken JSON.
 */
#include "ParticlesFixture.h"

#include "core/particles/JuicyBounce.h"
#include "core/particles/RingEffectController.h"
#include "core/particles/SimpleBounce.h"

#include <nlohmann/json.hpp>

#include <cmath>

using curbside::JuicyBounce;
using curbside::RingEffectBehaviour;
using curbside::RingEffectController;
using curbside::SimpleBounce;
using particlestest::ParticlesFixture;

// The ring's scale runs from 0.1 to 0.1 + 2.0 = 2.1, the size asked for, and its colour from
// opaque red to clear blue. At progress t both red and alpha are therefore 1 - t: half way the
// scale is 1.1 and red is 0.5.
TEST_F(ParticlesFixture, RingGrowsFromATenthToItsSizeThroughTheGradientAndGoesBack) {
    auto* rings = engine::GameObject::Create("Rings")->AddComponent<RingEffectController>();
    rings->ringEffectPrefab = settings->ringEffectPrefab;
    // SpawnEffect is static and gets no gradient here, so the ring takes its colours from this
    // default.
    rings->defaultGradient = engine::Gradient::Between({1, 0, 0, 1}, {0, 0, 1, 0});
    rings->Initialise();
    ASSERT_NE(rings->ringEffectPool(), nullptr);
    EXPECT_EQ(rings->ringEffectPool()->size(), 1);

    auto ring = RingEffectController::SpawnEffect({2, 0, 1}, 2.1f, 1.0f, curbside::Ease::Type::Linear);
    ASSERT_NE(ring, nullptr);
    engine::GameObject* object = ring->ring();
    EXPECT_TRUE(object->activeSelf());
    EXPECT_NEAR(object->transform()->position().x, 2.0f, 1e-5f);
    // Before a frame has run the scale is 0, not the 0.1 that the growth starts from.
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 0.0f);
    StepSeconds(0.5f);
    // Progress is read back rather than taken as 0.5, so the checks below don't depend on how the
    // steps add up.
    const float t = ring->State();
    auto* view = object->GetComponent<RingEffectBehaviour>();
    EXPECT_NEAR(object->transform()->localScale().x, 0.1f + t * 2.0f, 1e-4f);
    EXPECT_NEAR(view->scale, 0.1f + t * 2.0f, 1e-4f);
    EXPECT_NEAR(view->color.r, 1.0f - t, 1e-4f);
    EXPECT_NEAR(view->color.a, 1.0f - t, 1e-4f);
    // That makes 1.1 seconds, past the ring's one second: the view keeps its final size while the
    // object is switched off.
    StepSeconds(0.6f);
    EXPECT_NEAR(view->scale, 2.1f, 1e-5f);
    EXPECT_FALSE(object->activeSelf());
    auto next = RingEffectController::SpawnEffect({0, 0, 0}, 1, 0.2f, curbside::Ease::Type::QuadOut);
    EXPECT_EQ(next->ring(), object);  // the one ring is reused
}

// The button starts at scale 2 to show that the bounce is relative to the scale it found: it has
// to dip below 1.9 and come back to 2, not to 1.
TEST_F(ParticlesFixture, SimpleBounceSquashesAndSettlesThenCallsBack) {
    engine::GameObject* button = engine::GameObject::Create("Button");
    button->transform()->SetLocalScale(glm::vec3(2.0f));
    SimpleBounce bounce = settings->simpleBounce;
    bounce.Initialise(button->transform());
    int done = 0;
    bounce.Bounce([&] { ++done; });
    // Higher than the scales expected here, so the first frame replaces it.
    float smallestX = 10;
    // Half a second of frames. The shipped bounce has to finish within it, or the callback count
    // below stays 0.
    for (int i = 0; i < 30; ++i) {
        runtime->Step(1.0 / 60.0);
        smallestX = std::min(smallestX, button->transform()->localScale().x);
    }
    EXPECT_EQ(done, 1);
    EXPECT_LT(smallestX, 2.0f * 0.95f);
    EXPECT_NEAR(button->transform()->localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(button->transform()->localScale().y, 2.0f, 1e-4f);
}

// The taps are one frame apart, so each lands while the bounce before it is still running, and
// that is what makes it deeper. After tap n the depth is 1 + n steps, held at maxBounceDepth once
// the sum passes it.
TEST_F(ParticlesFixture, JuicyBounceDeepensOnRepeatsUpToItsMaximum) {
    engine::GameObject* spawner = engine::GameObject::Create("Spawner");
    JuicyBounce bounce = settings->juicyBounce;
    bounce.Initialise(spawner->transform());
    bounce.Bounce();
    EXPECT_FLOAT_EQ(bounce.bounceDepth(), 1.0f);
    for (int tap = 1; tap <= 10; ++tap) {
        runtime->Step(1.0 / 60.0);
        bounce.Bounce();
        EXPECT_NEAR(bounce.bounceDepth(), std::min(1.0f + JuicyBounce::DEPTH_STEP * tap, bounce.maxBounceDepth), 1e-5f);
    }
    StepSeconds(1.0f);
    EXPECT_NEAR(spawner->transform()->localScale().x, 1.0f, 1e-4f);
    bounce.Bounce();  // after it settled, the next one starts shallow again
    EXPECT_FLOAT_EQ(bounce.bounceDepth(), 1.0f);
}

// A repeat that began again from the resting scale would snap the object there in one frame. The
// test measures the largest change per frame in a plain bounce and allows a repeat one and a half
// times that.
TEST_F(ParticlesFixture, JuicyBounceRepeatContinuesTheScaleWithoutAJump) {
    // How far the scale moves in one frame of an undisturbed bounce sets the bar.
    float normalStep = 0;
    {
        engine::GameObject* probe = engine::GameObject::Create("Probe");
        JuicyBounce b = settings->juicyBounce;
        b.Initialise(probe->transform());
        b.Bounce();
        // A new object has scale 1, so the first difference is a real movement.
        float last = 1;
        for (int i = 0; i < 30; ++i) {
            runtime->Step(1.0 / 60.0);
            normalStep = std::max(normalStep, std::abs(probe->transform()->localScale().x - last));
            last = probe->transform()->localScale().x;
        }
    }
    // The repeats fall at different points of the bounce, from 2 to 15 frames in, as a jump may
    // show at one point and not at another.
    for (int repeatAt : {2, 4, 7, 11, 15}) {
        SCOPED_TRACE(repeatAt);
        engine::GameObject* spawner = engine::GameObject::Create("Spawner");
        JuicyBounce bounce = settings->juicyBounce;
        bounce.Initialise(spawner->transform());
        bounce.Bounce();
        runtime->StepFrames(repeatAt);
        const float before = spawner->transform()->localScale().x;
        bounce.Bounce();
        runtime->Step(1.0 / 60.0);
        EXPECT_LE(std::abs(spawner->transform()->localScale().x - before), normalStep * 1.5f);
        // The repeat is one frame old, so it is cleared before the local bounce goes out of scope.
        bounce.Clear();
    }
}

// On the curve 1 + t the value 1.5 is reached at t = 0.5. The value 3 lies above the curve's
// highest point, 2, and gives the end time 1. The tolerance accepts a time that is near rather
// than exact.
TEST(JuicyBounceSearch, FindsTheFirstCurveTimeNearTheValue) {
    JuicyBounce bounce;
    bounce.bounceScaleX = engine::AnimationCurve::Linear(0, 1, 1, 2);  // 1 + t
    for (auto [value, expected] : std::vector<std::pair<float, float>>{{1.0f, 0.0f}, {1.5f, 0.5f}, {3.0f, 1.0f}})
        EXPECT_NEAR(bounce.FindStartTime(value), expected, 0.011f) << value;
}

// One bad entry must not cost the others: the good particle is kept, and each bad one adds an
// error that starts with its path in the JSON. The errors come in order, first the particles by
// index and then the two bounces.
TEST(ParticlesSettingsTest, BadEntriesAreReportedAndTheRestKept) {
    engine::Runtime runtime;
    std::vector<std::string> errors;
    auto s = curbside::ParticlesSettings::FromJson(nlohmann::json::parse(R"({
        "particles": [{"particleName": "Good", "emitters": [{"bursts": [{"count": 3}]}]},
                      {"particleName": "", "emitters": [{}]},
                      {"particleName": "NoEmitters", "emitters": []},
                      {"particleName": "Bad", "emitters": [{"startSize": [2, 1]}]}],
        "juicyBounce": {"maxBounceDepth": 9},
        "simpleBounce": {"bounceScaleX": {"keys": 4}}})"),
                                                   errors);
    ASSERT_EQ(s->particles.size(), 1u);
    EXPECT_EQ(s->particles[0].particleName, "Good");
    const std::vector<std::string> expectedStarts = {"particles[1].particleName", "particles[2].emitters",
                                                     "particles[3].emitters[0].startSize", "juicyBounce.maxBounceDepth",
                                                     "simpleBounce.bounceScaleX"};
    // This has to stop the test on a mismatch, because the loop below indexes expectedStarts by
    // the position in errors.
    ASSERT_EQ(errors.size(), expectedStarts.size());
    // rfind with position 0 matches at the start only, so the wording after the path is free to
    // change.
    for (std::size_t i = 0; i < errors.size(); ++i) EXPECT_EQ(errors[i].rfind(expectedStarts[i], 0), 0u) << errors[i];
    // The template builds the emitters it was given.
    engine::GameObject* clone = engine::Instantiate(s->particles[0].particlePrefab);
    ASSERT_NE(clone->GetComponent<engine::ParticleSystem>(), nullptr);
    EXPECT_EQ(clone->GetComponent<engine::ParticleSystem>()->settings.bursts.at(0).count, 3);
}
