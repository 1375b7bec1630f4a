// The level quit pop-up: each of its three buttons, pressed on the screen, raises its event
// once and closes it.
#include "WidgetWorld.h"

#include "economy/UILevelQuitPopUp.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace economytest {
namespace {

using curbside::UILevelQuitPopUp;

class UILevelQuitPopUpTest : public WidgetWorld {
protected:
    // The base set-up has to come first, because it makes the canvas the pop-up is built under. A
    // failed build stops here, before the subscriptions dereference the pointer; the two handlers
    // only count.
    void SetUp() override {
        WidgetWorld::SetUp();
        popUp = UILevelQuitPopUp::Build(canvas->transform());
        ASSERT_NE(popUp, nullptr);
        popUp->OnCancelExitEvent.Subscribe([this] { ++cancels; });
        popUp->OnConfirmExitEvent.Subscribe([this] { ++confirms; });
    }

    // Taps at the button's place on the screen rather than calling it, so the whole input path is
    // tested. The rectangle is recomputed first so that its centre is current, and the frames
    // after it let the queued tap be handled.
    void Press(engine::ui::Button* button) {
        auto* rect = button->gameObject()->GetComponent<engine::ui::RectTransform>();
        rect->RecomputeNow();
        engine::Input::QueueTap(rect->WorldRect().center());
        Frames(3);
    }

    UILevelQuitPopUp* popUp = nullptr;
    int cancels = 0, confirms = 0;
};

TEST_F(UILevelQuitPopUpTest, EachButtonRaisesItsEventOnceAndCloses) {
    struct Case {
        // A pointer to member, so the table can name a button and the loop reads it from the
        // pop-up with ->*.
        engine::ui::Button* UILevelQuitPopUp::*button;
        int cancels, confirms;
    };
    // The pop-up is built hidden; Show has to open it.
    EXPECT_FALSE(popUp->gameObject()->activeSelf());
    for (Case c : {Case{&UILevelQuitPopUp::closeSmallButton, 1, 0}, Case{&UILevelQuitPopUp::closeBigButton, 1, 0},
                   Case{&UILevelQuitPopUp::confirmButton, 0, 1}}) {
        // One pop-up serves all three cases, so the counts start from zero each time and a second
        // event from the same press would show as 2.
        cancels = confirms = 0;
        popUp->Show();
        Frames(1);
        ASSERT_TRUE(popUp->gameObject()->activeSelf());
        ASSERT_NE(popUp->*c.button, nullptr);
        Press(popUp->*c.button);
        EXPECT_EQ(cancels, c.cancels) << (popUp->*c.button)->gameObject()->name();
        EXPECT_EQ(confirms, c.confirms) << (popUp->*c.button)->gameObject()->name();
        EXPECT_FALSE(popUp->gameObject()->activeSelf());
    }
}

TEST_F(UILevelQuitPopUpTest, AClosedPopUpTakesNoPress) {
    popUp->Show();
    Frames(1);
    auto* rect = popUp->confirmButton->gameObject()->GetComponent<engine::ui::RectTransform>();
    rect->RecomputeNow();
    // The point is taken while the pop-up is open, so the later tap lands exactly where the
    // confirm button was.
    const glm::vec2 at = rect->WorldRect().center();
    popUp->Hide();
    engine::Input::QueueTap(at);
    Frames(3);
    EXPECT_EQ(confirms, 0);
    EXPECT_EQ(cancels, 0);
}

}  // namespace
}  // namespace economytest
