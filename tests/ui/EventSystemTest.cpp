/*
 * Feeds queued pointer, touch and tap events to the UI and checks which object reacts. Queued
 * input has no effect until the world steps, so the tests queue an event, call Step() and then
 * read the press state, the tint and scale, or the text that click listeners have appended. Where
 * frames matter, each event gets a step of its own. The event system and the input queue are
 * static, while the objects they act on belong to a world built anew for each case. The last two
 * tests cover what a click sets off: the listener list of a button and the state of a toggle.
 */
#include "UiTestWorld.h"

#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;
using curbside::test::UiTestWorld;

namespace {

// Two buttons, "Back" and "Front", overlapping over (150, 150), on a full-screen panel.
struct Buttons {
    // The panel comes first because Make() parents both buttons to it. Back covers 100 to 200 on
    // both axes and Front 120 to 220, so (110, 110) is in Back alone, (210, 210) in Front alone,
    // and 120 to 200 is shared. Front is added last and so is drawn on top.
    explicit Buttons(UiTestWorld& world) {
        panel = UiTestWorld::Box("Panel", world.root, {0, 0}, {1080, 1000});
        back = Make("Back", {100, 100});
        front = Make("Front", {120, 120});
    }
    Button* Make(const std::string& name, glm::vec2 at) {
        auto* image = UiTestWorld::Box(name, panel->gameObject(), at, {100, 100});
        auto* button = image->gameObject()->AddComponent<Button>();
        // The listener holds this, so a Buttons object has to stay where it was built: a copy
        // would still report to the first one's clicks. The name is captured by value because the
        // parameter is only a reference. The trailing space keeps repeated clicks apart, as in
        // "Back Back ".
        button->AddListener([this, name] { clicks += name + " "; });
        return button;
    }
    Image* panel;
    Button *back, *front;
    std::string clicks;
};

}  // namespace

TEST(EventSystem, ThePressGoesToTheTopMostTarget) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing and reach the scene through
        // their arguments. It runs after the buttons exist and before the tap is queued.
        void (*change)(Buttons&, UiTestWorld&);
        const char* clicks;
        bool taken;
    };
    const Case cases[] = {
        {"the later sibling is on top", [](Buttons&, UiTestWorld&) {}, "Front ", true},
        {"a graphic that takes no presses is passed over",
         [](Buttons& b, UiTestWorld&) { b.front->GetComponent<Image>()->raycastTarget = false; }, "Back ", true},
        {"a group that does not block lets it through",
         [](Buttons& b, UiTestWorld&) { b.front->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         "Back ", true},
        {"a group that does not block lets it through to the board",
         [](Buttons& b, UiTestWorld&) { b.panel->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         "", false},
        {"a group that is not interactable takes the press but clicks nothing",
         [](Buttons& b, UiTestWorld&) { b.panel->gameObject()->AddComponent<CanvasGroup>()->interactable = false; }, "",
         true},
        {"a disabled canvas takes nothing",
         [](Buttons&, UiTestWorld& w) { w.root->GetComponent<Canvas>()->SetEnabled(false); }, "", false},
        {"a canvas without its raycaster takes nothing",
         [](Buttons&, UiTestWorld& w) { w.root->GetComponent<GraphicRaycaster>()->SetEnabled(false); }, "", false},
        {"a layer above takes it first",
         [](Buttons&, UiTestWorld& w) {
             // The last argument makes the canvas use its own order, 1, instead of its parent's;
             // without it the order would be ignored.
             auto* layer = UiTestWorld::MakeCanvas("Layer", w.root->transform(), 1, true);
             // The panel is child 0 of the root, so the new layer is child 1.
             w.root->transform()->GetChild(1)->SetAsFirstSibling();  // earlier in the hierarchy, still on top
             // The cover is a bare image with no button: it takes the press, and therefore nothing
             // is clicked.
             UiTestWorld::Box("Cover", layer, {0, 0}, {1080, 1920});
         },
         "", true},
        {"the event system switched off", [](Buttons&, UiTestWorld&) { EventSystem::SetEnabled(false); }, "", false},
    };
    for (const Case& c : cases) {
        UiTestWorld world;
        Buttons buttons(world);
        c.change(buttons, world);
        // (150, 150) lies in the panel, in Back and in Front, so the outcome depends only on what
        // the case changed.
        Input::QueueTap({150, 150});
        world.Step();
        EXPECT_EQ(EventSystem::PressTakenThisFrame(), c.taken) << c.name;
        // Asks by position instead of by event, and has to agree with what the press did.
        EXPECT_EQ(EventSystem::IsPointerOverUI({150, 150}), c.taken) << c.name;
        // Nothing new is queued, so this frame must clear the press flag. Clicks are read only
        // after it, which leaves the tap's release a second frame to arrive in.
        world.Step();
        EXPECT_FALSE(EventSystem::PressTakenThisFrame()) << c.name << ": only the frame of the press";
        EXPECT_EQ(buttons.clicks, c.clicks) << c.name;
    }
}

TEST(EventSystem, RaycastTopAndPressesOutsideAMask) {
    UiTestWorld world;
    auto* viewport = UiTestWorld::Rect("Viewport", world.root, {100, 100}, {200, 200});
    viewport->AddComponent<RectMask2D>();
    // The content covers x 100 to 300 and y 100 to 700, but the viewport ends at y 300. (150, 500)
    // is therefore inside the content's own rectangle and is refused by the mask alone.
    auto* inside = UiTestWorld::Box("Content", viewport, {0, 0}, {200, 600});
    EXPECT_EQ(EventSystem::RaycastTop({150, 150}), inside);
    EXPECT_EQ(EventSystem::RaycastTop({150, 500}), nullptr) << "clipped away: not there to press";
    EXPECT_FALSE(EventSystem::IsPointerOverUI({50, 50}));
}

// Press, move and release as separate frames: a click needs the release over the same button.
TEST(EventSystem, ClickOnReleaseOverTheSameHandler) {
    struct Case {
        const char* name;
        std::vector<glm::vec2> path;  // press at the first point, move through, release at the last
        bool touch;
        const char* clicks;
    };
    // All paths start at (110, 110), in Back only. (160, 110) is still in Back, since Front begins
    // at y 120, so that move goes past the drag threshold without leaving the button. (900, 900)
    // is on the panel, which has no click handler.
    const Case cases[] = {
        {"press and release", {{110, 110}, {110, 110}}, false, "Back "},
        {"a move beyond the threshold with nothing to drag", {{110, 110}, {160, 110}, {110, 110}}, false, "Back "},
        {"released over another button", {{110, 110}, {210, 210}}, false, ""},
        {"released off every button", {{110, 110}, {900, 900}}, false, ""},
        {"a finger", {{110, 110}, {112, 112}}, true, "Back "},
        {"a finger released over another button", {{110, 110}, {210, 210}}, true, ""},
    };
    for (const Case& c : cases) {
        UiTestWorld world;
        Buttons buttons(world);
        for (std::size_t i = 0; i < c.path.size(); ++i) {
            // The first point is tested before the last, so a path needs at least two points; with
            // one, no release would be queued and the press would stay open.
            const bool first = i == 0, last = i + 1 == c.path.size();
            if (c.touch) {
                Input::QueueTouch(0,
                                  first  ? TouchPhase::Began
                                  : last ? TouchPhase::Ended
                                         : TouchPhase::Moved,
                                  c.path[i]);
            } else {
                Input::QueuePointer(first  ? Input::PointerEvent::Down
                                    : last ? Input::PointerEvent::Up
                                           : Input::PointerEvent::Move,
                                    c.path[i]);
            }
            world.Step();
            // The pressed object is known from the frame of the press on, before it is clear
            // whether a click will follow.
            if (first) {
                EXPECT_EQ(EventSystem::CurrentPressed(), buttons.back->gameObject()) << c.name;
            }
        }
        world.Step();
        EXPECT_EQ(buttons.clicks, c.clicks) << c.name;
        // The press is forgotten after the release even when it ended elsewhere and clicked
        // nothing.
        EXPECT_EQ(EventSystem::CurrentPressed(), nullptr) << c.name;
    }
}

// One button goes through a full press, a press cut short by disabling, and a tap while not
// interactable. The click text is not cleared in between, so it must stay at the single "Back " of
// the first part.
TEST(Selectable, PressTintsAndScalesAboutThePivotUntilRelease) {
    UiTestWorld world;
    Buttons buttons(world);
    auto* image = buttons.back->GetComponent<Image>();
    auto* rect = buttons.back->GetComponent<RectTransform>();
    // With the pivot at the centre, the position has to become (150, 150) for the button to go on
    // covering 100 to 200. A centre pivot also means that scaling leaves the centre in place,
    // which is checked below.
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({150, 150});
    UiSystem::Refresh();
    const UiRect before = rect->WorldRect();
    Input::QueuePointer(Input::PointerEvent::Down, {105, 105});
    world.Step();
    EXPECT_TRUE(buttons.back->IsPressed());
    EXPECT_FLOAT_EQ(buttons.back->transform()->localScale().x, Selectable::PRESS_SCALE);
    EXPECT_EQ(image->tint(), buttons.back->pressedTint);
    // The press changed the local scale; the world rectangle is brought up to date before it is
    // measured.
    UiSystem::Refresh();
    EXPECT_NEAR(rect->WorldRect().center().x, before.center().x, 1e-3f) << "scaled about the pivot";
    EXPECT_NEAR(rect->WorldRect().width(), before.width() * Selectable::PRESS_SCALE, 1e-3f);
    Input::QueuePointer(Input::PointerEvent::Up, {105, 105});
    world.Step();
    EXPECT_FALSE(buttons.back->IsPressed());
    EXPECT_NEAR(buttons.back->transform()->localScale().x, 1.0f, 1e-6f);
    EXPECT_EQ(image->tint(), buttons.back->normalTint);

    // Disabled in the middle of a press: the scale comes back and no click follows.
    Input::QueuePointer(Input::PointerEvent::Down, {105, 105});
    world.Step();
    buttons.back->SetEnabled(false);
    // Read before the next step: disabling restores the scale within the call, not in a later
    // frame.
    EXPECT_NEAR(buttons.back->transform()->localScale().x, 1.0f, 1e-6f);
    Input::QueuePointer(Input::PointerEvent::Up, {105, 105});
    world.Step();
    EXPECT_EQ(buttons.clicks, "Back ");

    // Not interactable: the disabled tint, no press scale, no click.
    buttons.back->SetEnabled(true);
    buttons.back->interactable = false;
    world.Tap({105, 105});
    EXPECT_EQ(image->tint(), buttons.back->disabledTint);
    EXPECT_NEAR(buttons.back->transform()->localScale().x, 1.0f, 1e-6f);
    EXPECT_EQ(buttons.clicks, "Back ");
}

TEST(Button, ListenersRunInOrderAndMayRemoveThemselves) {
    UiTestWorld world;
    auto* button = UiTestWorld::Box("Button", world.root, {0, 0}, {100, 100})->gameObject()->AddComponent<Button>();
    std::string calls;
    // Declared ahead of the listener and captured by reference, because the id is known only once
    // AddListener has returned.
    int self = 0;
    button->AddListener([&] { calls += "a"; });
    self = button->AddListener([&] {
        calls += "b";
        // The listener goes on using its captures after removing itself, so Click() must keep the
        // running callable alive until it returns, and must still reach the listener after it.
        button->RemoveListener(self);
        button->AddListener([&] { calls += "c"; });
    });
    const int d = button->AddListener([&] { calls += "d"; });
    button->Click();
    EXPECT_EQ(calls, "abd") << "one added during a click waits for the next";
    button->RemoveListener(d);
    button->Click();
    // The second click finds only a and c: b removed itself during the first and d was removed by
    // id, so "ac" is added to "abd".
    EXPECT_EQ(calls, "abdac");
    button->RemoveAllListeners();
    button->Click();
    EXPECT_EQ(calls, "abdac");
}

TEST(Toggle, AClickFlipsItAndTellsTheListeners) {
    UiTestWorld world;
    auto* background = UiTestWorld::Box("Toggle", world.root, {0, 0}, {100, 100});
    auto* toggle = background->gameObject()->AddComponent<Toggle>();
    toggle->graphic = UiTestWorld::Box("Check", background->gameObject(), {10, 10}, {80, 80});
    // The check mark covers 10 to 90 and lies over the background, so at (50, 50) it would be hit
    // first. Taking no presses, it leaves the tap to the background that carries the toggle.
    toggle->graphic->raycastTarget = false;
    std::vector<bool> told;
    toggle->AddListener([&](bool on) { told.push_back(on); });
    // Fixes the starting state without adding to told, and hides the check mark.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle->graphic->enabled());
    world.Tap({50, 50});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(toggle->graphic->enabled());
    world.Tap({50, 50});
    EXPECT_FALSE(toggle->isOn());
    toggle->SetIsOn(false);  // no change: nobody is told
    toggle->SetIsOnWithoutNotify(true);
    // The two entries come from the two taps. The silent change to true is missing here, yet the
    // check mark follows it.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_TRUE(toggle->graphic->enabled());
}
