// A burst of flying coins: when it pays, what it plays, and what it tells its view.
#include "EconomyWorld.h"

#include "core/tween/Tween.h"
#include "economy/FloatingCloudBurst.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace economytest {
namespace {

using curbside::FloatingCloudBurst;

// Keeps the last value the burst sent for each coin. An entry appears on the first call for its
// index, so an empty map means that nothing was drawn. The starting values differ from the final
// ones, so a coin that was never updated fails the checks.
struct View : curbside::IFloatingCloudView {
    struct Element {
        glm::vec2 offset{0};
        float alpha = -1, spread = 0, flight = 0, scale = 1;
        bool collected = false;
    };
    std::map<int, Element> elements;
    std::vector<float> targetScales;
    void Place(int i, glm::vec2 offset) override { elements[i].offset = offset; }
    void SetAlpha(int i, float a) override { elements[i].alpha = a; }
    void SetSpread(int i, float p) override { elements[i].spread = p; }
    void SetFlight(int i, float p, float s) override {
        elements[i].flight = p;
        elements[i].scale = s;
    }
    void Collect(int i) override { elements[i].collected = true; }
    void SetTargetScale(float s) override { targetScales.push_back(s); }
};

class FloatingCloudBurstTest : public EconomyWorld {
protected:
    // Starts a burst whose callbacks write into the fixture. Times are measured from just before
    // the start on the real-time clock, so they hold even when the game's time scale is zero.
    std::shared_ptr<FloatingCloudBurst> Play(int amount) {
        FloatingCloudBurst::Settings settings;
        settings.elementsAmount = amount;
        settings.appearAudioClip = clip;
        settings.collectAudioClip = clip;
        settings.onCurrencyHittedTarget = [this] {
            ++hits;
            hitTime = engine::Time::realtimeSinceStartup() - startTime;
            // With only the appear sound played, the size is 1 and this gives 0: no coin has
            // sounded yet. A payment made after the first coin's sound would give 1.
            collectedAtHit = static_cast<int>(pitches.size()) - 1;  // the appear sound is first
        };
        settings.onFinished = [this] { finishTime = engine::Time::realtimeSinceStartup() - startTime; };
        settings.playSound = [this](const engine::AudioClipPtr&, float pitch) { pitches.push_back(pitch); };
        startTime = engine::Time::realtimeSinceStartup();
        return FloatingCloudBurst::Play(std::move(settings), &view);
    }

    engine::AudioClipPtr clip = engine::AudioClip::Create("coin", 44100, 1, std::vector<float>(100, 0.0f));
    View view;
    std::vector<float> pitches;
    int hits = 0, collectedAtHit = -1;
    double startTime = 0, hitTime = -1, finishTime = -1;
};

TEST_F(FloatingCloudBurstTest, TenCoinsPayOnceAndRiseInPitch) {
    auto burst = Play(10);
    // 200 frames are about 3.3 seconds, more than twice the longest burst.
    ASSERT_TRUE(runtime->StepUntil([&] { return burst->IsFinished(); }, 200, FRAME));
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(collectedAtHit, 0);  // paid as the first coin lands, before its sound
    // One appear sound and ten collect sounds.
    ASSERT_EQ(pitches.size(), 11u);
    EXPECT_FLOAT_EQ(pitches[0], 1.0f);
    // Pitch follows the order of landing: 0.90 for the first coin, 0.91 for the second, up to 0.99
    // for the tenth.
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(pitches[i + 1], 0.9f + 0.01f * i, 1e-5f) << i;
    for (const auto& [index, element] : view.elements) {
        EXPECT_LE(glm::length(element.offset), FloatingCloudBurst::DEFAULT_RADIUS + 1e-3f);
        EXPECT_FLOAT_EQ(element.alpha, 1);
        EXPECT_FLOAT_EQ(element.spread, 1);
        EXPECT_FLOAT_EQ(element.flight, 1);
        EXPECT_NEAR(element.scale, FloatingCloudBurst::ARRIVAL_SCALE, 1e-5f);
        EXPECT_TRUE(element.collected);
    }
    EXPECT_EQ(view.elements.size(), 10u);
}

// Spread 0.6 to 0.8 s, a wait of 0.1 s and a flight of 0.5 s, each starting on a frame.
TEST_F(FloatingCloudBurstTest, CoinsLandBetweenOneAndAFifthAndOneAndTwoFifthsSeconds) {
    auto burst = Play(10);
    ASSERT_TRUE(runtime->StepUntil([&] { return burst->IsFinished(); }, 200, FRAME));
    // The shortest path is 0.6 + 0.1 + 0.5 = 1.2 seconds. The longest is 0.8 + 0.1 + 0.5 = 1.4,
    // and four extra frames, about 0.07 seconds, cover stages that have to wait for the next frame
    // to begin.
    EXPECT_GE(hitTime, 1.2 - 1e-6);
    EXPECT_LE(finishTime, 1.4 + 4 * FRAME);
    EXPECT_LE(hitTime, finishTime);
}

TEST_F(FloatingCloudBurstTest, TheTargetPulsesUpAndBack) {
    auto burst = Play(1);
    ASSERT_TRUE(runtime->StepUntil([&] { return burst->IsFinished(); }, 200, FRAME));
    // The burst is finished when its last coin lands, but the target is still pulsing then. Half a
    // second more lets it settle back to 1.
    Frames(30);
    ASSERT_FALSE(view.targetScales.empty());
    float highest = 0;
    for (float s : view.targetScales) highest = std::max(highest, s);
    EXPECT_FLOAT_EQ(highest, FloatingCloudBurst::PULSE_SCALE);
    EXPECT_FLOAT_EQ(view.targetScales.back(), 1.0f);
}

TEST_F(FloatingCloudBurstTest, AKilledBurstNeitherPaysNorDraws) {
    auto burst = Play(5);
    // Ten frames are about 0.17 seconds, so the coins are still spreading and nothing has been
    // paid.
    Frames(10);
    burst->Kill();
    // Emptied after the kill, so that any entry found later must come from a tween that kept
    // running. The 120 frames that follow are two seconds, longer than a whole burst.
    view = {};
    Frames(120);
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(view.elements.empty());
    // Killed does not count as finished, so waiting on IsFinished alone would never end for such a
    // burst.
    EXPECT_FALSE(burst->IsFinished());
}

TEST_F(FloatingCloudBurstTest, APausedGameStillPays) {
    // At time scale zero, tweens on scaled time would stand still, so the burst has to run on
    // unscaled time to finish here.
    engine::Time::SetTimeScale(0);
    auto burst = Play(3);
    EXPECT_TRUE(runtime->StepUntil([&] { return burst->IsFinished(); }, 200, FRAME));
    EXPECT_EQ(hits, 1);
}

}  // namespace
}  // namespace economytest

namespace economytest {
namespace {

// Nothing but its owner's handle keeps a burst: its tweens do not, so a burst let go is freed
// (and its tweens then do nothing), whether it was flying, done or killed.
TEST_F(FloatingCloudBurstTest, ABurstItsOwnerLetsGoIsFreed) {
    struct Case {
        const char* name;
        std::function<void(FloatingCloudBurst&)> before;
    };
    const Case cases[] = {{"mid-flight", [this](FloatingCloudBurst&) { Frames(10); }},
                          {"after its last pulse",
                           [this](FloatingCloudBurst& burst) {
                               // ASSERT returns only from this lambda, so after a failure the loop
                               // below still goes on with the case.
                               ASSERT_TRUE(runtime->StepUntil([&] { return burst.IsFinished(); }, 200, FRAME));
                               Frames(30);
                           }},
                          {"killed", [this](FloatingCloudBurst& burst) {
                               Frames(10);
                               burst.Kill();
                           }}};
    for (const Case& c : cases) {
        std::shared_ptr<FloatingCloudBurst> burst = Play(3);
        c.before(*burst);
        std::weak_ptr<FloatingCloudBurst> watched = burst;
        // The hit count is not reset between cases, so each compares against its own starting
        // point: 0 for the burst in mid-flight, then 1 after the second has paid, and still 1 for
        // the killed one.
        const int paid = hits;
        burst.reset();
        // The weak pointer expires only if the handle just reset was the last owner. A tween
        // callback holding a shared pointer would keep the burst alive and fail this.
        EXPECT_TRUE(watched.expired()) << c.name;
        view = {};
        // Two seconds would cover the rest of any flight, so tweens left behind get their chance
        // to touch the freed burst, pay or draw.
        Frames(120);
        EXPECT_EQ(hits, paid) << c.name << ": nothing pays once let go";
        EXPECT_TRUE(view.elements.empty()) << c.name << ": nothing is drawn once let go";
    }
}

}  // namespace
}  // namespace economytest
