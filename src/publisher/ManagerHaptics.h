#pragma once
// Three short vibration patterns for the publisher's screens, played through the game's vibration
// service when the player's "haptics" switch is on. Only a phone has the vibrator these patterns
// are made for: on the desktop HasVibrator() is false and every pattern does nothing.

#include <cstdint>
#include <vector>

namespace curbside {

class ManagerHaptics {
public:
    static constexpr const char* HAPTICS_VAR = "haptics";

    static void Init();
    static void VibratePop();   // one shot of 50 ms
    static void VibratePeek();  // one shot of 100 ms
    static void VibrateNope();  // off 0, on 50, off 50, on 50 ms, once
    static void Vibrate();      // the default short vibration

    static bool HasVibrator();
    static int AndroidVersion() { return 0; }  // not a phone
    static bool IsMobilePlatform() { return false; }
    static bool IsInit() { return isInit; }
    // Patterns handed to the vibration service since start-up.
    static int PatternsPlayed() { return patternsPlayed; }
    static void ResetStatics();

private:
    static bool Allowed();
    static void OneShot(std::int64_t milliseconds);
    static void Waveform(const std::vector<std::int64_t>& timings, int repeat);

    static inline bool isInit = false;
    static inline int patternsPlayed = 0;
};

}  // namespace curbside
