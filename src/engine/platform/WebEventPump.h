#pragma once
// The page's events turned into the engine's, as SdlEventPump does for a window: the mouse and
// fingers on the canvas into engine::Input (canvas pixels, origin at the bottom-left), typed
// text (and the backspace and return keys) into Input::QueueText, the tab's focus and visibility
// into Runtime::SetFocus and SetPause. Touch is a phone browser's first input: every finger is
// its own touch, and the browser's own gestures (scrolling, zooming, the mouse it would emulate)
// are held off on the canvas. The first press also wakes the page's sound, which browsers keep
// silent until the player has touched the page.
//
// The browser calls the handlers between frames. A tab that goes to the background gets no more
// frames, so focus and visibility reach the game at once, from the handler, and the save it
// makes then is handed to the browser's storage before the handler returns.

#include <glm/vec2.hpp>

#include <array>
#include <functional>

namespace engine {
class Runtime;
}

namespace engine::platform {

class WebEventPump {
public:
    static constexpr int FINGER_SLOTS = 10;  // Input::MAX_TOUCHES

    // Registers the handlers on the canvas (pointer, touch) and on the window (keys, focus,
    // visibility, the page being left).
    void Install(const char* canvas);
    void Remove(const char* canvas);
    // Remembers the Runtime the handlers report focus and visibility to; called every frame.
    void Pump(Runtime& runtime);
    // CSS pixels to canvas pixels, and the canvas's height in pixels (to flip y).
    void SetScale(float x, float y, int heightPixels);
    // A page's CSS point (origin top-left) to canvas pixels (origin bottom-left), at the pixel's centre.
    glm::vec2 PointToScreen(double cssX, double cssY) const;

    // Called by the handlers; public for the C callbacks of the browser's API.
    void OnPointer(int type, double cssX, double cssY, int button);
    void OnTouch(int type, int count, const void* touches);
    void OnFocus(bool hasFocus);
    void OnVisibility(bool visible);
    void OnText(const char* key, bool isKeyDown);
    void OnPageHide();

private:
    struct Finger {
        long id = 0;
        bool used = false;
    };
    int FingerSlot(long id, bool claim);
    void WakeSound();

    Runtime* runtime = nullptr;
    float scaleX = 1.0f, scaleY = 1.0f;
    int heightPixels = 0;
    int focus = -1;  // unknown until the first focus event
    bool visible = true;
    bool soundWoken = false;
    std::array<Finger, FINGER_SLOTS> fingers{};
};

}  // namespace engine::platform
