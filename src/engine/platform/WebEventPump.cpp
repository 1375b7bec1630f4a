/*
 * Turns the browser's callbacks into engine input as they arrive, between frames rather than
 * during them. Pump therefore has no queue to drain: it records the Runtime that focus and pause
 * changes go to. Positions depend on the scale and height last given to SetScale, so that has to
 * follow every change of the canvas's size. Install hands the browser a pointer to this object,
 * which must stay at its address until Remove. Losing focus and leaving the page also push saved
 * data to the browser's storage.
 */
#include "engine/platform/WebEventPump.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "engine/platform/WebStorage.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <string>

namespace engine::platform {

namespace {

// The kinds that the callbacks below translate Emscripten's event types into, for OnPointer and
// OnTouch to compare with.
constexpr int POINTER_DOWN = 0, POINTER_UP = 1, POINTER_MOVE = 2;
constexpr int TOUCH_START = 0, TOUCH_MOVE = 1, TOUCH_END = 2, TOUCH_CANCEL = 3;

// clang-format off
EM_JS(void, curbside_wake_sound, (), {
    // Web Audio starts suspended until the player touches the page; the first press resumes the
    // contexts the sound back-end made.
    if (typeof AL !== 'undefined' && AL.contexts) {
        for (var id in AL.contexts) {
            var c = AL.contexts[id];
            if (c && c.audioCtx && c.audioCtx.state === 'suspended') c.audioCtx.resume();
        }
    }
});
// clang-format on

WebEventPump* Pump(void* user) {
    return static_cast<WebEventPump*>(user);
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    // Only the press, release and move handlers are registered with this callback, so what is
    // neither of the first two is a move.
    const int kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? POINTER_DOWN
                     : type == EMSCRIPTEN_EVENT_MOUSEUP ? POINTER_UP
                                                        : POINTER_MOVE;
    Pump(user)->OnPointer(kind, e->targetX, e->targetY, e->button);
    return kind != POINTER_MOVE;  // a press on the canvas selects nothing on the page
}

EM_BOOL OnTouchEvent(int type, const EmscriptenTouchEvent* e, void* user) {
    const int kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? TOUCH_START
                     : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? TOUCH_MOVE
                     : type == EMSCRIPTEN_EVENT_TOUCHEND  ? TOUCH_END
                                                          : TOUCH_CANCEL;
    Pump(user)->OnTouch(kind, e->numTouches, e->touches);
    return true;  // no scrolling, zooming or emulated mouse events from the canvas's fingers
}

EM_BOOL OnFocusEvent(int type, const EmscriptenFocusEvent*, void* user) {
    Pump(user)->OnFocus(type == EMSCRIPTEN_EVENT_FOCUS);
    return false;
}

EM_BOOL OnVisibilityEvent(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    Pump(user)->OnVisibility(!e->hidden);
    return false;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    Pump(user)->OnText(e->key, type == EMSCRIPTEN_EVENT_KEYDOWN);
    // False leaves the key to the browser as well, so its own shortcuts keep working.
    return false;
}

EM_BOOL OnUnload(int, const void*, void* user) {
    Pump(user)->OnPageHide();
    return false;
}

// Registers the handlers with user as their target, or takes them all away (on false).
void SetHandlers(const char* canvas, WebEventPump* user, bool on) {
    // A null callback makes Emscripten take away the handler held for that target and event, so
    // the same list serves for installing and removing.
    emscripten_set_mousedown_callback(canvas, user, true, on ? OnMouse : nullptr);
    emscripten_set_mouseup_callback(canvas, user, true, on ? OnMouse : nullptr);
    emscripten_set_mousemove_callback(canvas, user, true, on ? OnMouse : nullptr);
    emscripten_set_touchstart_callback(canvas, user, true, on ? OnTouchEvent : nullptr);
    emscripten_set_touchmove_callback(canvas, user, true, on ? OnTouchEvent : nullptr);
    emscripten_set_touchend_callback(canvas, user, true, on ? OnTouchEvent : nullptr);
    emscripten_set_touchcancel_callback(canvas, user, true, on ? OnTouchEvent : nullptr);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, true, on ? OnFocusEvent : nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, true, on ? OnFocusEvent : nullptr);
    emscripten_set_visibilitychange_callback(user, true, on ? OnVisibilityEvent : nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, true, on ? OnKey : nullptr);
    if (!on) {
        emscripten_set_beforeunload_callback(nullptr, nullptr);
        return;
    }
    emscripten_set_beforeunload_callback(user, [](int type, const void* reserved, void* target) -> const char* {
        OnUnload(type, reserved, target);
        return nullptr;  // no "leave this page?" question
    });
}

}  // namespace

void WebEventPump::Install(const char* canvas) {
    SetHandlers(canvas, this, true);
}

void WebEventPump::Remove(const char* canvas) {
    SetHandlers(canvas, nullptr, false);
    // The Runtime is the caller's and may end before this object; OnFocus and OnVisibility skip a
    // null one.
    runtime = nullptr;
}

void WebEventPump::Pump(Runtime& r) {
    runtime = &r;
}

void WebEventPump::SetScale(float x, float y, int height) {
    scaleX = x;
    scaleY = y;
    heightPixels = height;
}

// On a canvas of 400 x 800 CSS pixels backed by 800 x 1600, both scales are 2: a press at (10, 20)
// gives x = 20 + 1 = 21 and y = 1600 - 40 - 1 = 1559, the centre of that CSS pixel measured from
// the bottom.
glm::vec2 WebEventPump::PointToScreen(double cssX, double cssY) const {
    const float x = static_cast<float>(cssX) * scaleX;
    const float y = static_cast<float>(cssY) * scaleY;
    return {x + 0.5f * scaleX, static_cast<float>(heightPixels) - y - 0.5f * scaleY};
}

// Called straight from the press handlers because browsers let sound start only in answer to the
// player's own action. The flag keeps later presses from walking the contexts again.
void WebEventPump::WakeSound() {
    if (soundWoken) return;
    soundWoken = true;
    curbside_wake_sound();
}

void WebEventPump::OnPointer(int type, double cssX, double cssY, int button) {
    if (type == POINTER_MOVE) {
        Input::QueuePointer(Input::PointerEvent::Move, PointToScreen(cssX, cssY));
        return;
    }
    // Moves have returned by now: a move changes no button, so its button field says nothing.
    if (button != 0) return;  // the main button only, as on the desktop
    if (type == POINTER_DOWN) WakeSound();
    Input::QueuePointer(type == POINTER_DOWN ? Input::PointerEvent::Down : Input::PointerEvent::Up,
                        PointToScreen(cssX, cssY));
}

void WebEventPump::OnTouch(int type, int count, const void* list) {
    const auto* touches = static_cast<const EmscriptenTouchPoint*>(list);
    if (type == TOUCH_START) WakeSound();
    for (int i = 0; i < count; ++i) {
        const EmscriptenTouchPoint& t = touches[i];
        // The list also names fingers that are merely resting. When a second finger lands beside a
        // first, both are listed but only the second is changed; without this test the first would
        // be queued as Began again.
        if (!t.isChanged) continue;
        const int slot = FingerSlot(t.identifier, type == TOUCH_START);
        if (slot < 0) continue;
        TouchPhase phase = TouchPhase::Moved;
        if (type == TOUCH_START) phase = TouchPhase::Began;
        if (type == TOUCH_END || type == TOUCH_CANCEL) {
            // A touch the browser took over is told apart from a lift, so that it need not count
            // as a tap.
            phase = type == TOUCH_END ? TouchPhase::Ended : TouchPhase::Canceled;
            fingers[static_cast<std::size_t>(slot)].used = false;
        }
        Input::QueueTouch(slot, phase, PointToScreen(t.targetX, t.targetY));
    }
}

// Finds the slot of a held finger, or with claim takes the lowest free one. If id 7 holds slot 0
// and lifts, a new finger with id 8 gets slot 0 again. The used flag matters in the comparison
// because a freed slot keeps its old id. With every slot taken, or for a move or lift of an
// unknown finger, the result is -1.
int WebEventPump::FingerSlot(long id, bool claim) {
    int free = -1;
    for (int i = 0; i < FINGER_SLOTS; ++i) {
        const Finger& f = fingers[static_cast<std::size_t>(i)];
        if (f.used && f.id == id) return i;
        if (!f.used && free < 0) free = i;
    }
    if (!claim || free < 0) return -1;
    fingers[static_cast<std::size_t>(free)] = {id, true};
    return free;
}

void WebEventPump::OnFocus(bool hasFocus) {
    // A hidden page never counts as focused. When a blur is followed by hiding, the blur reports
    // the loss and the second call stops at the comparison below, so the Runtime hears of it once.
    const bool effective = hasFocus && visible;
    if (focus == static_cast<int>(effective)) return;
    focus = effective;
    if (runtime) runtime->SetFocus(effective);
    // The save that losing focus makes goes to the browser's storage now: the tab may not get
    // another frame.
    if (!effective) WebStorage::Flush();
}

void WebEventPump::OnVisibility(bool nowVisible) {
    if (visible == nowVisible) return;
    // Has to be set before OnFocus, which reads it: otherwise a page shown again would still count
    // as hidden and stay unfocused.
    visible = nowVisible;
    if (runtime) runtime->SetPause(!nowVisible);
    // Showing the page counts as gaining focus, without waiting for the window's own focus event.
    OnFocus(nowVisible);
}

// The key is UTF-8, so its length is in bytes: "é" has two, the first of them 0x80 or above, and
// passes, while "F5" also has two but starts in ASCII and is dropped. An empty name matches no
// branch. Repeated key-downs are not filtered, so a held key keeps typing.
void WebEventPump::OnText(const char* key, bool isKeyDown) {
    if (!isKeyDown || !key) return;
    if (std::strcmp(key, "Backspace") == 0) {
        Input::QueueText(std::string(1, Input::BACKSPACE));
    } else if (std::strcmp(key, "Enter") == 0) {
        Input::QueueText(std::string(1, Input::RETURN));
    } else if (std::strlen(key) == 1 || (static_cast<unsigned char>(key[0]) >= 0x80 && std::strlen(key) <= 4)) {
        // A printable key names its character ("a", "3", "é"); named keys ("Shift", "F5") are longer.
        Input::QueueText(key);
    }
}

// The order matters: pausing and losing focus come first, so that whatever the game changes in
// answer is in the preferences when they are saved, and the flush comes last to carry that save
// along. OnVisibility returns at once if the page was already hidden, so its own flush cannot be
// relied on here.
void WebEventPump::OnPageHide() {
    OnVisibility(false);
    Prefs::Save();
    WebStorage::Flush();
}

}  // namespace engine::platform
