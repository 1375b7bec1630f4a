// Typed tweens on the UI kit: rectangles, graphics, images, groups, layout elements and labels;
// their values along the way, final values, trailing parameters and vanished targets.

#include "TweenFixture.h"

#include "core/tween/GraphicTweenCases.h"
#include "core/tween/ImageTweenCases.h"
#include "core/tween/RectTransformTweenCases.h"
#include "core/tween/TextTweenCases.h"
#include "core/tween/UITweenCases.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <functional>
#include <string>

namespace tweentest {
namespace {

using curbside::TweenCase;
using curbside::UpdateMethod;
using engine::GameObject;
using engine::ui::CanvasGroup;
using engine::ui::Image;
using engine::ui::LayoutElement;
using engine::ui::RectTransform;
using engine::ui::Text;

// Every case eases with QuadIn, so half the time is a quarter of the way. Values are compared as
// four channels: positions and sizes in x and y, single numbers in x, the rest zero.
struct UiValueCase {
    const char* name;
    // Builds the target on the object and starts the tween on it.
    std::function<TweenCase::Ptr(GameObject*, const Timing&)> start;
    std::function<glm::vec4(GameObject*)> read;
    // Writes some other value, as another part of the game might meanwhile.
    std::function<void(GameObject*)> disturb;
    // The component whose destruction alone ends the tween, and how a fresh one of its kind is
    // put in its place.
    std::function<engine::Component*(GameObject*)> target;
    std::function<void(GameObject*)> replace;
    glm::vec4 quarter;
    glm::vec4 final;
};

void PrintTo(const UiValueCase& c, std::ostream* out) {
    *out << c.name;
}

glm::vec4 X(float value) {
    return glm::vec4(value, 0, 0, 0);
}
glm::vec4 XY(glm::vec2 value) {
    return glm::vec4(value, 0, 0);
}

RectTransform* AddRect(GameObject* o, glm::vec2 position = {40, -80}, glm::vec2 size = {200, 100}) {
    auto* rect = o->AddComponent<RectTransform>();
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

Image* AddBareImage(GameObject* o);
Text* AddBareText(GameObject* o);

Image* AddImage(GameObject* o) {
    AddRect(o, {0, 0}, {100, 100});
    return AddBareImage(o);
}

Text* AddText(GameObject* o) {
    AddRect(o);
    return AddBareText(o);
}

CanvasGroup* AddGroup(GameObject* o) {
    AddRect(o);
    auto* group = o->AddComponent<CanvasGroup>();
    group->alpha = 0;
    return group;
}

LayoutElement* AddLayoutElement(GameObject* o) {
    AddRect(o);
    auto* element = o->AddComponent<LayoutElement>();
    element->SetPreferredHeight(100);
    return element;
}

Image* AddBareImage(GameObject* o) {
    auto* image = o->AddComponent<Image>();
    image->SetColor({1, 0.5f, 0, 1});
    image->type = Image::Type::Filled;
    return image;
}
Text* AddBareText(GameObject* o) {
    auto* text = o->AddComponent<Text>();
    text->SetText("12");
    text->SetColor({0, 0, 1, 1});
    text->SetFontSize(10);
    return text;
}
void NewRect(GameObject* o) {
    AddRect(o);
}
void NewImage(GameObject* o) {
    AddBareImage(o);
}
void NewText(GameObject* o) {
    AddBareText(o);
}

template <typename C>
C* Get(GameObject* o) {
    return o->GetComponent<C>();
}
template <typename C>
engine::Component* Target(GameObject* o) {
    return o->GetComponent<C>();
}
glm::vec4 ReadPosition(GameObject* o) {
    return XY(Get<RectTransform>(o)->anchoredPosition());
}
glm::vec4 ReadSize(GameObject* o) {
    return XY(Get<RectTransform>(o)->sizeDelta());
}
void DisturbPosition(GameObject* o) {
    Get<RectTransform>(o)->SetAnchoredPosition({999, 999});
}
void DisturbSize(GameObject* o) {
    Get<RectTransform>(o)->SetSizeDelta({999, 999});
}
glm::vec4 ReadFontSize(GameObject* o) {
    return X(static_cast<float>(Get<Text>(o)->fontSize()));
}
void DisturbFontSize(GameObject* o) {
    Get<Text>(o)->SetFontSize(50);
}

const UiValueCase VALUE_CASES[] = {
    {"AnchoredPosition",
     [](GameObject* o, const Timing& t) {
         return curbside::DOAnchoredPosition(AddRect(o), glm::vec2(200, 120), t.time, t.delay, t.unscaled, t.method);
     },
     ReadPosition, DisturbPosition, Target<RectTransform>, NewRect, glm::vec4(80, -30, 0, 0),
     glm::vec4(200, 120, 0, 0)},
    // z rides along in the tween; the rectangle has none to write.
    {"AnchoredPosition3D",
     [](GameObject* o, const Timing& t) {
         return curbside::DOAnchoredPosition(AddRect(o), glm::vec3(200, 120, 50), t.time, t.delay, t.unscaled,
                                             t.method);
     },
     ReadPosition, DisturbPosition, Target<RectTransform>, NewRect, glm::vec4(80, -30, 0, 0),
     glm::vec4(200, 120, 0, 0)},
    // A graphic's operation moves its rectangle; the rectangle is the target.
    {"AnchoredPositionOfAGraphic",
     [](GameObject* o, const Timing& t) {
         return curbside::DOAnchoredPosition(AddImage(o), glm::vec2(-400, 800), t.time, t.delay, t.unscaled, t.method);
     },
     ReadPosition, DisturbPosition, Target<RectTransform>, NewRect, glm::vec4(-100, 200, 0, 0),
     glm::vec4(-400, 800, 0, 0)},
    {"SizeScale",
     [](GameObject* o, const Timing& t) {
         return curbside::DOSizeScale(AddRect(o), 1.5f, t.time, t.delay, t.unscaled, t.method);
     },
     ReadSize, DisturbSize, Target<RectTransform>, NewRect, glm::vec4(225, 112.5f, 0, 0), glm::vec4(300, 150, 0, 0)},
    {"Size",
     [](GameObject* o, const Timing& t) {
         return curbside::DOSize(AddRect(o), glm::vec3(600, 20, 9), t.time, t.delay, t.unscaled, t.method);
     },
     ReadSize, DisturbSize, Target<RectTransform>, NewRect, glm::vec4(300, 80, 0, 0), glm::vec4(600, 20, 0, 0)},
    {"SizeOfAGraphic",
     [](GameObject* o, const Timing& t) {
         return curbside::DOSize(AddImage(o), glm::vec2(500, 300), t.time, t.delay, t.unscaled, t.method);
     },
     ReadSize, DisturbSize, Target<RectTransform>, NewRect, glm::vec4(200, 150, 0, 0), glm::vec4(500, 300, 0, 0)},
    {"GraphicColor",
     [](GameObject* o, const Timing& t) {
         return curbside::DOColor(AddImage(o), glm::vec4(0, 0.5f, 1, 0), t.time, t.delay, t.unscaled, t.method);
     },
     [](GameObject* o) { return Get<Image>(o)->color(); },
     [](GameObject* o) {
         Get<Image>(o)->SetColor({0.1f, 0.1f, 0.1f, 0.1f});
     },
     Target<Image>, NewImage, glm::vec4(0.75f, 0.5f, 0.25f, 0.75f), glm::vec4(0, 0.5f, 1, 0)},
    {"GraphicFade",
     [](GameObject* o, const Timing& t) {
         return curbside::DOFade(AddText(o), 0.2f, t.time, t.delay, t.unscaled, t.method);
     },
     [](GameObject* o) { return Get<Text>(o)->color(); }, [](GameObject* o) { Get<Text>(o)->SetAlpha(0.5f); },
     Target<Text>, NewText, glm::vec4(0, 0, 1, 0.8f), glm::vec4(0, 0, 1, 0.2f)},
    {"ImageFill",
     [](GameObject* o, const Timing& t) {
         return curbside::DOFillAmount(AddImage(o), 0.2f, t.time, t.delay, t.unscaled, t.method);
     },
     [](GameObject* o) { return X(Get<Image>(o)->fillAmount()); },
     [](GameObject* o) { Get<Image>(o)->SetFillAmount(0.5f); }, Target<Image>, NewImage, X(0.8f), X(0.2f)},
    {"CanvasGroupFade",
     [](GameObject* o, const Timing& t) {
         return curbside::DOFade(AddGroup(o), 1.0f, t.time, t.delay, t.unscaled, t.method);
     },
     [](GameObject* o) { return X(Get<CanvasGroup>(o)->alpha); },
     [](GameObject* o) { Get<CanvasGroup>(o)->alpha = 0.5f; }, Target<CanvasGroup>,
     [](GameObject* o) { o->AddComponent<CanvasGroup>()->alpha = 0; }, X(0.25f), X(1)},
    {"LayoutElementPrefferedHeight",
     [](GameObject* o, const Timing& t) {
         return curbside::DOPreferredHeight(AddLayoutElement(o), 300, t.time, t.delay, t.unscaled, t.method);
     },
     [](GameObject* o) { return X(Get<LayoutElement>(o)->preferredHeight()); },
     [](GameObject* o) { Get<LayoutElement>(o)->SetPreferredHeight(999); }, Target<LayoutElement>,
     [](GameObject* o) { o->AddComponent<LayoutElement>()->SetPreferredHeight(100); }, X(150), X(300)},
    // 10 -> 19: 12.25 a quarter of the way, truncated.
    {"TextFontSize",
     [](GameObject* o, const Timing& t) {
         return curbside::DOFontSize(AddText(o), 19, t.time, t.delay, t.unscaled, t.method);
     },
     ReadFontSize, DisturbFontSize, Target<Text>, NewText, X(12), X(19)},
    // 10 -> 20.6: 12.65 a quarter of the way, written as the nearest whole size; ends on 21.
    {"TMPFontSize",
     [](GameObject* o, const Timing& t) {
         return curbside::DOFontSize(AddText(o), 20.6f, t.time, t.delay, t.unscaled, t.method);
     },
     ReadFontSize, DisturbFontSize, Target<Text>, NewText, X(13), X(21)},
};

void ExpectVec4(const glm::vec4& actual, const glm::vec4& expected, const std::string& when) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << when << ", channel " << i;
}

class UiValueTweenTest : public TweenFixture, public ::testing::WithParamInterface<UiValueCase> {
protected:
    void SetUp() override {
        TweenFixture::SetUp();
        object = GameObject::Create("Target");
    }
    TweenCase::Ptr StartEased(const Timing& timing) {
        TweenCase::Ptr tween = GetParam().start(object, timing);
        tween->SetEasing(curbside::Ease::Type::QuadIn);
        return tween;
    }
    GameObject* object = nullptr;
};

TEST_P(UiValueTweenTest, IsAQuarterOfTheWayAtHalfTimeWithQuadInAndExactAtTheEnd) {
    const UiValueCase& c = GetParam();
    bool listened = false;
    StartEased(Timing{})->OnComplete([&] { listened = true; });
    Frames(4);
    ExpectVec4(c.read(object), c.quarter, "half time");
    EXPECT_FALSE(listened);
    Frames(4);
    ExpectVec4(c.read(object), c.final, "at the end");
    EXPECT_TRUE(listened);
}

// A value written between the tween's creation and its first step does not move its start.
TEST_P(UiValueTweenTest, StartsFromTheValueItFoundAtCreation) {
    const UiValueCase& c = GetParam();
    StartEased(Timing{1, 0.5f});
    c.disturb(object);
    Frames(4);  // the delay
    Frames(4);
    ExpectVec4(c.read(object), c.quarter, "half time after the delay");
}

TEST_P(UiValueTweenTest, TakesDelayTimeModeAndListFromItsTrailingParameters) {
    const UiValueCase& c = GetParam();
    TweenCase::Ptr tween = c.start(object, Timing{2, 0.5f, true, UpdateMethod::LateUpdate});
    ASSERT_TRUE(tween);
    EXPECT_TRUE(tween->IsActive);
    EXPECT_FLOAT_EQ(tween->Duration(), 2);
    EXPECT_FLOAT_EQ(tween->Delay(), 0.5f);
    EXPECT_TRUE(tween->IsUnscaled());
    EXPECT_EQ(tween->GetUpdateMethod(), UpdateMethod::LateUpdate);
    EXPECT_EQ(curbside::Tween::ActiveCount(UpdateMethod::LateUpdate), 1);
    EXPECT_EQ(tween->ParentObject(), object);
}

// Destroyed with its object or on its own: the tween stops without its final value or listener.
TEST_P(UiValueTweenTest, ADestroyedTargetEndsTheTweenWithoutItsListener) {
    const UiValueCase& c = GetParam();
    for (bool alone : {false, true}) {
        GameObject* o = GameObject::Create("Doomed");
        bool listened = false;
        TweenCase::Ptr tween = c.start(o, Timing{});
        tween->OnComplete([&] { listened = true; });
        Frames(2);
        if (alone)
            engine::Destroy(c.target(o));
        else
            engine::Destroy(o);
        Frames(10);
        const char* how = alone ? "component alone" : "with its object";
        EXPECT_FALSE(listened) << how;
        EXPECT_FALSE(tween->IsActive) << how;
        EXPECT_EQ(curbside::Tween::ActiveCount(UpdateMethod::Update), 0) << how;
    }
}

// The fresh component often takes the freed one's memory: a tween that kept writing through its
// old pointer would show up in it.
TEST_P(UiValueTweenTest, NothingIsWrittenIntoTheComponentThatTakesADestroyedTargetsPlace) {
    const UiValueCase& c = GetParam();
    bool listened = false;
    c.start(object, Timing{})->OnComplete([&] { listened = true; });
    Frames(2);
    engine::Destroy(c.target(object));
    Frames(1);
    ASSERT_EQ(c.target(object), nullptr);
    c.replace(object);
    const glm::vec4 fresh = c.read(object);
    Frames(10);
    ExpectVec4(c.read(object), fresh, "the replacement");
    EXPECT_FALSE(listened);
}

INSTANTIATE_TEST_SUITE_P(Families, UiValueTweenTest, ::testing::ValuesIn(VALUE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenFixture, UiNullTargetsGiveTweensThatEndOnTheirFirstStep) {
    const std::function<TweenCase::Ptr()> starts[] = {
        [] { return curbside::DOAnchoredPosition(static_cast<RectTransform*>(nullptr), glm::vec2(1), 1); },
        [] { return curbside::DOAnchoredPosition(static_cast<Image*>(nullptr), glm::vec3(1), 1); },
        [] { return curbside::DOSizeScale(static_cast<RectTransform*>(nullptr), 2, 1); },
        [] { return curbside::DOAnchoredPositionShake(static_cast<Image*>(nullptr), 2, 1); },
        [] { return curbside::DOColor(static_cast<Image*>(nullptr), glm::vec4(1), 1); },
        [] { return curbside::DOFillAmount(nullptr, 0, 1); },
        [] { return curbside::DOFade(static_cast<CanvasGroup*>(nullptr), 0, 1); },
        [] { return curbside::DOPreferredHeight(nullptr, 0, 1); },
        [] { return curbside::DOFontSize(static_cast<Text*>(nullptr), 3, 1); },
        [] { return curbside::DOFontSize(static_cast<Text*>(nullptr), 3.5f, 1); },
    };
    bool listened = false;
    for (const auto& start : starts) start()->OnComplete([&] { listened = true; });
    Frames(1);
    EXPECT_FALSE(listened);
    EXPECT_EQ(curbside::Tween::ActiveCount(UpdateMethod::Update), 0);
}

// The fade changes alpha alone: a colour set by someone else meanwhile is kept.
TEST_F(TweenFixture, AGraphicFadeReadsTheColourChannelsAgainEveryStep) {
    Image* image = AddImage(GameObject::Create("Badge"));
    Text* text = AddText(GameObject::Create("Label"));
    curbside::DOFade(image, 0, 1);
    curbside::DOFade(text, 0, 1);
    Frames(2);
    image->SetColor({0.2f, 0.3f, 0.4f, image->alpha()});
    text->SetColor({0.5f, 0.6f, 0.7f, 0.9f});  // the alpha is the tween's again on its next step
    Frames(2);
    ExpectVec4(image->color(), glm::vec4(0.2f, 0.3f, 0.4f, 0.5f), "image");
    ExpectVec4(text->color(), glm::vec4(0.5f, 0.6f, 0.7f, 0.5f), "text");
    Frames(4);
    ExpectVec4(image->color(), glm::vec4(0.2f, 0.3f, 0.4f, 0), "image at the end");
}

struct VerticalOffsetCase {
    const char* name;
    curbside::Ease::Type easing;
    engine::AnimationCurve curve;
    glm::vec2 atHalfTime;
};

void PrintTo(const VerticalOffsetCase& c, std::ostream* out) {
    *out << c.name;
}

// From (0, 100) to (200, 300) with a lift that starts at twice the height and falls to none:
// y = 100 + (300 * curve(p) - 100) * eased(p), the curve read at the raw progress p.
class VerticalOffsetTest : public TweenFixture, public ::testing::WithParamInterface<VerticalOffsetCase> {};

TEST_P(VerticalOffsetTest, LiftsYByTheCurveAndEndsOnTheTarget) {
    const VerticalOffsetCase& c = GetParam();
    RectTransform* rect = AddRect(GameObject::Create("Coin"), {0, 100});
    curbside::DOAnchoredPositionWithVerticalOffset(rect, glm::vec2(200, 300), c.curve, 1)->SetEasing(c.easing);
    Frames(4);
    EXPECT_NEAR(rect->anchoredPosition().x, c.atHalfTime.x, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition().y, c.atHalfTime.y, 1e-3f);
    Frames(4);
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(200, 300));
}

INSTANTIATE_TEST_SUITE_P(
    Curves, VerticalOffsetTest,
    ::testing::Values(
        // curve(0.5) = 1.5: y = 100 + 350 * 0.5.
        VerticalOffsetCase{
            "Linear", curbside::Ease::Type::Linear, engine::AnimationCurve::Linear(0, 2, 1, 1), {100, 275}},
        // Eased 0.25 with the curve still at 1.5 (at the eased progress it would be 1.75, y 206.25).
        VerticalOffsetCase{"QuadInReadsTheCurveAtTheRawProgress",
                           curbside::Ease::Type::QuadIn,
                           engine::AnimationCurve::Linear(0, 2, 1, 1),
                           {50, 187.5f}},
        // A curve left blank lifts nothing: a straight path.
        VerticalOffsetCase{"BlankCurve", curbside::Ease::Type::Linear, engine::AnimationCurve(), {100, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenFixture, AnAnchoredPositionShakeStaysInsideItsGrowingCircleAndEndsWhereItStarted) {
    RectTransform* rect = AddRect(GameObject::Create("Wrong"), {40, -80});
    const glm::vec2 start = rect->anchoredPosition();
    constexpr float MAGNITUDE = 30;
    curbside::DOAnchoredPositionShake(rect, MAGNITUDE, 1);
    float largest = 0;
    for (int frame = 1; frame < 8; ++frame) {
        Frames(1);
        const float distance = glm::length(rect->anchoredPosition() - start);
        EXPECT_LE(distance, MAGNITUDE * static_cast<float>(frame) / 8 + 1e-3f) << "frame " << frame;
        largest = std::max(largest, distance);
    }
    EXPECT_GT(largest, 0.0f) << "it shook";
    Frames(1);
    EXPECT_EQ(rect->anchoredPosition(), start);
}

// Unset is below 0; tweening from there would leave the height unset for the first steps and then
// jump, so the tween starts from the height the element has.
TEST_F(TweenFixture, APreferredHeightTweenFromUnsetStartsAtTheCurrentHeight) {
    GameObject* row = GameObject::Create("Row");
    RectTransform* rect = AddRect(row, {0, 0}, {200, 240});
    rect->RecomputeNow();
    auto* element = row->AddComponent<LayoutElement>();
    ASSERT_LT(element->preferredHeight(), 0);
    curbside::DOPreferredHeight(element, 340, 1);
    Frames(4);
    EXPECT_FLOAT_EQ(element->preferredHeight(), 290);
    Frames(4);
    EXPECT_FLOAT_EQ(element->preferredHeight(), 340);
}

// A graphic given to the rectangle operations moves its rectangle, so it is the rectangle that
// must stay: the graphic may go.
TEST_F(TweenFixture, ARectangleTweenStartedThroughAGraphicOutlivesTheGraphic) {
    GameObject* object = GameObject::Create("Card");
    Image* image = AddImage(object);
    bool listened = false;
    curbside::DOAnchoredPosition(image, glm::vec2(80, 0), 1)->OnComplete([&] { listened = true; });
    Frames(2);
    engine::Destroy(image);
    Frames(6);
    EXPECT_EQ(object->GetComponent<RectTransform>()->anchoredPosition(), glm::vec2(80, 0));
    EXPECT_TRUE(listened);
}

}  // namespace
}  // namespace tweentest
