#pragma once
// Pointer input and the screen. Events are queued (by the window backend or by tests) and
// applied at the start of the next frame; coordinates are pixels with the origin at the
// bottom-left corner of the screen.

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class Screen {
public:
    static int width() { return screenWidth; }
    static int height() { return screenHeight; }
    static void SetSize(int w, int h) {
        screenWidth = w > 0 ? w : 1;
        screenHeight = h > 0 ? h : 1;
    }
    static void ResetStatics() { SetSize(540, 960); }

private:
    static inline int screenWidth = 540;
    static inline int screenHeight = 960;
};

class Input {
public:
    enum class PointerEvent { Down, Up, Move };

    static void QueuePointer(PointerEvent type, glm::vec2 screenPosition);
    // A tap: down now, up one frame later.
    static void QueueTap(glm::vec2 screenPosition);

    static bool GetMouseButtonDown(int button = 0) { return button == 0 && downThisFrame; }
    static bool GetMouseButtonUp(int button = 0) { return button == 0 && upThisFrame; }
    static bool GetMouseButton(int button = 0) { return button == 0 && held; }
    static glm::vec2 mousePosition() { return pointer; }

    static void BeginFrame();  // the Runtime's input phase
    static void ResetStatics();

private:
    struct Queued {
        PointerEvent type;
        glm::vec2 position;
        int frameDelay;
    };
    static inline std::vector<Queued> queue;
    static inline bool downThisFrame = false;
    static inline bool upThisFrame = false;
    static inline bool held = false;
    static inline glm::vec2 pointer{0.0f};
};

}  // namespace engine
