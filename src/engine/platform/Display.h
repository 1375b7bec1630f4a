#pragma once
// What the game may ask of the screen it draws on: its refresh rate, and whether it may dim or
// lock while the game runs. On the desktop the display mode and the screen saver through SDL; in
// a browser the page cannot know the rate (frames follow the browser's own pacing) and a screen
// wake lock holds the screen on where the browser offers one.

#include <optional>

namespace engine::platform {

class Display {
public:
    // Frames per second of the main display; none when it does not say.
    static std::optional<int> RefreshRate();
    // True: the screen stays on while the game runs; false: the system's own timeout applies.
    static void KeepAwake(bool awake);
};

}  // namespace engine::platform
