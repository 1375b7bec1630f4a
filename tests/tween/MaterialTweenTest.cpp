// Tweens of material values and of renderers' property blocks: where they start, what they
// keep, and how long a shared material is followed.

#include "TweenFixture.h"

#include "core/tween/MaterialTweenCases.h"
#include "core/tween/RendererTweenCases.h"
#include "engine/MeshRenderer.h"

#include <memory>

namespace tweentest {
namespace {

using curbside::UpdateMethod;
using engine::GameObject;

// Gives each test a renderer whose shared material the fixture holds too, so the material starts
// with two owners. The lifetime tests drop one or both of them; the others rely on both staying.
class RendererTweenTest : public TweenFixture {
protected:
    void SetUp() override {
        TweenFixture::SetUp();
        renderer = GameObject::Create("Body")->AddComponent<engine::MeshRenderer>();
        material = std::make_shared<engine::Material>();
        renderer->SetSharedMaterial(material);
    }
    engine::MeshRenderer* renderer = nullptr;
    engine::MaterialPtr material;
};

// One combination of places that may hold the value, with the start the tween must pick for it.
struct StartCase {
    const char* name;
    bool inMaterial;
    bool inBlock;
    float expectedStart;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// StartCase. Failure messages then show the name instead of raw bytes.
void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

class PropertyBlockStartTest : public RendererTweenTest, public ::testing::WithParamInterface<StartCase> {};

// The material holds 2, the block 4: the tween starts from what the renderer shows.
TEST_P(PropertyBlockStartTest, StartsFromTheValueTheRendererShows) {
    const StartCase& c = GetParam();
    if (c.inMaterial) material->SetFloat("_OutlineWidth", 2);
    if (c.inBlock) {
        engine::MaterialPropertyBlock block;
        block.SetFloat("_OutlineWidth", 4);
        renderer->SetPropertyBlock(block);
    }
    auto tween = curbside::DOPropertyBlockFloat(renderer, "_OutlineWidth", 10, 1);
    // The cast is unchecked: if DOPropertyBlockFloat came to return another type, reading
    // StartValue through it would be undefined behaviour.
    auto* typed = static_cast<curbside::RendererTweenCases::PropertyBlockFloat*>(tween.get());
    EXPECT_FLOAT_EQ(typed->StartValue(), c.expectedStart);
    Frames(4);
    // Four frames of an eighth of a second are half of the one-second tween, so the block shows
    // the midpoint: 7 from a start of 4, 6 from 2, 5 from 0.
    EXPECT_FLOAT_EQ(renderer->PropertyBlock().GetFloat("_OutlineWidth"), (c.expectedStart + 10) / 2);
    EXPECT_FLOAT_EQ(material->GetFloat("_OutlineWidth"), c.inMaterial ? 2.0f : 0.0f);  // never written
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Sources, PropertyBlockStartTest,
                         ::testing::Values(StartCase{"BlockOverMaterial", true, true, 4},
                                           StartCase{"MaterialWithoutBlock", true, false, 2},
                                           StartCase{"BlockAlone", false, true, 4},
                                           StartCase{"Neither", false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The block is replaced while the tween runs, so the tween must put its value into the block as it
// stands at each step. Writing back a copy taken at the start would bring the red colour back and
// lose _Glow.
TEST_F(RendererTweenTest, KeepsTheBlocksOtherValuesAndChangesMadeToThemMeanwhile) {
    engine::MaterialPropertyBlock block;
    block.SetColor("_Color", glm::vec4(1, 0, 0, 1));
    renderer->SetPropertyBlock(block);
    curbside::DOPropertyBlockFloat(renderer, "_OutlineWidth", 3.5f, 1);
    Frames(2);
    block.SetColor("_Color", glm::vec4(0, 0, 1, 1));
    block.SetFloat("_Glow", 0.25f);
    // This block was never given _OutlineWidth, so the final 3.5 also shows that the tween sets
    // its value again after the replacement.
    renderer->SetPropertyBlock(block);
    Frames(6);
    const engine::MaterialPropertyBlock& shown = renderer->PropertyBlock();
    EXPECT_FLOAT_EQ(shown.GetFloat("_OutlineWidth"), 3.5f);
    EXPECT_FLOAT_EQ(shown.GetFloat("_Glow"), 0.25f);
    EXPECT_EQ(shown.GetColor("_Color", {}), glm::vec4(0, 0, 1, 1));
}

// Both tweens write to the same block. Each may change its own value only, or the one that steps
// last would undo the other.
TEST_F(RendererTweenTest, TwoValuesOfOneBlockTweenSideBySide) {
    curbside::DOPropertyBlockFloat(renderer, "_OutlineWidth", 4, 1);
    curbside::DOPropertyBlockColor(renderer, "_Color", glm::vec4(0, 0, 0, 1), 1);
    Frames(8);
    EXPECT_FLOAT_EQ(renderer->PropertyBlock().GetFloat("_OutlineWidth"), 4);
    EXPECT_EQ(renderer->PropertyBlock().GetColor("_Color", {}), glm::vec4(0, 0, 0, 1));
}

TEST_F(RendererTweenTest, AMaterialValueNotThereYetStartsFromZeroAndIsWrittenUnderItsName) {
    curbside::DoFloat(material, "_Glow", 1, 1);
    curbside::DOColor(material, "_Tint", glm::vec4(1, 1, 1, 1), 1);
    Frames(4);
    EXPECT_FLOAT_EQ(material->GetFloat("_Glow"), 0.5f);
    // All four components are 0.5, so a missing colour starts from zero alpha too, not from opaque
    // black.
    EXPECT_EQ(material->GetColor("_Tint", {}), glm::vec4(0.5f));
    Frames(4);
    EXPECT_FLOAT_EQ(material->GetFloat("_Glow"), 1);
    EXPECT_EQ(material->GetColor("_Tint", {}), glm::vec4(1));
}

TEST_F(RendererTweenTest, AMaterialIsFollowedWhileAnyOwnerKeepsIt) {
    bool listened = false;
    curbside::DoFloat(material, "_Glow", 1, 1)->OnComplete([&] { listened = true; });
    // A weak pointer does not count as an owner, so watching the material this way cannot keep it
    // alive and spoil the test.
    std::weak_ptr<engine::Material> watched = material;
    material.reset();  // the renderer still holds it
    Frames(8);
    ASSERT_FALSE(watched.expired());
    EXPECT_FLOAT_EQ(watched.lock()->GetFloat("_Glow"), 1);
    EXPECT_TRUE(listened);
}

// The tween must not own its material: if it did, dropping both owners would change nothing, and
// it would run to its end and call the listener.
TEST_F(RendererTweenTest, AMaterialLetGoByEveryOwnerEndsItsTweenWithoutItsListener) {
    bool listened = false;
    // The handle is kept so that IsActive can still be read after the tween has ended.
    auto tween = curbside::DOColor(material, "_Color", glm::vec4(0), 1);
    tween->OnComplete([&] { listened = true; });
    Frames(2);
    // Both owners have to let go, the renderer here and the fixture on the next line; with one
    // left, the material would go on being followed as in the test above.
    renderer->SetSharedMaterial(nullptr);
    material.reset();
    Frames(8);
    EXPECT_FALSE(listened);
    EXPECT_FALSE(tween->IsActive);
    EXPECT_EQ(curbside::Tween::ActiveCount(UpdateMethod::Update), 0);
}

// A material belongs to no game object, so its tween reports none, while a property block tween
// reports the object that carries the renderer.
TEST_F(RendererTweenTest, AMaterialTweenHasNoParentObject) {
    EXPECT_EQ(curbside::DoFloat(material, "_Glow", 1, 1)->ParentObject(), nullptr);
    EXPECT_EQ(curbside::DOPropertyBlockFloat(renderer, "_Glow", 1, 1)->ParentObject(), renderer->gameObject());
}

}  // namespace
}  // namespace tweentest
