#pragma once
// Pointer, touch and typed-text input and the screen. Events are queued (by the window backend or by
// tests) and applied at the start of the next frame; coordinates are pixels with the origin at
// the bottom-left corner of the screen.
//
// No press is lost to a fast hand: a frame takes at most one press of the button and one
// touch-down per finger, and a release queued after a press in the same frame is applied in
// the next frame, so that the press is seen first. Events held back keep their order.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ScreenOrientation { Portrait, Landscape };

class Screen {
public:
    static int width() { return screenWidth; }
    static int height() { return screenHeight; }
    static void SetSize(int w, int h) {
        screenWidth = w > 0 ? w : 1;
        screenHeight = h > 0 ? h : 1;
    }
    // The part of the screen clear of notches and rounded corners: x, y, width, height in pixels
    // from the bottom-left. The insets are kept across resizes; the area never goes negative.
    static glm::vec4 safeArea();
    // Pixels cut from each edge; negative or non-finite values count as 0.
    static void SetSafeAreaInsets(float left, float bottom, float right, float top);
    static ScreenOrientation orientation() {
        return screenHeight >= screenWidth ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
    }
    static void ResetStatics() {
        SetSize(540, 960);
        safeInsets = glm::vec4(0.0f);
    }

private:
    static inline int screenWidth = 540;
    static inline int screenHeight = 960;
    static inline glm::vec4 safeInsets{0.0f};  // left, bottom, right, top
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    glm::vec2 position{0.0f};
    TouchPhase phase = TouchPhase::Canceled;
};

class Input {
public:
    enum class PointerEvent { Down, Up, Move };

    static constexpr int MAX_TOUCHES = 10;           // further fingers are ignored
    static constexpr std::size_t MAX_QUEUED = 1024;  // per queue; beyond it events are dropped

    static void QueuePointer(PointerEvent type, glm::vec2 screenPosition);
    // A tap: down now, up one frame later.
    static void QueueTap(glm::vec2 screenPosition);
    // Moved and Stationary both update a finger's position; only Moved reports it as a move.
    static void QueueTouch(int fingerId, TouchPhase phase, glm::vec2 screenPosition);
    // Text typed on the keyboard (UTF-8), with BACKSPACE for the backspace key and RETURN for
    // the return key; it is the next frame's inputString().
    static constexpr char BACKSPACE = '\b';
    static constexpr char RETURN = '\n';
    static void QueueText(std::string_view text);
    // What was typed since the last frame (empty when nothing was).
    static const std::string& inputString() { return typedThisFrame; }

    static bool GetMouseButtonDown(int button = 0) { return button == 0 && downThisFrame; }
    static bool GetMouseButtonUp(int button = 0) { return button == 0 && upThisFrame; }
    static bool GetMouseButton(int button = 0) { return button == 0 && held; }
    static glm::vec2 mousePosition() { return pointer; }

    // The fingers on the screen this frame, oldest first; a finger that ended is reported
    // (Ended or Canceled) for the one frame and then dropped.
    static int touchCount() { return static_cast<int>(touches.size()); }
    // Out of range: an error is logged and a Canceled touch with finger -1 is returned.
    static Touch GetTouch(int index);

    // A tap on the game: the left button went down this frame, or the first touch began this
    // frame. screenPosition gets where (the button's press point wins over a touch); it is left
    // alone when the answer is false.
    static bool GetPrimaryPointerDown(glm::vec2& screenPosition);

    static void BeginFrame();  // the Runtime's input phase
    static void ResetStatics();

private:
    struct Queued {
        PointerEvent type;
        glm::vec2 position;
        int frameDelay;
    };
    struct QueuedTouch {
        int fingerId;
        TouchPhase phase;
        glm::vec2 position;
    };
    enum class Outcome { Applied, HeldBack, Dropped };

    static void ApplyPointerQueue();
    static void AgeTouches();
    static void ApplyTouchQueue();
    static Outcome ApplyTouch(const QueuedTouch& e);
    static Touch* FindTouch(int fingerId);

    static inline std::vector<Queued> queue;
    static inline bool downThisFrame = false;
    static inline bool upThisFrame = false;
    static inline bool held = false;
    static inline glm::vec2 pointer{0.0f};
    static inline glm::vec2 downPosition{0.0f};

    static inline std::vector<QueuedTouch> touchQueue;
    static inline std::vector<Touch> touches;
    static inline std::vector<int> heldBackFingers;  // scratch of ApplyTouchQueue

    static inline std::string typedQueue;
    static inline std::string typedThisFrame;
};

}  // namespace engine
