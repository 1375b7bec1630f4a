// The looping tween components on transforms.

#include "TweenFixture.h"

#include "core/tween/DoRotateTween.h"
#include "core/tween/DoScaleTween.h"

#include <string>
#include <vector>

namespace tweentest {
namespace {

using curbside::DoScaleTween;
using curbside::DoTweenSettings;
using curbside::LoopType;
using curbside::TweenTargetType;

constexpr int STEPS_PER_LOOP = 4;  // 0.5 s loops in 1/8 s frames

// What the rules promise, frame by frame: each loop moves evenly in STEPS_PER_LOOP steps, and a
// loop that ends starts the next one in the same pass, so that frame already shows its first step.
std::vector<float> ExpectedFrames(float start, float end, LoopType loopType, int loops, int frames) {
    // There must be at least one loop, because the padding at the end repeats the last value. A
    // yoyo from 1 to 2 played twice gives 1.25, 1.5, 1.75, 1.75, 1.5, 1.25, 1: the 2 that ends the
    // first loop is overwritten and is not seen on any frame. N loops therefore take 3N + 1 frames
    // and not 4N.
    std::vector<float> values;
    for (int loop = 1; loop <= loops; ++loop) {
        for (int step = 1; step <= STEPS_PER_LOOP; ++step) {
            float v = start + (end - start) * static_cast<float>(step) / STEPS_PER_LOOP;
            if (step == 1 && loop > 1)
                values.back() = v;
            else
                values.push_back(v);
        }
        // Taken before the ends move, because the increment needs the old distance. Yoyo swaps the
        // ends, Increment shifts both by the distance, so 1 to 2 is followed by 2 to 3, and Repeat
        // leaves them as they are.
        float change = end - start;
        if (loopType == LoopType::Yoyo) std::swap(start, end);
        if (loopType == LoopType::Increment) start = end, end = end + change;
    }
    while (static_cast<int>(values.size()) < frames) values.push_back(values.back());
    // By now the list has been padded with the final value up to the requested number of frames,
    // since a finished tween is expected to hold its last value.
    return values;
}

struct LoopCase {
    const char* name;
    LoopType loopType;
    int loops;
    TweenTargetType type;
};

class DoTweenLoopTest : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(DoTweenLoopTest, PlaysItsLoopsAndStops) {
    const LoopCase& c = GetParam();
    auto* object = engine::GameObject::Create("Pulse");
    DoTweenSettings<glm::vec3> settings;
    settings.duration = 0.5f;
    settings.target = glm::vec3(2);
    settings.loopAmount = c.loops;
    settings.loopType = c.loopType;
    settings.type = c.type;
    // The settings are filled in first because they are handed over when the component is created.
    auto* pulse = object->AddComponent<DoScaleTween>(settings);

    // The object's own scale is 1 and the target is 2. A To tween goes from 1 to 2, while a From
    // tween starts at the target and comes back to the object's own value.
    bool to = c.type == TweenTargetType::To;
    // More frames than the loops need, so the last ones check that the scale stays put once the
    // loops are over.
    const int frames = STEPS_PER_LOOP * c.loops + 3;
    auto expected = ExpectedFrames(to ? 1.0f : 2.0f, to ? 2.0f : 1.0f, c.loopType, c.loops, frames);
    for (int f = 0; f < frames; ++f) {
        Frames(1);
        EXPECT_NEAR(object->transform()->localScale().x, expected[static_cast<std::size_t>(f)], 1e-5f)
            << c.name << " frame " << f + 1;
    }
    // The loop counter starts from one and stops at the last loop played. It does not move on to a
    // loop that will not run.
    EXPECT_EQ(pulse->LoopId(), c.loops);
    EXPECT_FALSE(pulse->TweenCaseHandle()->IsActive);
    EXPECT_EQ(curbside::Tween::ActiveCount(curbside::UpdateMethod::Update), 0);
}

// Three yoyo loops end at the far value 2, two repeats jump back to 1 in between, and three
// increments climb to 4. The single loop covers the case without any restart.
INSTANTIATE_TEST_SUITE_P(Loops, DoTweenLoopTest,
                         ::testing::Values(LoopCase{"YoyoThree", LoopType::Yoyo, 3, TweenTargetType::To},
                                           LoopCase{"RepeatTwo", LoopType::Repeat, 2, TweenTargetType::To},
                                           LoopCase{"IncrementThree", LoopType::Increment, 3, TweenTargetType::To},
                                           LoopCase{"Once", LoopType::Yoyo, 1, TweenTargetType::To},
                                           LoopCase{"FromYoyoTwo", LoopType::Yoyo, 2, TweenTargetType::From}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenFixture, ALoopAmountOfZeroLoopsForever) {
    auto* object = engine::GameObject::Create("Spin");
    DoTweenSettings<glm::vec3> settings;
    settings.duration = 0.25f;
    settings.target = glm::vec3(3);
    settings.loopAmount = 0;
    settings.loopType = LoopType::Yoyo;
    auto* pulse = object->AddComponent<DoScaleTween>(settings);
    // A quarter of a second is two frames. The second loop starts on frame 2, and from then on
    // each frame ends one loop and starts the next, so the counter equals the frame number and
    // stands at 40 after 40 frames.
    const int frames = 40, steps = 2;
    Frames(frames);
    // The first loop takes `steps` frames; each later one shares its first step with the frame
    // its predecessor ended on.
    EXPECT_EQ(pulse->LoopId(), 2 + (frames - steps) / (steps - 1));
    EXPECT_TRUE(pulse->TweenCaseHandle()->IsActive);
}

TEST_F(TweenFixture, DisablingKillsTheLoopAndEnablingStartsOver) {
    auto* object = engine::GameObject::Create("Pulse");
    DoTweenSettings<glm::vec3> settings;
    settings.duration = 1;
    settings.target = glm::vec3(3);
    settings.delay = 0.25f;
    auto* pulse = object->AddComponent<DoScaleTween>(settings);
    Frames(4);  // 0.25 s waited, then two steps
    // Two of the eight steps from 1 to 3 are done: 1 + 2 * 0.25 = 1.5.
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 1.5f);
    object->SetActive(false);
    // The handle is taken before the object is enabled again, so that it refers to the tween that
    // disabling killed.
    auto killed = pulse->TweenCaseHandle();
    EXPECT_TRUE(killed->IsKilling());
    Frames(2);
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 1.5f);
    // No frame runs between this call and the check after it, so the scale has to be put back by
    // enabling itself.
    object->SetActive(true);
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 1.0f) << "starts again from the value found at creation";
    // Two frames of delay and eight of movement: the delay is waited out again after a restart.
    Frames(10);
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 3.0f);
}

TEST_F(TweenFixture, ACustomCurveReplacesTheEasing) {
    auto* object = engine::GameObject::Create("Pulse");
    DoTweenSettings<glm::vec3> settings;
    settings.duration = 1;
    settings.target = glm::vec3(2);
    settings.hasCustomCurve = true;
    // A level curve at 0.5 gives 1 + 1 * 0.5 = 1.5 at whatever progress. The QuadIn easing set
    // below would give about 1.14 after three of eight frames, so the result shows which of the
    // two was used.
    settings.customCurve = engine::AnimationCurve::Constant(0, 1, 0.5f);
    settings.easing = curbside::Ease::Type::QuadIn;
    object->AddComponent<DoScaleTween>(settings);
    Frames(3);
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 1.5f);
}

TEST_F(TweenFixture, DoRotateTweenTurnsToItsEulerTarget) {
    auto* object = engine::GameObject::Create("Turn");
    DoTweenSettings<glm::vec3> settings;
    settings.duration = 0.5f;
    settings.target = glm::vec3(0, 90, 0);
    object->AddComponent<curbside::DoRotateTween>(settings);
    // Two of four frames, so half of the 90-degree turn. The angles are read back from the
    // transform's rotation, hence the wider tolerance than for scales.
    Frames(2);
    EXPECT_NEAR(object->transform()->eulerAngles().y, 45.0f, 1e-3f);
    Frames(2);
    EXPECT_NEAR(object->transform()->eulerAngles().y, 90.0f, 1e-3f);
}

}  // namespace
}  // namespace tweentest
