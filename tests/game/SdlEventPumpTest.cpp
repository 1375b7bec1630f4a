// SDL's events as the window's event pump hands them to the engine, in a hidden window of the
// offscreen video driver.

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/platform/SdlGlWindow.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::platform::SdlEventPump;
using engine::platform::SdlGlWindow;

// Keeps the calls in order with their values, so a repeated notice shows as an extra entry.
class FocusRecorder final : public engine::Behaviour {
public:
    std::vector<bool> calls;
    void OnApplicationFocus(bool hasFocus) override { calls.push_back(hasFocus); }
};

class SdlEventPumpTest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 300;
    static constexpr int HEIGHT = 500;

    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SdlGlWindow::Options options;
        options.width = WIDTH;
        options.height = HEIGHT;
        options.hidden = true;
        // Frames need not wait for a display's refresh.
        options.vsync = false;
        std::string error;
        ASSERT_TRUE(window.Open(options, error)) << error;
        recorder = engine::GameObject::Create("Focus")->AddComponent<FocusRecorder>();
        runtime.Step(1.0 / 60.0);  // the recorder starts
        pump.Pump(runtime);        // whatever the window's creation queued
        // Focus calls caused by opening the window are dropped, so each test starts from an empty
        // list.
        recorder->calls.clear();
    }

    // SDL_Event is a union, so a move has to be filled in through motion and a press or release
    // through button. The button argument has no effect on a move. Passing SDL_TOUCH_MOUSEID as
    // which marks a mouse event that SDL made from a finger.
    SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) const {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(window.Handle());
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = SDL_GetWindowID(window.Handle());
            e.button.which = which;
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // SDL gives finger positions as fractions of the window, 0 to 1, with y growing downwards. The
    // default touch device is merely one that differs from SDL_MOUSE_TOUCHID, which marks a finger
    // made from the mouse.
    SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) const {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // A windowId of 0 picks the fixture's window; SDL gives no window that id. The event's data
    // fields stay zero.
    SDL_Event WindowEvent(Uint8 which, Uint32 windowId = 0) const {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId ? windowId : SDL_GetWindowID(window.Handle());
        e.window.event = which;
        return e;
    }

    engine::Runtime runtime;
    SdlGlWindow window;
    // Takes the window at construction, before SetUp opens it, so window has to be declared above
    // it.
    SdlEventPump pump{window};
    FocusRecorder* recorder = nullptr;
};

// SDL counts whole pixels from the top left, the engine from the bottom left and at the pixel's
// centre: x becomes x + 0.5 and y becomes HEIGHT - y - 0.5. With a height of 500, (10, 20) turns
// into (10.5, 479.5), and the last pixel (299, 499) into (299.5, 0.5).
TEST_F(SdlEventPumpTest, TheLeftButtonReachesThePointerAtTheDrawablesPixelFromTheBottomLeft) {
    struct Case {
        const char* name;
        SDL_Event event;
        bool pressed;
        glm::vec2 position;  // where the pointer is after the frame
    };
    const float h = HEIGHT;
    // The right button and the finger seen as the mouse must not even move the pointer, hence the
    // (0, 0) it has after the reset.
    const Case cases[] = {
        {"top-left corner", Mouse(SDL_MOUSEBUTTONDOWN, 0, 0), true, {0.5f, h - 0.5f}},
        {"bottom-right corner", Mouse(SDL_MOUSEBUTTONDOWN, WIDTH - 1, HEIGHT - 1), true, {WIDTH - 0.5f, 0.5f}},
        {"inside", Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), true, {10.5f, h - 20.5f}},
        {"right button", Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT), false, {0.0f, 0.0f}},
        {"a finger seen as the mouse",
         Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
         false,
         {0.0f, 0.0f}},
        {"a move", Mouse(SDL_MOUSEMOTION, 100, 400), false, {100.5f, h - 400.5f}},
    };
    for (const Case& c : cases) {
        // Input's state is static; without the reset an ignored event would still show the
        // position of the case before.
        Input::ResetStatics();
        pump.Handle(c.event, runtime);
        // Handle only passes the event on; the press is read after the frame has been stepped.
        runtime.Step(1.0 / 60.0);
        EXPECT_EQ(Input::GetMouseButtonDown(), c.pressed) << c.name;
        EXPECT_EQ(Input::mousePosition(), c.position) << c.name;
        // Lets go of the button, so that the next case's press is a new one and not a button still
        // held.
        pump.Handle(Mouse(SDL_MOUSEBUTTONUP, 0, 0), runtime);
        runtime.Step(1.0 / 60.0);
    }
}

// Takes the way through SDL's own queue and Pump, where the other pointer test calls Handle
// directly. SDL_PushEvent answers 1 when the event was queued and 0 when a filter dropped it.
TEST_F(SdlEventPumpTest, AnEventPushedIntoSdlIsReadWithItsOwnCoordinates) {
    SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, 120, 80);
    ASSERT_EQ(SDL_PushEvent(&down), 1) << SDL_GetError();
    pump.Pump(runtime);
    runtime.Step(1.0 / 60.0);
    glm::vec2 at{0.0f};
    ASSERT_TRUE(Input::GetPrimaryPointerDown(at));
    EXPECT_EQ(at, glm::vec2(120.5f, HEIGHT - 80.5f));
}

// Fractions become pixels with y turned over: (0.25, 0.75) in a window of 300 x 500 is (75, 125).
// The third finger comes from the mouse device and must not add a touch, so the count stays at 2.
TEST_F(SdlEventPumpTest, FingersBecomeTouchesInPixelsAndKeepTheirSlotUntilLifted) {
    pump.Handle(Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.75f), runtime);
    pump.Handle(Finger(SDL_FINGERDOWN, 1002, 0.5f, 0.5f), runtime);
    pump.Handle(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), runtime);  // the mouse, as a finger
    runtime.Step(1.0 / 60.0);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(0.25f * WIDTH, 0.25f * HEIGHT));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(0.5f * WIDTH, 0.5f * HEIGHT));
    // The engine's ids are compared with each other only, never with SDL's 1001 and 1002, so the
    // numbering stays free to change.
    const int first = Input::GetTouch(0).fingerId, second = Input::GetTouch(1).fingerId;
    EXPECT_NE(first, second);

    pump.Handle(Finger(SDL_FINGERMOTION, 1001, 0.5f, 1.0f), runtime);
    pump.Handle(Finger(SDL_FINGERUP, 1002, 0.5f, 0.5f), runtime);
    pump.Handle(Finger(SDL_FINGERMOTION, 4242, 0.1f, 0.1f), runtime);  // never went down: ignored
    runtime.Step(1.0 / 60.0);
    // A lifted finger still counts in the frame that reports it as Ended, so there are two touches
    // although one finger remains.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, first);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(0.5f * WIDTH, 0.0f));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);

    // The lifted finger's slot serves the next one.
    pump.Handle(Finger(SDL_FINGERDOWN, 1003, 0.0f, 0.0f), runtime);
    runtime.Step(1.0 / 60.0);
    // Finger 1001 sent nothing this frame and is still held, so it counts beside the new one.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, second);
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(0.0f, static_cast<float>(HEIGHT)));
}

// The window counts as focused at the start, so the first loss is reported; a second loss changes
// nothing and is not.
TEST_F(SdlEventPumpTest, FocusChangesOfThisWindowReachTheBehavioursOnce) {
    pump.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), runtime);
    pump.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), runtime);                                          // a repeat
    pump.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, SDL_GetWindowID(window.Handle()) + 1), runtime);  // another
    pump.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), runtime);
    EXPECT_EQ(recorder->calls, (std::vector<bool>{false, true}));
    // Losing the focus must not be taken for a wish to quit.
    EXPECT_FALSE(pump.QuitRequested());
}

TEST_F(SdlEventPumpTest, ClosingTheWindowOrAQuitEventEndsTheGame) {
    struct Case {
        const char* name;
        SDL_Event event;
        bool quits;
    };
    // SDL_QUIT concerns the whole application and names no window, so WindowEvent cannot make it.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    const Case cases[] = {
        {"close", WindowEvent(SDL_WINDOWEVENT_CLOSE), true},
        {"another window's close", WindowEvent(SDL_WINDOWEVENT_CLOSE, SDL_GetWindowID(window.Handle()) + 1), false},
        {"quit", quit, true},
        {"a key",
         [] {
             SDL_Event e{};
             e.type = SDL_KEYDOWN;
             e.key.keysym.sym = SDLK_ESCAPE;
             return e;
         }(),
         false},
    };
    for (const Case& c : cases) {
        // The request stays until it is reset; without this the first case's quit would still be
        // seen when another window's close is tried.
        pump.Reset();
        pump.Handle(c.event, runtime);
        EXPECT_EQ(pump.QuitRequested(), c.quits) << c.name;
    }
}

// Text and keys have to keep the order in which they came: the typed "4é", a backspace for the
// press and one for its repeat, then a single newline. The letter key adds nothing, since its
// character arrives as text and would otherwise appear twice.
TEST_F(SdlEventPumpTest, TypedTextAndTheEditingKeysBecomeTheNextFramesInputString) {
    auto key = [](SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    };
    // SDL reads typed text from the start on a desktop; the game relies on it.
    EXPECT_TRUE(SDL_IsTextInputActive());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL's text field is a fixed array, so snprintf bounds the copy and ends it with a zero. The
    // bytes C3 A9 are one character, é, in UTF-8.
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "4\xC3\xA9");
    pump.Handle(text, runtime);
    pump.Handle(key(SDLK_BACKSPACE), runtime);
    pump.Handle(key(SDLK_BACKSPACE, 1), runtime);  // held down: each repeat takes one more
    pump.Handle(key(SDLK_a), runtime);             // a letter comes as text, not as a key
    pump.Handle(key(SDLK_RETURN), runtime);
    pump.Handle(key(SDLK_KP_ENTER, 1), runtime);  // a held return submits once
    // What was typed is held back until the frame steps, so a frame under way does not see its
    // input change.
    EXPECT_EQ(Input::inputString(), "");
    runtime.Step(1.0 / 60.0);
    EXPECT_EQ(Input::inputString(), "4\xC3\xA9\b\b\n");
}

// The event's own size fields are zero, so 420 x 700 can only come from asking the window.
TEST_F(SdlEventPumpTest, AResizedWindowResizesTheScreen) {
    SDL_SetWindowSize(window.Handle(), 420, 700);
    pump.Handle(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), runtime);
    EXPECT_EQ(engine::Screen::width(), window.Width());
    EXPECT_EQ(engine::Screen::height(), window.Height());
    EXPECT_EQ(window.Width(), 420);
    EXPECT_EQ(window.Height(), 700);
}

}  // namespace
