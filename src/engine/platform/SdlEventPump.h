#pragma once
// SDL's events turned into the engine's: the mouse and fingers into engine::Input (pixels of the
// drawable, origin at the bottom-left, so a high-density screen taps where it draws), focus into
// Runtime::SetFocus, size changes into engine::Screen, typed text (and the backspace and return
// keys) into Input::QueueText, F11 into desktop full screen and the window's close into a quit.
// Coordinates come from the events themselves: events that SDL did not read from the system
// (pushed ones) never reach its polled mouse state.

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>

union SDL_Event;

namespace engine {
class Runtime;
}

namespace engine::platform {

class SdlGlWindow;

class SdlEventPump {
public:
    explicit SdlEventPump(SdlGlWindow& window) : window(window) {}

    // Handles every pending event.
    void Pump(Runtime& runtime);
    // One event: Pump's work for each, and a way for tests to feed their own.
    void Handle(const SDL_Event& event, Runtime& runtime);
    // The player closed the window (or the system asked the game to quit).
    bool QuitRequested() const { return quit; }
    // Forgets the quit, the focus and the fingers, for a window opened again.
    void Reset();

    // Window points (origin top-left) to drawable pixels (origin bottom-left), at the point's centre.
    glm::vec2 PointToScreen(float x, float y) const;

private:
    struct Finger {
        std::int64_t touch = 0;
        std::int64_t finger = 0;
        bool used = false;
    };
    static constexpr int FINGER_SLOTS = 10;  // Input::MAX_TOUCHES

    void HandleKey(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event, Runtime& runtime);
    void HandleMouse(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    void SetFocus(bool hasFocus, Runtime& runtime);
    void ToggleFullScreen();
    void UpdateScreenSize();
    // The engine's id for an SDL finger: a small slot held from its touch-down to its lift;
    // -1 when every slot is taken (the finger is ignored) or, for a move or lift, unknown.
    int FingerSlot(std::int64_t touch, std::int64_t finger, bool claim);

    SdlGlWindow& window;
    bool quit = false;
    int focus = -1;  // unknown until the first focus event
    std::array<Finger, FINGER_SLOTS> fingers{};
};

}  // namespace engine::platform
