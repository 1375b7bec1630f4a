/*
 * Drives a scroll rectangle through queued pointer events and stepped frames, then reads back the
 * content's offset, speed and normalised position. Each test builds a fresh world and one scroller
 * in it, and input takes effect only when the world is stepped, so an event is queued first and a
 * frame run after it. The offset grows from 0 at the top to 800 at the bottom, which is the 1200
 * units of content less the 400 in view.
 */
#include "UiTestWorld.h"

#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine;
using namespace engine::ui;
using curbside::test::UiTestWorld;

namespace {

// A 400-unit viewport over 1200 units of content anchored at its top, a button at the content's
// top; one pixel a unit.
struct Scroller {
    explicit Scroller(UiTestWorld& world) {
        auto* viewport = UiTestWorld::Box("Viewport", world.root, {100, 100}, {400, 400});
        viewport->gameObject()->AddComponent<RectMask2D>();
        scroll = viewport->gameObject()->AddComponent<ScrollRect>();
        auto* contentObject = GameObject::Create("Content", viewport->transform());
        content = contentObject->AddComponent<RectTransform>();
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1200});
        scroll->content = content;
        auto* image = UiTestWorld::Box("Item", contentObject, {0, 1100}, {400, 100});
        // The listener holds this, so a Scroller must stay where it was built for as long as the
        // button can be clicked.
        image->gameObject()->AddComponent<Button>()->AddListener([this] { ++clicks; });
        world.Step();
    }
    float y() const { return content->anchoredPosition().y; }
    ScrollRect* scroll;
    RectTransform* content;
    int clicks = 0;
};

// Presses at from, moves by step a frame for frames frames, releases where it is.
void Drag(UiTestWorld& world, glm::vec2 from, glm::vec2 step, int frames) {
    Input::QueuePointer(Input::PointerEvent::Down, from);
    world.Step();
    glm::vec2 at = from;
    for (int i = 0; i < frames; ++i) {
        at += step;
        Input::QueuePointer(Input::PointerEvent::Move, at);
        world.Step();
    }
    Input::QueuePointer(Input::PointerEvent::Up, at);
    world.Step();
}

}  // namespace

TEST(ScrollRect, ADragScrollsInsteadOfClickingAndInertiaCarriesOn) {
    UiTestWorld world;
    Scroller s(world);
    EXPECT_FLOAT_EQ(s.scroll->verticalNormalizedPosition(), 1.0f) << "at the top";
    // The press lands on the item, which covers 400 to 500 on screen; ten moves of 20 then carry
    // the pointer 200 up to 650, past the viewport's upper edge.
    Drag(world, {300, 450}, {0, 20}, 10);
    EXPECT_EQ(s.clicks, 0) << "a drag is no click";
    const float released = s.y();
    EXPECT_GE(released, 200.0f - 1e-3f) << "the content followed the finger";
    const float speed = s.scroll->velocity();
    EXPECT_GT(speed, 100.0f);
    world.Step(10);
    EXPECT_GT(s.y(), released) << "inertia carries it on";
    EXPECT_LT(s.scroll->velocity(), speed) << "and slows down";
    // Ten seconds of frames. The speed must come to exactly zero, not just fade towards it.
    world.Step(600);
    EXPECT_EQ(s.scroll->velocity(), 0.0f);
    EXPECT_GE(s.y(), 0.0f);
    EXPECT_LE(s.y(), 800.0f + 1e-2f) << "no further than the content's end";
    EXPECT_GE(s.scroll->verticalNormalizedPosition(), 0.0f);
    EXPECT_LE(s.scroll->verticalNormalizedPosition(), 1.0f);
}

TEST(ScrollRect, BoundsAreElasticOrClamped) {
    for (auto type : {ScrollRect::MovementType::Elastic, ScrollRect::MovementType::Clamped}) {
        const bool elastic = type == ScrollRect::MovementType::Elastic;
        UiTestWorld world;
        Scroller s(world);
        s.scroll->movementType = type;
        // Pulled down past the top: elastic gives way a little, clamped not at all.
        Input::QueuePointer(Input::PointerEvent::Down, {300, 450});
        world.Step();
        // The finger drops 200 units in one frame, so content that simply followed it would stand
        // at -200.
        Input::QueuePointer(Input::PointerEvent::Move, {300, 250});
        world.Step();
        if (elastic) {
            EXPECT_LT(s.y(), 0.0f);
            EXPECT_GT(s.y(), -200.0f) << "less than the finger moved";
        } else {
            EXPECT_FLOAT_EQ(s.y(), 0.0f);
        }
        Input::QueuePointer(Input::PointerEvent::Up, {300, 250});
        world.Step(120);
        EXPECT_NEAR(s.y(), 0.0f, 0.5f) << (elastic ? "springs back" : "stays");
    }
}

TEST(ScrollRect, NormalisedPositionRunsFromBottomToTop) {
    UiTestWorld world;
    Scroller s(world);
    float told = -1;
    s.scroll->onValueChanged = [&](float v) { told = v; };
    struct Case {
        float set, y;
    };
    // The offset is (1 - position) * 800, so 0.5 gives 400. The position -3 is clamped to 0 and
    // follows 1, so the content has to move from 0 back to 800.
    for (const Case c : {Case{0.0f, 800.0f}, Case{0.5f, 400.0f}, Case{1.0f, 0.0f}, Case{-3.0f, 800.0f}}) {
        s.scroll->SetVerticalNormalizedPosition(c.set);
        EXPECT_NEAR(s.y(), c.y, 1e-3f) << c.set;
        EXPECT_NEAR(told, std::clamp(c.set, 0.0f, 1.0f), 1e-5f);
    }
    // A tap on the item still clicks it.
    s.scroll->SetVerticalNormalizedPosition(1.0f);
    world.Step();
    // With the content back at its top, the item lies under this point again.
    world.Tap({300, 450});
    EXPECT_EQ(s.clicks, 1);
}
