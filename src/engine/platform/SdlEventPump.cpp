/*
 * Drains SDL's queue and sorts each event by type into queued pointer, touch or text input, a
 * focus change for the Runtime, a new Screen size or the quit flag. Positions are converted on the
 * way to drawable pixels counted from the bottom-left: the mouse arrives in window points, a
 * finger as a fraction of the window. The quit flag, the last focus passed on and the finger slots
 * outlive a Pump and are cleared together by Reset.
 */
#include "engine/platform/SdlEventPump.h"

#include <SDL.h>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/platform/SdlGlWindow.h"

namespace engine::platform {

void SdlEventPump::Pump(Runtime& runtime) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, runtime);
}

// Focus returns to -1, which equals neither false nor true, so the first focus event after a
// reopening gets past SetFocus's repeat check. The slots are freed because a finger held while the
// window closed may never report its lift.
void SdlEventPump::Reset() {
    quit = false;
    focus = -1;
    fingers = {};
}

void SdlEventPump::Handle(const SDL_Event& event, Runtime& runtime) {
    switch (event.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event, runtime);
            break;
        case SDL_KEYDOWN:
            HandleKey(event);
            break;
        case SDL_TEXTINPUT:
            Input::QueueText(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            HandleMouse(event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            HandleFinger(event);
            break;
        default:
            break;
    }
}

// The keys a text field needs besides the typed text, which SDL reports on its own.
void SdlEventPump::HandleKey(const SDL_Event& event) {
    switch (event.key.keysym.sym) {
        case SDLK_F11:
            // A held key sends repeated key-downs; without this test holding F11 would flip the
            // window back and forth.
            if (!event.key.repeat) ToggleFullScreen();
            break;
        // Repeats are let through here, so a held backspace goes on erasing, while a held return
        // counts once.
        case SDLK_BACKSPACE:
            Input::QueueText(std::string(1, Input::BACKSPACE));
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (!event.key.repeat) Input::QueueText(std::string(1, Input::RETURN));
            break;
        default:
            break;
    }
}

void SdlEventPump::HandleWindowEvent(const SDL_Event& event, Runtime& runtime) {
    SDL_Window* own = window.Handle();
    // SDL has one queue for the whole process, so events of another window are dropped by their
    // id.
    if (!own || event.window.windowID != SDL_GetWindowID(own)) return;
    switch (event.window.event) {
        // SDL's own quit event waits for the last window of the process to close; this one ends
        // the run as soon as the game's window does.
        case SDL_WINDOWEVENT_CLOSE:
            quit = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetFocus(true, runtime);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetFocus(false, runtime);
            break;
        // SDL sends this for resizes made by the program as well as by the player, unlike
        // SDL_WINDOWEVENT_RESIZED.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateScreenSize();
            break;
        default:
            break;
    }
}

void SdlEventPump::SetFocus(bool hasFocus, Runtime& runtime) {
    if (focus == static_cast<int>(hasFocus)) return;  // X sends repeats around full-screen changes
    focus = hasFocus;
    runtime.SetFocus(hasFocus);
}

void SdlEventPump::ToggleFullScreen() {
    SDL_Window* own = window.Handle();
    if (!own) return;
    // This constant includes the bit of exclusive full screen, so either kind counts as full and
    // F11 leaves it.
    const bool full = (SDL_GetWindowFlags(own) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(own, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warning("[Window]: Full screen could not be {0} ({1}).", full ? "left" : "entered", SDL_GetError());
    }
    // Takes the new size at once instead of waiting for the size event to be polled; after a
    // failed switch it only reads the size again.
    UpdateScreenSize();
}

void SdlEventPump::UpdateScreenSize() {
    const int width = window.Width(), height = window.Height();
    if (width <= 0 || height <= 0) return;  // minimised
    Screen::SetSize(width, height);
}

// With a window of 540 x 960 points and a drawable of 1080 x 1920 pixels both scales are 2: point
// (0, 0) becomes (1, 1919), the middle of the top-left point's 2 x 2 pixels.
glm::vec2 SdlEventPump::PointToScreen(float x, float y) const {
    int pointsWide = 0, pointsHigh = 0;
    if (window.Handle()) SDL_GetWindowSize(window.Handle(), &pointsWide, &pointsHigh);
    // Avoids dividing by zero; the point comes back as given, neither scaled nor flipped.
    if (pointsWide <= 0 || pointsHigh <= 0) return {x, y};
    const float scaleX = static_cast<float>(window.Width()) / static_cast<float>(pointsWide);
    const float scaleY = static_cast<float>(window.Height()) / static_cast<float>(pointsHigh);
    return {(x + 0.5f) * scaleX, (static_cast<float>(pointsHigh) - y - 0.5f) * scaleY};
}

void SdlEventPump::HandleMouse(const SDL_Event& event) {
    // SDL also reports a finger as the mouse; the finger's own events carry it.
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        Input::QueuePointer(Input::PointerEvent::Move,
                            PointToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        return;
    }
    // Motion and button events are separate members of SDL's union, so each branch reads the
    // device id from its own.
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
    const auto type = event.type == SDL_MOUSEBUTTONDOWN ? Input::PointerEvent::Down : Input::PointerEvent::Up;
    Input::QueuePointer(type, PointToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
}

void SdlEventPump::HandleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    if (f.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse reported as a finger: the mouse's events carry it
    const bool down = event.type == SDL_FINGERDOWN;
    // Only a touch-down may claim a slot; a finger that found none stays ignored through its moves
    // and its lift.
    const int slot = FingerSlot(f.touchId, f.fingerId, down);
    if (slot < 0) return;
    // Normalised to the window; the drawable's pixels, bottom-left origin.
    const glm::vec2 position(f.x * static_cast<float>(window.Width()),
                             (1.0f - f.y) * static_cast<float>(window.Height()));
    TouchPhase phase = TouchPhase::Moved;
    if (down) phase = TouchPhase::Began;
    if (event.type == SDL_FINGERUP) {
        phase = TouchPhase::Ended;
        // Frees the slot for the next touch-down; the local index still gives the Ended touch the
        // id it began with.
        fingers[static_cast<std::size_t>(slot)].used = false;
    }
    Input::QueueTouch(slot, phase, position);
}

// The scan cannot stop at the first free slot, since the finger may sit further on: with slot 0
// free and the finger in slot 1, the answer is 1. Both ids are compared because a finger id
// belongs to its touch device.
int SdlEventPump::FingerSlot(std::int64_t touch, std::int64_t finger, bool claim) {
    int free = -1;
    for (int i = 0; i < FINGER_SLOTS; ++i) {
        const Finger& f = fingers[static_cast<std::size_t>(i)];
        if (f.used && f.touch == touch && f.finger == finger) return i;
        if (!f.used && free < 0) free = i;
    }
    if (!claim || free < 0) return -1;
    fingers[static_cast<std::size_t>(free)] = {touch, finger, true};
    return free;
}

}  // namespace engine::platform
