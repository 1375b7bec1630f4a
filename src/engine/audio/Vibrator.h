#pragma once
// The device's vibration motor. On the desktop that is the rumble of the first connected game
// controller that has one; without a controller every request is a silent no-op. Until Init is
// called no device is touched at all (tests, tools), but requests are still counted.

#include <cstdint>

namespace engine {

class Vibrator {
public:
    static constexpr int MAX_MILLISECONDS = 10000;

    // Opens SDL's game controller support; false (and one log line) when it is not available.
    static bool Init();
    static void Shutdown();
    static bool HasVibrator();
    // Rumbles for the given time (clamped to 1 .. MAX_MILLISECONDS); a new request replaces a
    // running one.
    static void Vibrate(std::int64_t milliseconds);
    static void Cancel();

    static int RequestCount() { return requests; }
    static std::int64_t LastRequestMilliseconds() { return lastRequest; }
    static void ResetStatics();

private:
    static void* Controller();

    static inline bool initialised = false;
    static inline void* controller = nullptr;
    static inline int requests = 0;
    static inline std::int64_t lastRequest = 0;
};

}  // namespace engine
