#pragma once
// Short taps of the vibration motor, when the player's vibration switch is on. On the desktop
// the motor is a connected game controller's rumble (engine::Vibrator); without one every call
// does nothing. A pattern alternates off and on times in milliseconds, starting with off, and
// with repeat >= 0 loops from that index until Cancel; the audio controller advances it.

#include <cstdint>
#include <vector>

namespace curbside {

class Vibration {
public:
    static constexpr std::int64_t LIGHT_INTENSITY_DURATION = 15;
    static constexpr std::int64_t MEDIUM_INTENSITY_DURATION = 15;
    static constexpr std::int64_t HARD_INTENSITY_DURATION = 15;
    static constexpr std::size_t MAX_PATTERN_LENGTH = 64;

    enum class VibrationIntensity { Light = 0, Medium = 1, Hard = 2 };

    static void Vibrate(VibrationIntensity intensity);
    static void Vibrate(std::int64_t milliseconds);
    static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
    static bool HasVibrator();
    static void Cancel();
    static bool IsPatternRunning() { return !pattern.empty(); }

    static void Update();  // once per frame
    static void ResetStatics();

private:
    static bool Allowed();
    static void StartStep();

    static inline std::vector<std::int64_t> pattern;
    static inline int repeatIndex = -1;
    static inline std::size_t step = 0;
    static inline double stepEnds = 0;  // real time
};

}  // namespace curbside
