/*
 * Drives the particles controller through its static calls on the shipped effects: lookup by name
 * hash, playing at once or after a delay, retiring and clearing. A played burst takes its object
 * from its effect's pool and is handed out as a ParticleCase; it is found in the active list while
 * it runs, and a delayed one waits in a second list first. The tests step the runtime by hand, so
 * the result of a call such as ForceDisable is looked for after some frames have passed. A retired
 * burst leaves its object inactive in the pool, ready for the next play.
 */
#include "ParticlesFixture.h"

#include <algorithm>

using curbside::ParticleCase;
using curbside::ParticlesController;
using particlestest::ParticlesFixture;

TEST_F(ParticlesFixture, ShippedEffectsAreRegisteredByTheirNameHash) {
    for (const char* name : {"Poof", "Slot Highlight"}) {
        auto particle = ParticlesController::GetParticle(ParticlesController::GetHash(name));
        ASSERT_NE(particle, nullptr) << name;
        EXPECT_TRUE(particle->isInitialised);
        ASSERT_NE(particle->particlePool, nullptr);
        EXPECT_EQ(particle->particlePool->name(), name);  // named after the template
        // Registering an effect creates its pool but no objects; with automatic growth on, the
        // first play makes one.
        EXPECT_EQ(particle->particlePool->size(), 0);
        EXPECT_TRUE(particle->particlePool->autoSizeIncrement());
    }
    // The short prefix matches both tags checked in this file, [Particles System] and [Particle
    // Controller].
    EXPECT_EQ(log.Count("[Particle"), 0);
}

TEST_F(ParticlesFixture, PlayingTakesAnObjectAndStartsItAtOnce) {
    auto c = ParticlesController::PlayParticle("Poof");
    ASSERT_NE(c, nullptr);
    c->SetPosition({1, 2, 3});
    EXPECT_TRUE(IsActive(c));
    EXPECT_EQ(ParticlesController::ActiveParticlesCount(), 1);
    EXPECT_EQ(c->disableTime, ParticleCase::NO_DISABLE_TIME);
    ASSERT_NE(c->particleSystem(), nullptr);
    EXPECT_GT(c->particleSystem()->particleCount(), 0);
    EXPECT_TRUE(c->gameObject()->activeSelf());
    EXPECT_EQ(c->gameObject()->name().substr(0, 6), "Poof e");  // the empty pool grew for it
}

TEST_F(ParticlesFixture, DelayedBurstStaysHiddenAndOutOfTheListUntilItsDelay) {
    auto c = ParticlesController::PlayParticle(ParticlesController::GetHash("Poof"), 0.5f);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(IsActive(c));
    EXPECT_EQ(ParticlesController::DelayedParticles().size(), 1u);
    // 0.4 s is 24 frames, short of the 30 that the half-second delay takes; the 12 frames stepped
    // below make 36, which is past it.
    StepSeconds(0.4f);
    EXPECT_FALSE(IsActive(c));
    EXPECT_EQ(c->particleSystem()->particleCount(), 0);
    EXPECT_FALSE(c->particleSystem()->isPlaying());
    StepSeconds(0.2f);
    EXPECT_TRUE(IsActive(c));
    EXPECT_GT(c->particleSystem()->particleCount(), 0);
    EXPECT_TRUE(ParticlesController::DelayedParticles().empty());
}

TEST_F(ParticlesFixture, SetDurationStopsALoopingEffectAfterAboutThatLong) {
    auto c = ParticlesController::PlayParticle("Slot Highlight");
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->particleSystem()->settings.looping);
    c->SetDuration(1.0f);
    engine::GameObject* object = c->gameObject();
    // 54 frames stay just under the one second set above; the 12 that follow make 66, six past the
    // mark, which leaves room for one check.
    StepSeconds(0.9f);
    EXPECT_TRUE(c->particleSystem()->isEmitting());
    StepSeconds(0.2f);  // the check runs every fifth frame
    EXPECT_FALSE(c->particleSystem()->isEmitting());
    // Once its last particles are gone the burst goes back to its pool.
    EXPECT_TRUE(runtime->StepUntil([&] { return !IsActive(c); }, 120));
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(ParticlesFixture, AFinishedBurstIsRetiredWithinFiveFrames) {
    auto c = ParticlesController::PlayParticle("Poof");
    engine::ParticleSystem* system = c->particleSystem();
    ASSERT_TRUE(runtime->StepUntil([&] { return !system->IsAlive(); }, 300, 1.0 / 60.0));
    int frames = 0;
    // The particles are already gone, so this counts just the frames until the controller notices.
    // The cap of 20 ends the loop if it does not.
    while (IsActive(c) && frames < 20) {
        runtime->Step(1.0 / 60.0);
        ++frames;
    }
    EXPECT_LE(frames, ParticlesController::RETIRE_CHECK_FRAMES);
    EXPECT_FALSE(c->gameObject()->activeSelf());
    auto again = ParticlesController::PlayParticle("Poof");
    EXPECT_EQ(again->gameObject(), c->gameObject());  // reused from the pool
}

// This effect loops and would not end by itself. 0.1 s is six frames, enough to include one of the
// checks made every fifth frame.
TEST_F(ParticlesFixture, ForceDisableRetiresAtTheNextCheck) {
    auto c = ParticlesController::PlayParticle("Slot Highlight");
    c->ForceDisable(true);
    StepSeconds(0.1f);
    EXPECT_FALSE(IsActive(c));
}

TEST_F(ParticlesFixture, UnknownEffectsAreLoggedAndYieldNull) {
    EXPECT_EQ(ParticlesController::PlayParticle("Fireworks"), nullptr);
    EXPECT_TRUE(log.Contains("[Particles System]: Particle with type Fireworks is missing!"));
    EXPECT_EQ(ParticlesController::PlayParticle(12345), nullptr);
    EXPECT_TRUE(log.Contains("[Particles System]: Particle with hash 12345 is missing!"));
    EXPECT_TRUE(ParticlesController::ActiveParticles().empty());
}

TEST_F(ParticlesFixture, ASecondRegistrationOfANameIsRefused) {
    EXPECT_EQ(ParticlesController::RegisterParticle("Poof", settings->particles[0].particlePrefab), -1);
    EXPECT_TRUE(log.Contains("[Particle Controller]: Particle with name Poof already register!"));
    // The same template under a new name is accepted, so it is the name that has to be unique.
    const int hash = ParticlesController::RegisterParticle("Poof Again", settings->particles[0].particlePrefab);
    EXPECT_EQ(hash, ParticlesController::GetHash("Poof Again"));
    EXPECT_NE(ParticlesController::PlayParticle(hash), nullptr);
}

TEST_F(ParticlesFixture, ClearReturnsActiveAndPendingBurstsToTheirPools) {
    auto active = ParticlesController::PlayParticle("Slot Highlight");
    auto pending = ParticlesController::PlayParticle("Poof", 1.0f);
    ParticlesController::Clear();
    EXPECT_TRUE(ParticlesController::ActiveParticles().empty());
    EXPECT_TRUE(ParticlesController::DelayedParticles().empty());
    EXPECT_FALSE(active->gameObject()->activeSelf());
    EXPECT_FALSE(pending->gameObject()->activeSelf());
    StepSeconds(1.5f);
    EXPECT_FALSE(IsActive(pending));  // the killed delay never fires
}

TEST_F(ParticlesFixture, ABurstFollowingATargetGoesBackUnderItsPoolWhenRetired) {
    engine::GameObject* bus = engine::GameObject::Create("Bus");
    bus->transform()->SetPosition({5, 0, 0});
    auto c = ParticlesController::PlayParticle("Poof");
    c->SetTarget(bus->transform(), {0, 1, 0});
    EXPECT_EQ(c->gameObject()->transform()->parent(), bus->transform());
    EXPECT_NEAR(c->gameObject()->transform()->position().x, 5.0f, 1e-5f);
    c->ForceDisable(true);
    StepSeconds(0.1f);
    // The object is back under the pool's container, so destroying the bus afterwards cannot take
    // it along as a child.
    EXPECT_EQ(c->gameObject()->transform()->parent(), c->particle()->particlePool->Container());
    engine::Destroy(bus);
    runtime->Step(0.01);
    EXPECT_NE(c->gameObject(), nullptr);  // survived its target
}

// Hashes are also held in an int, where a value such as 0xe40c292c lies above the positive range
// and comes out negative; the cast to 32 unsigned bits gives back the number in the table.
TEST(ParticlesHash, IsStableFnv1a) {
    struct Case {
        const char* name;
        std::uint32_t hash;
    };
    // FNV-1a of the bytes, as 32-bit values.
    for (const Case& c : std::vector<Case>{{"", 2166136261u}, {"a", 0xe40c292cu}, {"foobar", 0xbf9cf968u}})
        EXPECT_EQ(static_cast<std::uint32_t>(ParticlesController::GetHash(c.name)), c.hash) << c.name;
}
