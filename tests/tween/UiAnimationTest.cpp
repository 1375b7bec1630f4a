// The looping tween components on UI targets and the pages' show and hide animations.

#include "TweenFixture.h"

#include "core/tween/DoAnchoredPositionTween.h"
#include "core/tween/DoColorTween.h"
#include "core/tween/DoFadeTween.h"
#include "core/tween/UIFadeAnimation.h"
#include "core/tween/UIScaleAnimation.h"
#include "core/tween/UITweenCases.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

#include <functional>
#include <string>
#include <vector>

namespace tweentest {
namespace {

using curbside::DoTweenSettings;
using curbside::LoopType;
using curbside::TweenTargetType;
using engine::GameObject;
using engine::ui::CanvasGroup;
using engine::ui::Image;
using engine::ui::RectTransform;

// Compares channel by channel with a small tolerance, since interpolated floats need not match bit
// for bit, and names the moment and the channel that differ.
void ExpectVec4(const glm::vec4& actual, const glm::vec4& expected, const std::string& when) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << when << ", channel " << i;
}

// The RectTransform is added here because the position builder and the scale animations fetch it
// from the object and expect to find it.
GameObject* UiObject(const char* name) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<RectTransform>();
    return object;
}

Image* AddImage(GameObject* object, const glm::vec4& color) {
    auto* image = object->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

// 0.5 s loops in 1/8 s frames. A loop that ends starts the next one in the same pass, so that
// frame already shows the next loop's first step. The progress from the first start value (0) to
// the first end value (1), frame by frame, for a Yoyo.
std::vector<float> YoyoProgress(int loops, int frames) {
    // 0.5 s divided by the 1/8 s frame; a different loop length or frame needs a different count.
    constexpr int STEPS = 4;
    std::vector<float> values;
    float from = 0, to = 1;
    for (int loop = 1; loop <= loops; ++loop) {
        for (int step = 1; step <= STEPS; ++step) {
            float v = from + (to - from) * static_cast<float>(step) / STEPS;
            // The first step of a later loop overwrites the end of the one before, because both
            // happen in one frame. Three loops give 0.25, 0.5, 0.75, 0.75, 0.5, 0.25, 0.25, 0.5,
            // 0.75, 1: ten frames rather than twelve, with the turning points 1 and 0 of the inner
            // loops not seen.
            if (step == 1 && loop > 1)
                values.back() = v;
            else
                values.push_back(v);
        }
        // Yoyo: the next loop runs back from where this one ended.
        std::swap(from, to);
    }
    while (static_cast<int>(values.size()) < frames) values.push_back(values.back());
    // After the last loop the value holds, so the list is padded with it. This needs at least one
    // loop, since the padding copies the last entry.
    return values;
}

TEST_F(TweenFixture, AYoyoColourLoopOfThreePlaysThereBackAndThereAgainAndStops) {
    GameObject* object = UiObject("Glow");
    const glm::vec4 red(1, 0, 0, 1), blue(0, 0, 1, 0.5f);
    Image* image = AddImage(object, red);
    DoTweenSettings<glm::vec4> settings;
    settings.duration = 0.5f;
    settings.target = blue;
    settings.loopAmount = 3;
    settings.loopType = LoopType::Yoyo;
    auto* glow = object->AddComponent<curbside::DoColorTween>(settings);

    // Longer than the ten frames the loops take, so the rest of the frames check that the colour
    // stays on the target.
    const int frames = 4 * 3 + 3;
    const std::vector<float> progress = YoyoProgress(3, frames);
    for (int f = 0; f < frames; ++f) {
        Frames(1);
        ExpectVec4(image->color(), glm::mix(red, blue, progress[static_cast<std::size_t>(f)]),
                   "frame " + std::to_string(f + 1));
    }
    // An odd number of loops ends on the target; an even number would end back on the start
    // colour.
    ExpectVec4(image->color(), blue, "stops on the target");
    EXPECT_EQ(glow->LoopId(), 3);
    EXPECT_FALSE(glow->TweenCaseHandle()->IsActive);
    EXPECT_EQ(curbside::Tween::ActiveCount(curbside::UpdateMethod::Update), 0);
}

// One loop of each UI component, to the target and from it. Values in x (and y), the rest zero.
struct LoopComponentCase {
    const char* name;
    TweenTargetType type;
    // Builds the driven component with the value 0 -> and the loop component toward 1 ->.
    std::function<void(GameObject*, TweenTargetType)> build;
    std::function<glm::vec4(GameObject*)> read;
    // The value the object has before the loop component is added; build must set exactly this,
    // since the test compares against it.
    glm::vec4 initial;
    glm::vec4 target;
};

// GoogleTest finds this by the type's namespace and prints the case name instead of the raw bytes
// of the struct.
void PrintTo(const LoopComponentCase& c, std::ostream* out) {
    *out << c.name;
}

template <typename T>
DoTweenSettings<T> HalfSecondOnce(const T& target, TweenTargetType type) {
    // Leaves the loop count and loop type at their defaults; the test relies on those meaning a
    // single loop.
    DoTweenSettings<T> settings;
    settings.duration = 0.5f;
    settings.target = target;
    settings.type = type;
    return settings;
}

void BuildColor(GameObject* o, TweenTargetType type) {
    // The colour is set before the loop component is added, because the component takes the value
    // it finds at creation as its other end. The two builders below keep the same order.
    AddImage(o, {0, 0.5f, 0, 1});
    o->AddComponent<curbside::DoColorTween>(HalfSecondOnce(glm::vec4(1, 0.5f, 1, 0), type));
}
void BuildFade(GameObject* o, TweenTargetType type) {
    o->AddComponent<CanvasGroup>()->alpha = 0.2f;
    o->AddComponent<curbside::DoFadeTween>(HalfSecondOnce(1.0f, type));
}
void BuildPosition(GameObject* o, TweenTargetType type) {
    o->GetComponent<RectTransform>()->SetAnchoredPosition({0, 400});
    o->AddComponent<curbside::DoAnchoredPositionTween>(HalfSecondOnce(glm::vec2(-200, 0), type));
}
glm::vec4 ReadColor(GameObject* o) {
    return o->GetComponent<Image>()->color();
}
// Widens the single alpha to a vec4 so that one comparison serves every component; the unused
// channels are zero here and in the table.
glm::vec4 ReadAlpha(GameObject* o) {
    return glm::vec4(o->GetComponent<CanvasGroup>()->alpha, 0, 0, 0);
}
glm::vec4 ReadPosition(GameObject* o) {
    return glm::vec4(o->GetComponent<RectTransform>()->anchoredPosition(), 0, 0);
}

// Each component appears in both directions with the same two values, so To and From differ only
// in which one the loop starts at.
const LoopComponentCase LOOP_CASES[] = {
    {"ColorTo", TweenTargetType::To, BuildColor, ReadColor, {0, 0.5f, 0, 1}, {1, 0.5f, 1, 0}},
    {"ColorFrom", TweenTargetType::From, BuildColor, ReadColor, {0, 0.5f, 0, 1}, {1, 0.5f, 1, 0}},
    {"FadeTo", TweenTargetType::To, BuildFade, ReadAlpha, {0.2f, 0, 0, 0}, {1, 0, 0, 0}},
    {"FadeFrom", TweenTargetType::From, BuildFade, ReadAlpha, {0.2f, 0, 0, 0}, {1, 0, 0, 0}},
    {"AnchoredPositionTo", TweenTargetType::To, BuildPosition, ReadPosition, {0, 400, 0, 0}, {-200, 0, 0, 0}},
    {"AnchoredPositionFrom", TweenTargetType::From, BuildPosition, ReadPosition, {0, 400, 0, 0}, {-200, 0, 0, 0}},
};

class UiLoopComponentTest : public TweenFixture, public ::testing::WithParamInterface<LoopComponentCase> {};

TEST_P(UiLoopComponentTest, PlaysOnceBetweenTheValueFoundAtCreationAndItsTarget) {
    const LoopComponentCase& c = GetParam();
    GameObject* object = UiObject("Looped");
    c.build(object, c.type);
    const bool to = c.type == TweenTargetType::To;
    // To runs from the value found to the target. From runs the other way and already shows the
    // target when enabled, before any frame has passed.
    const glm::vec4 from = to ? c.initial : c.target, end = to ? c.target : c.initial;
    ExpectVec4(c.read(object), from, "when enabled");
    Frames(2);
    // Two frames are 0.25 s of 0.5 s. For the position that is the middle of (0, 400) and (-200,
    // 0), which is (-100, 200), in either direction.
    ExpectVec4(c.read(object), glm::mix(from, end, 0.5f), "half-way");
    // The loop ends after two of these four frames; the other two would show a second loop if one
    // had started.
    Frames(4);
    ExpectVec4(c.read(object), end, "at the end");
}

// The case name becomes part of the test name, so it must be unique in the table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Components, UiLoopComponentTest, ::testing::ValuesIn(LOOP_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The graphic may go on its own while the loop component stays; the loop then ends, and enabling
// the component again finds nothing to drive instead of a freed graphic.
TEST_F(TweenFixture, AColourLoopWhoseGraphicIsDestroyedEndsAndSaysSoOnce) {
    GameObject* object = UiObject("Glow");
    Image* image = AddImage(object, {1, 1, 1, 1});
    DoTweenSettings<glm::vec4> settings;
    settings.duration = 0.5f;
    settings.target = glm::vec4(0);
    settings.loopAmount = 0;
    auto* glow = object->AddComponent<curbside::DoColorTween>(settings);
    Frames(2);
    // Destroys only the graphic. The object and the loop component live on, so the handle can
    // still be read after the next frames.
    engine::Destroy(image);
    Frames(2);
    EXPECT_FALSE(glow->TweenCaseHandle()->IsActive);
    // The capture starts after the loop has ended, so only messages from the enabling below are
    // counted: two enables with no graphic give one message in total.
    engine::LogCapture log;
    object->SetActive(false);
    object->SetActive(true);
    object->SetActive(false);
    object->SetActive(true);
    Frames(4);
    EXPECT_EQ(log.Count("DoColorTween"), 1);
    EXPECT_EQ(curbside::Tween::ActiveCount(curbside::UpdateMethod::Update), 0);
}

constexpr double SMALL_FRAME = 1.0 / 64;  // exact in binary, so 32 frames are exactly 0.5 s

// Fast start, slow end: half the time gives 1 - 0.125 = 0.875 of the way.
float CubicOut(float p) {
    return 1 - (1 - p) * (1 - p) * (1 - p);
}
// The mirror of CubicOut, slow start and fast end: half the time gives 0.125 of the way.
float CubicIn(float p) {
    return p * p * p;
}

// The scale a push should show t seconds in: from `from` to `peak` in firstTime with CubicOut,
// then to `to` in the rest of the 0.5 s with CubicIn.
float PushAt(float t, float from, float peak, float to, float firstTime) {
    // Both branches give the peak at t = firstTime, so the curve has no jump. For Show, 0.16 s is
    // half of the first phase: 1.1 * 0.875 = 0.9625. At 0.41 s, half of the second, it is 1.1 -
    // 0.1 * 0.125 = 1.0875. firstTime must lie strictly between 0 and 0.5, or a phase divides by
    // zero.
    if (t <= firstTime) return from + (peak - from) * CubicOut(t / firstTime);
    return peak + (to - peak) * CubicIn((t - firstTime) / (0.5f - firstTime));
}

// One direction of the push, with its three scales and the time of the first phase; the second
// phase takes what is left of the 0.5 s.
struct ScaleCase {
    const char* name;
    bool show;
    float startScale;  // before the call
    float from, peak, to, firstTime;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.name;
}

class UIScaleAnimationTest : public TweenFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(UIScaleAnimationTest, PushesInTwoCubicPhasesThenCallsBack) {
    const ScaleCase& c = GetParam();
    GameObject* panel = UiObject("Panel");
    panel->transform()->SetLocalScale(glm::vec3(c.startScale));
    curbside::UIScaleAnimation animation(panel->GetComponent<RectTransform>());
    int called = 0;
    if (c.show)
        animation.Show(1.1f, 0.5f, 0, false, [&] { ++called; });
    else
        animation.Hide(1.1f, 0.5f, 0, false, [&] { ++called; });
    // The start scale is applied inside the call, before any step: Show goes to 0 even from 0.7,
    // while Hide keeps the 1 it stands at.
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, c.from);
    // Stops at frame 31, one short of the end, so that the callback can be checked as not yet
    // called in each of these frames.
    for (int frame = 1; frame < 32; ++frame) {
        runtime->StepFrames(1, SMALL_FRAME);
        const float t = static_cast<float>(frame * SMALL_FRAME);
        const glm::vec3 scale = panel->transform()->localScale();
        // The phase change falls inside a frame: 0.32 s is 20.48 small frames for Show and 0.18 s
        // is 11.52 for Hide. The second phase must take over the surplus time of that frame, or
        // each later value would lag behind this curve.
        const float expected = PushAt(t, c.from, c.peak, c.to, c.firstTime);
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(scale[axis], expected, 1e-4f) << "at " << t << " s";
        ASSERT_EQ(called, 0) << "at " << t << " s";
    }
    runtime->StepFrames(1, SMALL_FRAME);
    // Frame 32 is exactly 0.5 s. The final scale is compared without tolerance, since the end must
    // be the target itself.
    EXPECT_EQ(panel->transform()->localScale(), glm::vec3(c.to));
    EXPECT_EQ(called, 1);
    // Another eight frames (0.125 s) show that the callback is not repeated.
    runtime->StepFrames(8, SMALL_FRAME);
    EXPECT_EQ(called, 1);
}

INSTANTIATE_TEST_SUITE_P(Directions, UIScaleAnimationTest,
                         ::testing::Values(
                             // 0 -> 1.1 in 0.32 s, 1.1 -> 1 in 0.18 s, whatever the scale was.
                             ScaleCase{"Show", true, 0.7f, 0, 1.1f, 1, 0.32f},
                             // From where it stands, 1.1 in 0.18 s, then 0 in 0.32 s.
                             ScaleCase{"Hide", false, 1, 1, 1.1f, 0, 0.18f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenFixture, AnImmediateScaleEndsTheRunningAnimationAndCallsBackAtOnce) {
    GameObject* panel = UiObject("Panel");
    curbside::UIScaleAnimation animation(panel->GetComponent<RectTransform>());
    int first = 0, second = 0;
    animation.Show(1.1f, 0.5f, 0, false, [&] { ++first; });
    Frames(2);
    animation.Hide(1.1f, 0.5f, 0, true, [&] { ++second; });
    // No frame has been stepped since Hide, so the scale and the callback both come from inside
    // the call.
    EXPECT_EQ(panel->transform()->localScale(), glm::vec3(0));
    EXPECT_EQ(second, 1);
    // One second, longer than the whole interrupted show: a tween left running would have brought
    // the scale back to 1 and called the first callback.
    Frames(8);
    EXPECT_EQ(panel->transform()->localScale(), glm::vec3(0)) << "the show no longer writes";
    EXPECT_EQ(first, 0);
    animation.Show(1.1f, 0.5f, 0, true, [&] { ++second; });
    EXPECT_EQ(panel->transform()->localScale(), glm::vec3(1));
    EXPECT_EQ(second, 2);
}

TEST_F(TweenFixture, AScaleShowWaitsOutItsDelayInScaledTime) {
    GameObject* panel = UiObject("Panel");
    curbside::UIScaleAnimation animation(panel->GetComponent<RectTransform>());
    animation.Show(1.1f, 0.5f, 0.25f);
    // Set after Show, so a tween already started follows the change. These eight frames are 1 s of
    // real time, enough for the delay and the push together if either ignored the time scale.
    engine::Time::SetTimeScale(0);
    Frames(8);
    EXPECT_EQ(panel->transform()->localScale(), glm::vec3(0)) << "scaled time stands still";
    engine::Time::SetTimeScale(1);
    Frames(2);
    EXPECT_EQ(panel->transform()->localScale(), glm::vec3(0)) << "the delay";
    // The push needs four frames after the delay; the other two are slack.
    Frames(6);
    EXPECT_EQ(panel->transform()->localScale(), glm::vec3(1));
}

struct FadeCase {
    const char* name;
    bool show;
    float from, to;
};

void PrintTo(const FadeCase& c, std::ostream* out) {
    *out << c.name;
}

class UIFadeAnimationTest : public TweenFixture, public ::testing::WithParamInterface<FadeCase> {};

// Paused game (time scale 0): the fade still runs, in real time, after its delay.
TEST_P(UIFadeAnimationTest, FadesInUnscaledTimeWhileTheGameIsPaused) {
    const FadeCase& c = GetParam();
    GameObject* page = UiObject("Page");
    auto* group = page->AddComponent<CanvasGroup>();
    // Neither end of the fade, so the check right after the call shows that Show and Hide set
    // their own start value.
    group->alpha = 0.5f;
    auto* paused = UiObject("Paused")->AddComponent<CanvasGroup>();
    curbside::UIFadeAnimation fade(group);
    engine::Time::SetTimeScale(0);
    int called = 0;
    if (c.show)
        fade.Show(0.5f, 0.25f, false, [&] { ++called; });
    else
        fade.Hide(0.5f, 0.25f, false, [&] { ++called; });
    // Nothing is kept of this fade; its group's alpha must still be 1 at the end, which shows the
    // time scale really was 0 for scaled tweens.
    curbside::DOFade(paused, 0, 0.5f);  // the same fade in scaled time, for contrast
    EXPECT_FLOAT_EQ(group->alpha, c.from);
    // Frames 1 and 2 are the 0.25 s delay, 3 and 4 reach half of the 0.5 s fade, and 5 and 6 end
    // it and call back.
    Frames(2);
    EXPECT_FLOAT_EQ(group->alpha, c.from) << "the delay";
    Frames(2);
    EXPECT_FLOAT_EQ(group->alpha, (c.from + c.to) / 2);
    EXPECT_EQ(called, 0);
    Frames(2);
    EXPECT_FLOAT_EQ(group->alpha, c.to);
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(paused->alpha, 1) << "scaled time stood still";
}

TEST_P(UIFadeAnimationTest, AnImmediateFadeEndsTheRunningOneAndCallsBackAtOnce) {
    const FadeCase& c = GetParam();
    auto* group = UiObject("Page")->AddComponent<CanvasGroup>();
    curbside::UIFadeAnimation fade(group);
    int first = 0, second = 0;
    // The opposite fade first, then this one at once.
    if (c.show) {
        fade.Hide(0.5f, 0, false, [&] { ++first; });
        Frames(2);
        fade.Show(0.5f, 0, true, [&] { ++second; });
    } else {
        fade.Show(0.5f, 0, false, [&] { ++first; });
        Frames(2);
        fade.Hide(0.5f, 0, true, [&] { ++second; });
    }
    // Checked before any frame, so the value was written by the immediate call itself.
    EXPECT_FLOAT_EQ(group->alpha, c.to);
    EXPECT_EQ(second, 1);
    // Long enough for the opposite fade to have finished if it were still running; it would then
    // have moved the alpha away and raised the first counter.
    Frames(8);
    EXPECT_FLOAT_EQ(group->alpha, c.to);
    EXPECT_EQ(first, 0);
}

INSTANTIATE_TEST_SUITE_P(Directions, UIFadeAnimationTest,
                         ::testing::Values(FadeCase{"Show", true, 0, 1}, FadeCase{"Hide", false, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenFixture, AnAnimationWhoseTargetIsGoneWritesNothingAndEndsQuietly) {
    GameObject* page = UiObject("Page");
    curbside::UIScaleAnimation scale(page->GetComponent<RectTransform>());
    curbside::UIFadeAnimation fade(page->AddComponent<CanvasGroup>());
    int called = 0;
    scale.Show(1.1f, 0.5f, 0, false, [&] { ++called; });
    fade.Show(0.5f, 0, false, [&] { ++called; });
    Frames(1);
    // The animations are locals here and outlive the page they drive, so their running tweens must
    // notice that the target is gone.
    engine::Destroy(page);
    Frames(8);
    EXPECT_EQ(called, 0);
    // Both accessors give null once the target is destroyed, so callers have to check the result.
    EXPECT_EQ(scale.RectTransform(), nullptr);
    EXPECT_EQ(fade.FadeCanvasGroup(), nullptr);
    // Asking for an animation without a target is allowed: it must not crash, and no tween may
    // remain on the Update list afterwards.
    scale.Hide(1.1f, 0.5f);
    fade.Hide(0.5f);
    Frames(8);
    EXPECT_EQ(curbside::Tween::ActiveCount(curbside::UpdateMethod::Update), 0);
}

}  // namespace
}  // namespace tweentest
