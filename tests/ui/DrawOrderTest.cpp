/*
 * Builds small canvas trees and checks which graphics get drawn, in what order, with what alpha
 * and clip, and in how many draw commands. UiSystem::Refresh collects the visible graphics into
 * Entries, and BuildDrawList turns those into vertices and commands. Both work on state shared by
 * the whole program, so each test makes its own UiTestWorld, and a change to the tree is followed
 * by Refresh, then by BuildDrawList where the draws are checked. The last test repeats the two
 * calls on an unchanged page and counts allocations.
 */
#include "UiTestWorld.h"

#include "AllocationCounter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using namespace engine::ui;
using curbside::test::UiTestWorld;

namespace {

// Joins the object names in entry order with single spaces, so one string comparison covers both
// order and presence. Canvas objects carry no graphic and leave no name.
std::string Order() {
    std::string names;
    for (const auto& e : UiSystem::Entries()) names += (names.empty() ? "" : " ") + e.graphic->gameObject()->name();
    return names;
}

// A: a1 (with child a1c), a nested canvas N (n1), a sorting layer L at 5 (l1), a2; B at -1: b1.
struct Scene {
    // The order of creation is the order of siblings, and the cases below rely on it: under A,
    // child 0 is a1, 1 is N, 2 is L and 3 is a2. Inserting a box in between would shift the
    // indices they use.
    explicit Scene(UiTestWorld& world) {
        a = world.root;
        UiTestWorld::Box("a1", a, {0, 0}, {10, 10});
        UiTestWorld::Box("a1c", a->transform()->GetChild(0)->gameObject(), {0, 0}, {5, 5});
        n = UiTestWorld::MakeCanvas("N", a->transform());
        UiTestWorld::Box("n1", n, {0, 0}, {10, 10});
        l = UiTestWorld::MakeCanvas("L", a->transform(), 5, true);
        UiTestWorld::Box("l1", l, {0, 0}, {10, 10});
        UiTestWorld::Box("a2", a, {0, 0}, {10, 10});
        b = UiTestWorld::MakeCanvas("B", nullptr, -1);
        UiTestWorld::Box("b1", b, {0, 0}, {10, 10});
    }
    GameObject *a, *b, *n, *l;
};

}  // namespace

TEST(UiSystem, DrawOrderFollowsSortingLayersAndHierarchy) {
    struct Case {
        const char* name;
        void (*change)(Scene&);
        const char* expected;
    };
    // As built, B's -1 puts b1 first, A's tree follows depth first, and L's 5 lifts l1 out of its
    // place before a2 to the very end. An overriding layer is sorted against all canvases and not
    // just within its root: at -5 it goes below B as well, so l1 comes before b1. Yet it still
    // depends on its root for being shown at all.
    const Case cases[] = {
        {"as built", [](Scene&) {}, "b1 a1 a1c n1 a2 l1"},
        {"a root sorted above", [](Scene& s) { s.b->GetComponent<Canvas>()->sortingOrder = 10; }, "a1 a1c n1 a2 l1 b1"},
        {"a layer that stops overriding draws in place",
         [](Scene& s) { s.l->GetComponent<Canvas>()->overrideSorting = false; }, "b1 a1 a1c n1 l1 a2"},
        {"a layer below its root's order", [](Scene& s) { s.l->GetComponent<Canvas>()->sortingOrder = -5; },
         "l1 b1 a1 a1c n1 a2"},
        {"a later sibling moved first", [](Scene& s) { s.a->transform()->GetChild(3)->SetAsFirstSibling(); },
         "b1 a2 a1 a1c n1 l1"},
        {"a disabled nested canvas", [](Scene& s) { s.n->GetComponent<Canvas>()->SetEnabled(false); },
         "b1 a1 a1c a2 l1"},
        {"a disabled root hides its layers too", [](Scene& s) { s.a->GetComponent<Canvas>()->SetEnabled(false); },
         "b1"},
        {"an inactive object", [](Scene& s) { s.a->transform()->GetChild(0)->gameObject()->SetActive(false); },
         "b1 n1 a2 l1"},
        {"a disabled graphic keeps its children",
         [](Scene& s) { s.a->transform()->GetChild(0)->gameObject()->GetComponent<Image>()->SetEnabled(false); },
         "b1 a1c n1 a2 l1"},
    };
    // Each case gets a fresh world, as the changes are not undone.
    for (const Case& c : cases) {
        UiTestWorld world;
        Scene scene(world);
        c.change(scene);
        UiSystem::Refresh();
        EXPECT_EQ(Order(), c.expected) << c.name;
    }
}

TEST(UiSystem, GroupAlphaMultipliesAndTheDrawListBatches) {
    UiTestWorld world;
    auto* outer = UiTestWorld::Rect("Outer", world.root, {0, 0}, {500, 500});
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* inner = UiTestWorld::Rect("Inner", outer, {0, 0}, {500, 500});
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    auto* image = UiTestWorld::Box("Image", inner, {10, 10}, {100, 100});
    image->SetColor({1, 1, 1, 0.8f});
    UiTestWorld::Box("Flat", world.root, {0, 0}, {50, 50});
    UiSystem::Refresh();
    ASSERT_EQ(UiSystem::Entries().size(), 2u);
    // Both groups count: 0.5 * 0.5 = 0.25. The image's own 0.8 is not part of the entry; it is
    // multiplied in when the vertices are written, giving 0.2.
    EXPECT_FLOAT_EQ(UiSystem::Entries()[0].alpha, 0.25f);
    UiDrawList list;
    UiSystem::BuildDrawList(list);
    ASSERT_EQ(list.Commands().size(), 1u) << "images of the atlas are one draw";
    // Two quads of six indices each, merged although the two images have different alphas, since
    // alpha travels in the vertices.
    EXPECT_EQ(list.Commands()[0].indexCount, 12u);
    EXPECT_NEAR(list.Vertices()[0].color.a, 0.8f * 0.25f, 1e-6f);
    EXPECT_EQ(list.Vertices()[0].position, glm::vec2(10, 10));

    // Outer's 0.5 now drops out and only the inner group's own 0.5 is left.
    innerGroup->ignoreParentGroups = true;
    UiSystem::Refresh();
    EXPECT_FLOAT_EQ(UiSystem::Entries()[0].alpha, 0.5f);
    innerGroup->alpha = 0;
    UiSystem::Refresh();
    UiSystem::BuildDrawList(list);
    // The six indices left are Flat's. They also show that BuildDrawList replaces the list's old
    // contents and does not add to them.
    EXPECT_EQ(list.Commands()[0].indexCount, 6u) << "a fully transparent group draws nothing";

    // A raw image's own texture is a draw of its own; the atlas draws resume after it.
    auto* raw = UiTestWorld::Rect("Raw", world.root, {0, 0}, {20, 20})->AddComponent<RawImage>();
    raw->texture = 42;
    UiTestWorld::Box("After", world.root, {0, 0}, {50, 50});
    UiSystem::Refresh();
    UiSystem::BuildDrawList(list);
    ASSERT_EQ(list.Commands().size(), 3u);
    EXPECT_EQ(list.Commands()[1].texture, 42u);
    // Image is still transparent, so Flat fills vertices 0 to 3 and vertex 4 is the raw image's
    // first.
    EXPECT_EQ(list.Vertices()[4].params.x, UiVertex::MODE_TEXTURE);
    EXPECT_EQ(list.Commands()[2].texture, 0u);
}

TEST(UiSystem, RectMaskClipsDrawingAndCullsWhatLiesOutside) {
    UiTestWorld world;
    auto* viewport = UiTestWorld::Rect("Viewport", world.root, {100, 100}, {200, 200});
    viewport->AddComponent<RectMask2D>();
    // In canvas units this spans x from 150 to 450 and crosses the mask's right edge at 300, so it
    // is clipped but kept. The next box starts at y 500, wholly below the mask's end at 300.
    UiTestWorld::Box("Inside", viewport, {50, 50}, {300, 50});
    UiTestWorld::Box("Outside", viewport, {0, 400}, {50, 50});
    UiTestWorld::Box("Free", world.root, {0, 0}, {10, 10});
    UiSystem::Refresh();
    const auto& entries = UiSystem::Entries();
    // The box outside still has its entry; it is left out only when the draw list is built.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0].clipped);
    EXPECT_EQ(entries[0].clip, (UiRect{{100, 100}, {300, 300}}));
    EXPECT_FALSE(entries[2].clipped);
    UiDrawList list;
    UiSystem::BuildDrawList(list);
    // Both images use the atlas, but a different clip needs a separate command.
    ASSERT_EQ(list.Commands().size(), 2u);
    EXPECT_TRUE(list.Commands()[0].clipped);
    EXPECT_EQ(list.Commands()[0].indexCount, 6u) << "the image outside the mask is culled";
    EXPECT_FALSE(list.Commands()[1].clipped);
}

// A page of images, texts, a layout and a mask, refreshed and drawn again with nothing changed,
// allocates nothing.
TEST(UiSystem, SteadyRefreshAndDrawListAllocateNothing) {
    UiTestWorld world;
    auto* column = UiTestWorld::Rect("Column", world.root, {0, 0}, {600, 1600});
    column->AddComponent<VerticalLayoutGroup>()->spacing = 10;
    column->AddComponent<RectMask2D>();
    for (int i = 0; i < 12; ++i) {
        auto* row = UiTestWorld::Box("Row", column, {0, 0}, {100, 80});
        row->SetSprite("Panel");
        row->type = Image::Type::Sliced;
        auto* label = UiTestWorld::Rect("Label", row->gameObject(), {0, 0}, {300, 60})->AddComponent<Text>();
        label->SetText("Level " + std::to_string(i + 1));
    }
    UiDrawList list;
    // A few rounds first let the layout settle and the buffers grow to their full size, so that
    // the count below sees only steady frames. The same list has to be reused for that; a new one
    // would allocate again.
    for (int i = 0; i < 3; ++i) {
        world.Step();
        UiSystem::Refresh();
        UiSystem::BuildDrawList(list);
    }
    const std::uint64_t layouts = Text::LayoutCount();
    allocation::Scope scope;
    for (int i = 0; i < 5; ++i) {
        UiSystem::Refresh();
        UiSystem::BuildDrawList(list);
    }
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(Text::LayoutCount(), layouts) << "no glyph placement in a steady frame";
    // Twelve sliced panels of nine quads with four vertices make 432. Having more than that means
    // the labels' glyphs are in the list too, so the zero counts above were not measured on an
    // empty page.
    EXPECT_GT(list.Vertices().size(), 12u * 9u * 4u);
}
