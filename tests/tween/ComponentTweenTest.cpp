// Typed tweens on renderers, materials, cameras, sprites and world text: values along the way,
// final values, the trailing parameters and vanished targets.

#include "TweenFixture.h"

#include "core/tween/CameraTweenCases.h"
#include "core/tween/MaterialTweenCases.h"
#include "core/tween/RendererTweenCases.h"
#include "core/tween/SpriteRendererTweenCases.h"
#include "core/tween/TextTweenCases.h"
#include "engine/Camera.h"
#include "engine/MeshRenderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"

#include <functional>
#include <memory>
#include <string>

namespace tweentest {
namespace {

using curbside::TweenCase;
using curbside::UpdateMethod;
using engine::GameObject;

// Floats are compared in x, with the other channels zero.
struct ValueCase {
    // The start function adds the component with known values and then starts the tween on it. The
    // read function finds that component again through the object, so a case holds no pointers and
    // can be shared by several tests.
    const char* name;
    std::function<TweenCase::Ptr(GameObject*, const Timing&)> start;
    std::function<glm::vec4(GameObject*)> read;
    glm::vec4 half;
    glm::vec4 final;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ValueCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ValueCase& c, std::ostream* out) {
    *out << c.name;
}

glm::vec4 X(float value) {
    return glm::vec4(value, 0, 0, 0);
}

engine::Camera* AddCamera(GameObject* o) {
    auto* camera = o->AddComponent<engine::Camera>();
    // The expected values in the camera cases follow from these starts: size 5 to 9 is 7 half-way,
    // and field of view 60 to 40 is 50.
    camera->orthographicSize = 5;
    camera->fieldOfView = 60;
    return camera;
}

engine::SpriteRenderer* AddSprite(GameObject* o) {
    auto* sprite = o->AddComponent<engine::SpriteRenderer>();
    sprite->color = glm::vec4(1, 0.5f, 0, 1);
    return sprite;
}

engine::TextMesh* AddText(GameObject* o) {
    auto* text = o->AddComponent<engine::TextMesh>();
    text->color = glm::vec4(0, 0, 1, 1);
    text->fontSize = 10;
    return text;
}

// The renderer's material is its only owner, so destroying the renderer lets it go.
engine::MeshRenderer* AddRenderer(GameObject* o) {
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>();
    // Both the material cases and the property block cases start from these values. The block has
    // nothing set at first, yet its expected half-way values, such as 1.5 to 3.5 giving 2.5, are
    // counted from the material.
    material->color = glm::vec4(0, 1, 0, 1);
    material->SetFloat("_OutlineWidth", 1.5f);
    renderer->SetSharedMaterial(material);
    return renderer;
}

// Must stay above VALUE_CASES, which copies it while being initialised: namespace-scope objects in
// one source file are initialised in the order they are defined.
const glm::vec4 RED(1, 0, 0, 1);

// Each row gives a name, how to start the tween, how to read the value back, and the value
// half-way and at the end. A change to a start value in the Add helpers changes the half-way
// column too. Names also become test names, so they must be unique and hold only letters, digits
// or underscores.
const ValueCase VALUE_CASES[] = {
    {"CameraSize",
     [](GameObject* o, const Timing& t) {
         return curbside::DOSize(AddCamera(o), 9, t.time, t.delay, t.unscaled, t.method);
     },
     [](GameObject* o) { return X(o->GetComponent<engine::Camera>()->orthographicSize); }, X(7), X(9)},
    {"CameraFieldOfView",
     [](GameObject* o, const Timing& t) {
         return curbside::DOFieldOfView(AddCamera(o), 40, t.time, t.delay, t.unscaled, t.method);
     },
     [](GameObject* o) { return X(o->GetComponent<engine::Camera>()->fieldOfView); }, X(50), X(40)},
    {"SpriteColor",
     [](GameObject* o, const Timing& t) {
         // Red falls from 1 to 0, blue rises from 0 to 1, alpha falls from 1 to 0 and green stays
         // at 0.5, so all four channels meet at 0.5 half-way.
         return curbside::DOColor(AddSprite(o), glm::vec4(0, 0.5f, 1, 0), t.time, t.delay, t.unscaled, t.method);
     },
     [](GameObject* o) { return o->GetComponent<engine::SpriteRenderer>()->color; }, glm::vec4(0.5f, 0.5f, 0.5f, 0.5f),
     glm::vec4(0, 0.5f, 1, 0)},
    {"SpriteFade",
     [](GameObject* o, const Timing& t) {
         // A fade takes a single alpha, so the expected colours keep the sprite's red, green and
         // blue and change the last channel alone.
         return curbside::DOFade(AddSprite(o), 0, t.time, t.delay, t.unscaled, t.method);
     },
     [](GameObject* o) { return o->GetComponent<engine::SpriteRenderer>()->color; }, glm::vec4(1, 0.5f, 0, 0.5f),
     glm::vec4(1, 0.5f, 0, 0)},
    {"TextColor",
     [](GameObject* o, const Timing& t) {
         return curbside::DOColor(AddText(o), RED, t.time, t.delay, t.unscaled, t.method);
     },
     [](GameObject* o) { return o->GetComponent<engine::TextMesh>()->color; }, glm::vec4(0.5f, 0, 0.5f, 1), RED},
    {"TextFade",
     [](GameObject* o, const Timing& t) {
         // Alpha goes from 1 to 0.2, which is 0.6 half-way.
         return curbside::DOFade(AddText(o), 0.2f, t.time, t.delay, t.unscaled, t.method);
     },
     [](GameObject* o) { return o->GetComponent<engine::TextMesh>()->color; }, glm::vec4(0, 0, 1, 0.6f),
     glm::vec4(0, 0, 1, 0.2f)},
    // 10 -> 13 is 11.5 half-way, truncated.
    {"TextFontSize",
     [](GameObject* o, const Timing& t) {
         return curbside::DOFontSize(AddText(o), 13, t.time, t.delay, t.unscaled, t.method);
     },
     [](GameObject* o) { return X(static_cast<float>(o->GetComponent<engine::TextMesh>()->fontSize)); }, X(11), X(13)},
    {"PropertyBlockColor",
     [](GameObject* o, const Timing& t) {
         // The result is read from the renderer's property block and not from the material, so a
         // tween that wrote to the shared material would fail here.
         return curbside::DOPropertyBlockColor(AddRenderer(o), "_Color", RED, t.time, t.delay, t.unscaled, t.method);
     },
     [](GameObject* o) { return o->GetComponent<engine::MeshRenderer>()->PropertyBlock().GetColor("_Color", {}); },
     glm::vec4(0.5f, 0.5f, 0, 1), RED},
    {"PropertyBlockFloat",
     [](GameObject* o, const Timing& t) {
         return curbside::DOPropertyBlockFloat(AddRenderer(o), "_OutlineWidth", 3.5f, t.time, t.delay, t.unscaled,
                                               t.method);
     },
     [](GameObject* o) {
         return X(o->GetComponent<engine::MeshRenderer>()->PropertyBlock().GetFloat("_OutlineWidth"));
     },
     X(2.5f), X(3.5f)},
    {"MaterialColor",
     [](GameObject* o, const Timing& t) {
         // The tween gets only the material, not the renderer. If it kept the material alive by
         // owning it, the case would fail when its object is destroyed, because the tween would
         // run on to its end and call the listener.
         return curbside::DOColor(AddRenderer(o)->sharedMaterial(), "_Color", RED, t.time, t.delay, t.unscaled,
                                  t.method);
     },
     [](GameObject* o) { return o->GetComponent<engine::MeshRenderer>()->sharedMaterial()->color; },
     glm::vec4(0.5f, 0.5f, 0, 1), RED},
    {"MaterialFloat",
     [](GameObject* o, const Timing& t) {
         // The width shrinks from 1.5 to 0.5, so this row also covers a falling float, with 1
         // half-way.
         return curbside::DoFloat(AddRenderer(o)->sharedMaterial(), "_OutlineWidth", 0.5f, t.time, t.delay, t.unscaled,
                                  t.method);
     },
     [](GameObject* o) {
         return X(o->GetComponent<engine::MeshRenderer>()->sharedMaterial()->GetFloat("_OutlineWidth"));
     },
     X(1), X(0.5f)},
};

void ExpectVec4(const glm::vec4& actual, const glm::vec4& expected, const char* when) {
    // The channels are compared one by one with a non-fatal check, so a single run reports each
    // channel that is off, by its index.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << when << ", channel " << i;
}

class ComponentValueTweenTest : public TweenFixture, public ::testing::WithParamInterface<ValueCase> {
protected:
    void SetUp() override {
        // GoogleTest calls only the most derived SetUp, so the base fixture is prepared through
        // this call alone. It comes before the object is created so that the object is made in a
        // prepared fixture.
        TweenFixture::SetUp();
        object = GameObject::Create("Target");
    }
    GameObject* object = nullptr;
};

TEST_P(ComponentValueTweenTest, IsHalfWayAtHalfTimeAndExactAtTheEnd) {
    const ValueCase& c = GetParam();
    bool listened = false;
    // The default timing spans eight frames. The listener must still be silent after four of them
    // and must have been called by the time the eighth is done.
    c.start(object, Timing{})->OnComplete([&] { listened = true; });
    Frames(4);
    ExpectVec4(c.read(object), c.half, "half-way");
    EXPECT_FALSE(listened);
    Frames(4);
    ExpectVec4(c.read(object), c.final, "at the end");
    EXPECT_TRUE(listened);
}

TEST_P(ComponentValueTweenTest, TakesDelayTimeModeAndListFromItsTrailingParameters) {
    const ValueCase& c = GetParam();
    // The values are the duration, the delay, the unscaled flag and the update list, in the order
    // the start functions pass them on. No frame is run, so the tween must be active and listed as
    // soon as it is started.
    TweenCase::Ptr tween = c.start(object, Timing{2, 0.5f, true, UpdateMethod::LateUpdate});
    // A fatal check, because the lines below dereference the handle.
    ASSERT_TRUE(tween);
    EXPECT_TRUE(tween->IsActive);
    EXPECT_FLOAT_EQ(tween->Duration(), 2);
    EXPECT_FLOAT_EQ(tween->Delay(), 0.5f);
    EXPECT_TRUE(tween->IsUnscaled());
    EXPECT_EQ(tween->GetUpdateMethod(), UpdateMethod::LateUpdate);
    EXPECT_EQ(curbside::Tween::ActiveCount(UpdateMethod::LateUpdate), 1);
}

TEST_P(ComponentValueTweenTest, ADestroyedTargetEndsTheTweenWithoutItsListener) {
    const ValueCase& c = GetParam();
    bool listened = false;
    // The handle is kept so that the tween's state can still be read after it has ended.
    TweenCase::Ptr tween = c.start(object, Timing{});
    tween->OnComplete([&] { listened = true; });
    // Two frames put the tween in mid-flight before its target goes. The ten after that take it
    // past its eight-frame length, so a tween that ignored the loss would have completed and set
    // the flag.
    Frames(2);
    engine::Destroy(object);
    Frames(10);
    EXPECT_FALSE(listened);
    EXPECT_FALSE(tween->IsActive);
    EXPECT_EQ(curbside::Tween::ActiveCount(UpdateMethod::Update), 0);
}

INSTANTIATE_TEST_SUITE_P(Families, ComponentValueTweenTest, ::testing::ValuesIn(VALUE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenFixture, NullTargetsGiveTweensThatEndOnTheirFirstStep) {
    // The casts choose an overload: DOFade, for one, takes either a sprite or a text, so a plain
    // nullptr would be ambiguous. The material case passes an empty pointer of the material's own
    // pointer type.
    const std::function<TweenCase::Ptr()> starts[] = {
        [] { return curbside::DOSize(static_cast<engine::Camera*>(nullptr), 1, 1); },
        [] { return curbside::DOFade(static_cast<engine::SpriteRenderer*>(nullptr), 0, 1); },
        [] { return curbside::DOFontSize(static_cast<engine::TextMesh*>(nullptr), 3, 1); },
        [] { return curbside::DOPropertyBlockFloat(nullptr, "_OutlineWidth", 1, 1); },
        [] { return curbside::DOColor(engine::MaterialPtr(), "_Color", RED, 1); },
    };
    bool listened = false;
    // All the tweens share one flag, so a single listener that is called fails the test. Ending on
    // a lost target is not completion.
    for (const auto& start : starts) start()->OnComplete([&] { listened = true; });
    Frames(1);
    EXPECT_FALSE(listened);
    EXPECT_EQ(curbside::Tween::ActiveCount(UpdateMethod::Update), 0);
}

// The fades change alpha alone: colour set by someone else meanwhile is kept.
TEST_F(TweenFixture, FadesReadTheColourChannelsAgainEveryStep) {
    GameObject* object = GameObject::Create("Target");
    engine::SpriteRenderer* sprite = AddSprite(object);
    engine::TextMesh* text = AddText(object);
    curbside::DOFade(sprite, 0, 1);
    curbside::DOFade(text, 0, 1);
    Frames(2);
    // After two of eight frames alpha is 0.75. It is passed through unchanged, so only the other
    // channels are replaced. Two frames later alpha must be 0.5 with the new colour intact,
    // whereas a fade that remembered its starting colour would bring the old one back.
    sprite->color = glm::vec4(0.2f, 0.3f, 0.4f, sprite->color.a);
    text->color = glm::vec4(0.5f, 0.6f, 0.7f, text->color.a);
    Frames(2);
    ExpectVec4(sprite->color, glm::vec4(0.2f, 0.3f, 0.4f, 0.5f), "sprite");
    ExpectVec4(text->color, glm::vec4(0.5f, 0.6f, 0.7f, 0.5f), "text");
}

struct FontSizeCase {
    int start;
    int result;
    int afterThreeFrames;  // 3/8 of the way, truncated toward zero
};

class FontSizeTruncationTest : public TweenFixture, public ::testing::WithParamInterface<FontSizeCase> {};

TEST_P(FontSizeTruncationTest, TruncatesTowardZero) {
    const FontSizeCase& c = GetParam();
    auto* text = GameObject::Create("Label")->AddComponent<engine::TextMesh>();
    text->fontSize = c.start;
    curbside::DOFontSize(text, c.result, 1);
    // Three of the eight frames give a fraction of 3/8, so 10 to 13 stands at 10 + 3 * 0.375 =
    // 11.125. The five frames after it finish the tween, which must land on the exact result.
    Frames(3);
    EXPECT_EQ(text->fontSize, c.afterThreeFrames);
    Frames(5);
    EXPECT_EQ(text->fontSize, c.result);
}

// The row from 0 to -3 separates truncation from rounding down: -1.125 becomes -1, where rounding
// down would give -2. The last row crosses zero while rising.
INSTANTIATE_TEST_SUITE_P(Sizes, FontSizeTruncationTest,
                         ::testing::Values(FontSizeCase{10, 13, 11},  // 11.125
                                           FontSizeCase{0, -3, -1},   // -1.125
                                           FontSizeCase{20, 12, 17},  // 17.0
                                           FontSizeCase{-2, 6, 1}));  // 1.0

}  // namespace
}  // namespace tweentest
