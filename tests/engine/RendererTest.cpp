/*
 * Sets and reads back the values kept for drawing: property blocks, materials, global shader
 * values, visibility and the lists of live components. Tests write through one object and read
 * through another to tell copies from shared state. Property blocks are copied into and out of a
 * renderer, materials are shared by pointer until swapped, and global shader values do not carry
 * over to the next Runtime. Components need a Runtime built first, and destroyed ones leave their
 * lists when a frame is stepped.
 */
#include "AllocationCounter.h"

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MaterialPropertyBlock.h"
#include "engine/MeshRenderer.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {
// GREY mostly serves as the fallback for reads, so getting it back shows that the name held no
// value.
const glm::vec4 RED(1, 0, 0, 1), GREEN(0, 1, 0, 1), GREY(0.5f, 0.5f, 0.5f, 1);
}  // namespace

TEST(MaterialPropertyBlock, OverridesAreSetReadAndClearedByName) {
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.isEmpty());
    EXPECT_FALSE(block.HasFloat("_OutlineWidth"));
    EXPECT_EQ(block.GetFloat("_OutlineWidth"), 0.0f);
    EXPECT_EQ(block.GetFloat("_OutlineWidth", 7.0f), 7.0f);
    EXPECT_EQ(block.GetColor("_Color", GREY), GREY);

    block.SetFloat("_OutlineWidth", 1.5f);
    block.SetColor("_Color", RED);
    block.SetFloat("_OutlineWidth", 3.5f);
    block.SetFloat("_Scale", 2.0f);
    EXPECT_FALSE(block.isEmpty());
    EXPECT_EQ(block.GetFloat("_OutlineWidth"), 3.5f);
    EXPECT_EQ(block.GetFloat("_Scale"), 2.0f);
    EXPECT_EQ(block.GetColor("_Color", GREY), RED);
    EXPECT_TRUE(block.HasColor("_Color"));
    EXPECT_FALSE(block.HasFloat("_Color")) << "floats and colours are kept apart";
    EXPECT_FALSE(block.HasColor("_OutlineWidth"));
    ASSERT_EQ(block.Floats().size(), 2u) << "setting a name again replaces its value";
    // Replacing a value keeps the name's place in the list, so the first name set is still first.
    EXPECT_EQ(block.Floats()[0].name, "_OutlineWidth");

    block.Clear();
    EXPECT_TRUE(block.isEmpty());
    EXPECT_FALSE(block.HasFloat("_OutlineWidth"));
    EXPECT_EQ(block.GetColor("_Color", GREY), GREY);
}

TEST(MaterialPropertyBlock, SettingAKnownNameAndReadingAllocateNothing) {
    MaterialPropertyBlock block;
    // A std::string made from this name would have to allocate, so a count of 0 also shows that
    // lookups build none.
    block.SetFloat("_OutlineWidthOfTheBody", 1.5f);  // longer than any short-string buffer
    block.SetColor("_Color", RED);
    // Copied before counting starts, so the copy already owns the room that the assignment in the
    // loop reuses.
    MaterialPropertyBlock copy = block;
    allocation::Scope scope;
    for (int i = 0; i < 100; ++i) {
        block.SetFloat("_OutlineWidthOfTheBody", static_cast<float>(i));
        block.SetColor("_Color", GREEN);
        EXPECT_TRUE(block.HasFloat("_OutlineWidthOfTheBody"));
        EXPECT_EQ(block.GetFloat("_Missing", 1.0f), 1.0f);
        copy = block;  // the renderer's get and set copy into room that is already there
    }
    EXPECT_EQ(scope.Count(), 0u);
}

TEST(Renderer, APropertyBlockIsCopiedInAndOut) {
    Runtime rt;
    auto* body = GameObject::Create("Body")->AddComponent<MeshRenderer>();
    EXPECT_FALSE(body->HasPropertyBlock());
    MaterialPropertyBlock block;
    block.SetFloat("_OutlineWidth", 1.5f);
    body->SetPropertyBlock(block);
    // Changes the caller's block after it was handed over; a renderer that kept a reference would
    // now report 9.
    block.SetFloat("_OutlineWidth", 9.0f);
    EXPECT_EQ(body->PropertyBlock().GetFloat("_OutlineWidth"), 1.5f) << "the renderer keeps its own copy";

    MaterialPropertyBlock read;
    // A leftover value that GetPropertyBlock has to remove rather than merge with.
    read.SetColor("_Stale", RED);
    body->GetPropertyBlock(read);
    EXPECT_EQ(read.GetFloat("_OutlineWidth"), 1.5f);
    EXPECT_FALSE(read.HasColor("_Stale")) << "reading replaces what the block held";

    // The tween's way: read, change one value, write back.
    body->GetPropertyBlock(read);
    read.SetColor("_Color", GREEN);
    body->SetPropertyBlock(read);
    EXPECT_EQ(body->PropertyBlock().GetColor("_Color", GREY), GREEN);
    EXPECT_EQ(body->PropertyBlock().GetFloat("_OutlineWidth"), 1.5f);
    // Setting an empty block takes the overrides off, and HasPropertyBlock turns false again.
    body->SetPropertyBlock(MaterialPropertyBlock());
    EXPECT_FALSE(body->HasPropertyBlock());
}

TEST(Material, TheMainColourIsTheColorPropertyAndClonesStandAlone) {
    auto shared = std::make_shared<Material>();
    EXPECT_EQ(shared->shader, "Lit");
    EXPECT_EQ(shared->color, glm::vec4(1));
    // The color member and the _Color property are one value under two names, so a write through
    // either must show through the other.
    shared->SetColor("_Color", RED);
    EXPECT_EQ(shared->color, RED);
    shared->color = GREEN;
    EXPECT_EQ(shared->GetColor("_Color", GREY), GREEN);
    EXPECT_TRUE(shared->HasColor("_Color"));
    shared->SetColor("_EmissionColor", RED);
    shared->SetFloat("_Glossiness", 0.4f);
    EXPECT_EQ(shared->GetColor("_EmissionColor", GREY), RED);
    EXPECT_EQ(shared->GetFloat("_Glossiness"), 0.4f);
    EXPECT_EQ(shared->GetFloat("_Missing", 2.0f), 2.0f);
    EXPECT_FALSE(shared->HasFloat("_Missing"));
    EXPECT_EQ(shared->GetColor("_Missing", GREY), GREY);

    MaterialPtr own = shared->Clone();
    // Changes a float, the colour and the name of the clone; the shared material must keep its
    // own.
    own->SetFloat("_Glossiness", 0.9f);
    own->color = RED;
    own->name = "Hidden";
    EXPECT_EQ(shared->GetFloat("_Glossiness"), 0.4f);
    EXPECT_EQ(shared->color, GREEN);
    EXPECT_EQ(own->GetColor("_EmissionColor", GREY), RED) << "the clone starts with every value";
    EXPECT_NE(shared->name, own->name);
}

TEST(Renderer, SharedMaterialsAreSharedUntilSwapped) {
    Runtime rt;
    auto material = std::make_shared<Material>();
    auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("b")->AddComponent<SpriteRenderer>();
    EXPECT_EQ(a->sharedMaterial(), nullptr);
    a->SetSharedMaterial(material);
    b->SetSharedMaterial(material);
    // Written through one renderer and read through the other, which works only if both point to
    // the same material.
    a->sharedMaterial()->color = RED;
    EXPECT_EQ(b->sharedMaterial()->color, RED);
    auto hidden = material->Clone();
    // Swapping affects this renderer alone; b keeps the first material.
    a->SetSharedMaterial(hidden);
    EXPECT_EQ(a->sharedMaterial(), hidden);
    EXPECT_EQ(b->sharedMaterial(), material);
}

TEST(Shader, GlobalValuesAreKeptByNameUntilTheNextRuntime) {
    {
        // Scoped so that the first runtime ends before the second starts. The values are reached
        // through static calls and would carry over if nothing reset them.
        Runtime rt;
        EXPECT_EQ(Shader::GetGlobalFloat("_CurveOffset"), 0.0f);
        EXPECT_FALSE(Shader::HasGlobalFloat("_CurveOffset"));
        Shader::SetGlobalFloat("_CurveOffset", 12.0f);
        Shader::SetGlobalFloat("_CurvePower", 0.002f);
        Shader::SetGlobalFloat("_CurveOffset", 15.0f);
        Shader::SetGlobalVector("_FogColor", GREY);
        EXPECT_EQ(Shader::GetGlobalFloat("_CurveOffset"), 15.0f);
        EXPECT_EQ(Shader::GetGlobalFloat("_CurvePower"), 0.002f);
        EXPECT_TRUE(Shader::HasGlobalVector("_FogColor"));
        // Floats and vectors are separate sets, so a float's name is unknown as a vector.
        EXPECT_FALSE(Shader::HasGlobalVector("_CurvePower"));
        EXPECT_EQ(Shader::GetGlobalVector("_FogColor"), GREY);
        EXPECT_EQ(Shader::GetGlobalVector("_Missing"), glm::vec4(0));
    }
    Runtime rt;
    EXPECT_FALSE(Shader::HasGlobalFloat("_CurveOffset"));
    EXPECT_FALSE(Shader::HasGlobalVector("_FogColor"));
}

TEST(Renderer, VisibilityNeedsTheRendererEnabledAndTheObjectActive) {
    Runtime rt;
    GameObject* parent = GameObject::Create("Passenger");
    auto* body = GameObject::Create("Body", parent->transform())->AddComponent<MeshRenderer>();
    auto* label = GameObject::Create("Label", parent->transform())->AddComponent<TextMesh>();
    struct Step {
        bool rendererEnabled, parentActive;
    };
    // All four combinations, of which only the first is visible. Switching the parent is enough to
    // hide both children, whose own objects are not switched here.
    for (Step s : {Step{true, true}, Step{false, true}, Step{true, false}, Step{false, false}}) {
        body->SetEnabled(s.rendererEnabled);
        label->SetEnabled(s.rendererEnabled);
        parent->SetActive(s.parentActive);
        EXPECT_EQ(body->isVisible(), s.rendererEnabled && s.parentActive);
        EXPECT_EQ(label->isVisible(), s.rendererEnabled && s.parentActive);
        // enabled reports the component's own switch and is not affected by the inactive parent.
        EXPECT_EQ(body->enabled(), s.rendererEnabled);
    }
}

TEST(MeshRenderer, KnowsItsBuiltInMeshes) {
    struct Case {
        const char* name;
        bool builtIn;
    };
    // Names match exactly: a small first letter or a trailing space is enough to be refused.
    const Case cases[] = {{"Box", true},  {"RoundedBox", true}, {"Capsule", true}, {"Cylinder", true}, {"Sphere", true},
                          {"Quad", true}, {"box", false},       {"", false},       {"Teapot", false},  {"Box ", false}};
    for (const Case& k : cases) EXPECT_EQ(MeshRenderer::IsBuiltInMesh(k.name), k.builtIn) << k.name;
    Runtime rt;
    auto* r = GameObject::Create("r")->AddComponent<MeshRenderer>();
    EXPECT_TRUE(MeshRenderer::IsBuiltInMesh(r->mesh)) << "the default mesh is built in";
}

// Every registry of live components drops a component destroyed on its own or with its
// object, and a new runtime starts with an empty one.
TEST(Registries, DropDestroyedComponentsAndStartEmpty) {
    struct Registry {
        const char* name;
        // add puts the component on an object, and live copies the current list, so later changes
        // do not alter a result already taken.
        std::function<Component*(GameObject*)> add;
        std::function<std::vector<Component*>()> live;
    };
    // Turns a list of any component type into Component pointers, so that the same comparisons
    // serve every row.
    auto listOf = [](const auto& all) { return std::vector<Component*>(all.begin(), all.end()); };
    const Registry registries[] = {
        {"mesh renderers", [](GameObject* o) { return o->AddComponent<MeshRenderer>(); },
         [&] { return listOf(Renderer::All()); }},
        {"sprite renderers", [](GameObject* o) { return o->AddComponent<SpriteRenderer>(); },
         [&] { return listOf(Renderer::All()); }},
        {"text meshes", [](GameObject* o) { return o->AddComponent<TextMesh>(); },
         [&] { return listOf(TextMesh::All()); }},
        {"colliders", [](GameObject* o) { return o->AddComponent<BoxCollider>(); },
         [&] { return listOf(Collider::All()); }},
        {"cameras", [](GameObject* o) { return o->AddComponent<Camera>(); }, [&] { return listOf(Camera::All()); }},
    };
    for (const Registry& r : registries) {
        {
            Runtime rt;
            GameObject* parent = GameObject::Create("parent");
            Component* onParent = r.add(parent);
            Component* onChild = r.add(GameObject::Create("child", parent->transform()));
            Component* alone = r.add(GameObject::Create("alone"));
            Component* inactive = r.add(GameObject::Create("inactive"));
            inactive->gameObject()->SetActive(false);
            // The lists keep creation order, and a component on an inactive object stays in them.
            EXPECT_EQ(r.live(), (std::vector<Component*>{onParent, onChild, alone, inactive})) << r.name;

            // Destroys the component only; destroying parent further down takes the child's
            // component along as well.
            Destroy(alone);
            rt.Step(0.01);
            EXPECT_EQ(r.live(), (std::vector<Component*>{onParent, onChild, inactive})) << r.name;
            Destroy(parent);
            EXPECT_EQ(r.live().size(), 3u) << r.name << ": destruction waits for the end of the frame";
            rt.Step(0.01);
            EXPECT_EQ(r.live(), (std::vector<Component*>{inactive})) << r.name;
            // Still alive when the runtime ends, so the empty list afterwards is not just the
            // result of earlier Destroy calls.
            r.add(GameObject::Create("left over"));
        }
        Runtime rt;
        EXPECT_TRUE(r.live().empty()) << r.name;
    }
}
