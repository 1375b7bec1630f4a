/*
 * Drives particle systems by hand and checks their emission, ageing, motion, look and child
 * systems. A test fills in settings, hangs a system on a new object, calls Play or Emit and then
 * moves time on with Simulate, so the age of the particles is known at each check. The runtime is
 * created first because the objects live in it, and loops over cases make a new one per pass to
 * keep their systems apart. The last test needs no runtime and checks the JSON reader against a
 * table.
 */
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/particles/ParticleSystem.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using engine::ParticleSystem;
using engine::ParticleSystemSettings;

namespace {

// The returned pointer is borrowed: the component belongs to its game object, so callers must not
// delete it or use it after the runtime is gone. Settings go in before Play, which already emits
// the burst at time 0.
ParticleSystem* MakeSystem(const ParticleSystemSettings& settings, const char* name = "Emitter") {
    auto* s = engine::GameObject::Create(name)->AddComponent<ParticleSystem>();
    s->settings = settings;
    return s;
}

// Both ends of the lifetime range are equal, so the particles of a burst die together at a known
// time. The short duration ends emission early and leaves the lifetime to decide when the system
// is over.
ParticleSystemSettings Burst(int count, float lifetime) {
    ParticleSystemSettings s;
    s.bursts = {{0, count}};
    s.startLifetime = {lifetime, lifetime};
    s.duration = 0.1f;
    return s;
}

}  // namespace

TEST(ParticleSystemTest, BurstsComeOutAtTheirTimeAndDieAfterTheirLifetime) {
    engine::Runtime runtime;
    ParticleSystemSettings settings = Burst(10, 0.5f);
    // The helper's 0.1 seconds would end the cycle before the second burst at 0.5.
    settings.duration = 1.0f;
    settings.bursts.push_back({0.5f, 4});
    ParticleSystem* s = MakeSystem(settings);
    s->Play();
    EXPECT_EQ(s->particleCount(), 10);  // the burst at 0 comes out at once
    s->Simulate(0.3f);
    EXPECT_EQ(s->particleCount(), 10);
    s->Simulate(0.3f);  // t = 0.6: the first burst has died, the second is out
    EXPECT_EQ(s->particleCount(), 4);
    EXPECT_TRUE(s->IsAlive());
    s->Simulate(0.5f);
    EXPECT_FALSE(s->isEmitting());
    EXPECT_EQ(s->particleCount(), 0);
    EXPECT_FALSE(s->IsAlive());
    EXPECT_FALSE(s->isPlaying());
}

TEST(ParticleSystemTest, ParticlesEmittedIntoAStoppedSystemAgeAndDie) {
    engine::Runtime runtime;
    ParticleSystemSettings settings = Burst(0, 0.4f);
    settings.rateOverTime = 50;
    ParticleSystem* s = MakeSystem(settings);
    s->Emit(5);
    EXPECT_EQ(s->particleCount(), 5);
    s->Simulate(0.2f);
    EXPECT_EQ(s->particleCount(), 5);  // no emission of its own while stopped
    s->Simulate(0.3f);
    EXPECT_EQ(s->particleCount(), 0);
    EXPECT_FALSE(s->IsAlive());
}

TEST(ParticleSystemTest, RateEmitsPerSecondAndLoopingKeepsGoing) {
    struct Case {
        bool looping;
        bool aliveAfterThreeSeconds;
    };
    for (const Case& c : std::vector<Case>{{false, false}, {true, true}}) {
        engine::Runtime runtime;
        ParticleSystemSettings settings;
        settings.rateOverTime = 20;
        settings.duration = 1;
        settings.looping = c.looping;
        settings.startLifetime = {0.3f, 0.3f};
        ParticleSystem* s = MakeSystem(settings);
        s->Play();
        // Four steps make 0.2 seconds, which at 20 a second gives 4 particles, all younger than
        // their 0.3 second lifetime.
        for (int i = 0; i < 4; ++i) s->Simulate(0.05f);
        EXPECT_EQ(s->particleCount(), 4);  // one per twentieth of a second, none dead yet
        // These bring the time to 3 seconds. Without looping, emission ends at 1 and the last
        // particles are gone by about 1.3.
        for (int i = 0; i < 56; ++i) s->Simulate(0.05f);
        EXPECT_EQ(s->IsAlive(), c.aliveAfterThreeSeconds);
        EXPECT_EQ(s->isEmitting(), c.looping);
    }
}

// After 0.1 seconds a speed of 2 gives x = 0.2, and a gravity of -10 gives a vertical speed of -1.
// No drag is set, so x also depends on the default not slowing the particles. The height is only
// checked to be below 5, as the exact drop, about 0.05, varies with the order in which a step
// updates speed and position.
TEST(ParticleSystemTest, MotionFollowsSpeedDirectionGravityAndDrag) {
    engine::Runtime runtime;
    ParticleSystemSettings settings = Burst(5, 10);
    settings.startSpeed = {2, 2};
    settings.direction = {1, 0, 0};
    settings.spreadAngle = 0;
    settings.gravity = {0, -10, 0};
    ParticleSystem* s = MakeSystem(settings);
    // Moved before Play, as the burst comes out inside that call.
    s->transform()->SetPosition({0, 5, 0});
    s->Play();
    for (int i = 0; i < 10; ++i) s->Simulate(0.01f);
    for (const auto& p : s->Particles()) {
        EXPECT_NEAR(p.position.x, 0.2f, 1e-4f);
        EXPECT_LT(p.position.y, 5.0f);  // fallen
        EXPECT_NEAR(p.velocity.y, -1.0f, 1e-4f);
    }
}

// The spread is measured from the axis to the edge of the cone, so 180 degrees covers the whole
// sphere. With 200 particles the widest angle has to reach four fifths of the spread, for example
// 24 of 30 degrees.
TEST(ParticleSystemTest, SpreadKeepsDirectionsInsideTheCone) {
    for (float spread : {0.0f, 30.0f, 90.0f, 180.0f}) {
        engine::Runtime runtime;
        ParticleSystemSettings settings = Burst(200, 1);
        // The cap is set to the burst size so that it can't cut the sample short.
        settings.maxParticles = 200;
        settings.spreadAngle = spread;
        settings.direction = {0, 0, 1};
        ParticleSystem* s = MakeSystem(settings);
        s->Play();
        float widest = 0;
        for (const auto& p : s->Particles()) {
            // The direction is +z, so the z part of the unit velocity is the cosine of the angle.
            // Rounding can push it just past 1, where acos gives NaN, hence the clamp. The default
            // start speed must not be zero, or there is no direction to measure.
            const float angle = glm::degrees(std::acos(std::clamp(glm::normalize(p.velocity).z, -1.0f, 1.0f)));
            EXPECT_LE(angle, spread + 0.1f);
            widest = std::max(widest, angle);
        }
        EXPECT_GE(widest, spread * 0.8f);  // and uses the cone, not a line
    }
}

// The curves multiply the start values. A quarter into a life of one second the size is 2 * 0.75 =
// 1.5, and red and alpha are 1 * 0.75. Green stays at its starting 0.5 because its gradient is 1
// throughout.
TEST(ParticleSystemTest, SizeAndColourFollowTheirCurvesOverLife) {
    engine::Runtime runtime;
    ParticleSystemSettings settings = Burst(1, 1);
    settings.startSize = {2, 2};
    settings.startColor = {1, 0.5f, 1, 1};
    settings.sizeOverLifetime = engine::AnimationCurve::Linear(0, 1, 1, 0);
    settings.colorOverLifetime = engine::Gradient::Between({1, 1, 1, 1}, {0, 1, 1, 0});
    ParticleSystem* s = MakeSystem(settings);
    s->Play();
    s->Simulate(0.25f);
    const auto& p = s->Particles().at(0);
    EXPECT_NEAR(p.size, 1.5f, 1e-3f);
    EXPECT_NEAR(p.color.r, 0.75f, 1e-3f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.75f, 1e-3f);
}

// The cap holds for both ways in: the burst of 100 is cut to 7, and Emit then finds no room for
// more.
TEST(ParticleSystemTest, MaxParticlesCapsEmission) {
    engine::Runtime runtime;
    ParticleSystemSettings settings = Burst(100, 1);
    settings.maxParticles = 7;
    ParticleSystem* s = MakeSystem(settings);
    s->Play();
    s->Emit(10);
    EXPECT_EQ(s->particleCount(), 7);
}

// The system moves after the particle was born at the origin. In world space the particle stays at
// 0, in local space it is carried along to 3. Its speed is 0 and no time is simulated, so nothing
// else can move it.
TEST(ParticleSystemTest, LocalSpaceParticlesMoveWithTheSystem) {
    for (bool world : {true, false}) {
        engine::Runtime runtime;
        ParticleSystemSettings settings = Burst(1, 5);
        settings.startSpeed = {0, 0};
        settings.worldSpace = world;
        ParticleSystem* s = MakeSystem(settings);
        s->Play();
        s->transform()->SetPosition({3, 0, 0});
        EXPECT_NEAR(s->WorldPosition(s->Particles()[0]).x, world ? 0.0f : 3.0f, 1e-5f);
    }
}

// The root emits nothing itself, so the particles counted are the child's. They live 2 seconds and
// outlast the root's cycle of 0.1, which is why IsAlive(false), asking the root alone, differs
// from IsAlive() at half a second.
TEST(ParticleSystemTest, PlayStopAndAliveCoverChildSystems) {
    engine::Runtime runtime;
    ParticleSystem* root = MakeSystem(Burst(0, 1), "Root");
    root->settings.duration = 0.1f;
    auto* childObject = engine::GameObject::Create("Child", root->transform());
    auto* child = childObject->AddComponent<ParticleSystem>();
    child->settings = Burst(3, 2);
    root->Play();
    EXPECT_EQ(child->particleCount(), 3);
    root->Simulate(0.5f);  // the root's own cycle ends; the child's particles live on
    EXPECT_FALSE(root->IsAlive(false));
    EXPECT_TRUE(root->IsAlive());
    // With both flags set, the child's particles are gone at once instead of living out their
    // time.
    root->Stop(true, true);
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_FALSE(root->IsAlive());
}

// Neither system has been played: being enabled is enough to be listed. The comparison also fixes
// the order, which here is that of creation.
TEST(ParticleSystemTest, ActiveListsEnabledSystemsForTheRenderer) {
    engine::Runtime runtime;
    ParticleSystem* a = MakeSystem(Burst(1, 1), "A");
    ParticleSystem* b = MakeSystem(Burst(1, 1), "B");
    EXPECT_EQ(ParticleSystem::Active(), (std::vector<ParticleSystem*>{a, b}));
    a->gameObject()->SetActive(false);
    EXPECT_EQ(ParticleSystem::Active(), (std::vector<ParticleSystem*>{b}));
}

// Each rejected entry has a single fault, so the error has to start with that key. The faults
// include a range with its minimum above its maximum, a colour without its fourth component, a
// negative count and a direction of zero length.
TEST(ParticleSystemSettingsTest, ReadsAndChecksTheJsonForm) {
    struct Case {
        const char* json;
        bool ok;
        const char* errorStart;
    };
    const std::vector<Case> cases = {
        {R"({"bursts": [{"time": 0, "count": 5}], "startSpeed": [1, 2], "direction": [0, 0, 1]})", true, ""},
        {R"({"startSpeed": [3, 2]})", false, "startSpeed"},
        {R"({"startColor": [1, 1, 1]})", false, "startColor"},
        {R"({"maxParticles": 100000})", false, "maxParticles"},
        {R"({"bursts": [{"count": -1}]})", false, "bursts[0]"},
        {R"({"direction": [0, 0, 0]})", false, "direction"},
        {R"({"sizeOverLifetime": {"nokeys": 1}})", false, "sizeOverLifetime"},
        {R"({"colorOverLifetime": {"alphaKeys": [{"alpha": 2}]}})", false, "colorOverLifetime"},
    };
    for (const Case& c : cases) {
        ParticleSystemSettings s;
        std::string error;
        EXPECT_EQ(ParticleSystemSettings::FromJson(nlohmann::json::parse(c.json), s, error), c.ok) << c.json;
        EXPECT_EQ(error.rfind(c.errorStart, 0), 0u) << c.json << " -> " << error;
    }
}
