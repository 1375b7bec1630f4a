/*
 * Sends single pulses to the motor and steps through timed patterns, both only started while the
 * vibration switch is on. A pattern lives in static state shared by the calls: Vibrate stores it,
 * StartStep sets the deadline of the current step, and Update moves on once that deadline has
 * passed. Update therefore has to keep being called for a pattern to progress.
 */
#include "core/audio/Vibration.h"

#include "core/audio/AudioController.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/audio/Vibrator.h"

#include <algorithm>

namespace curbside {

ENGINE_REGISTER_STATICS(Vibration);

void Vibration::ResetStatics() {
    pattern.clear();
    repeatIndex = -1;
    step = 0;
    stepEnds = 0;
}

bool Vibration::Allowed() {
    return AudioController::IsVibrationEnabled();
}

void Vibration::Vibrate(VibrationIntensity intensity) {
    switch (intensity) {
        case VibrationIntensity::Light:
            return Vibrate(LIGHT_INTENSITY_DURATION);
        case VibrationIntensity::Medium:
            return Vibrate(MEDIUM_INTENSITY_DURATION);
        case VibrationIntensity::Hard:
            return Vibrate(HARD_INTENSITY_DURATION);
    }
}

void Vibration::Vibrate(std::int64_t milliseconds) {
    if (!Allowed() || milliseconds <= 0) return;
    engine::Vibrator::Vibrate(milliseconds);
}

void Vibration::Vibrate(const std::vector<std::int64_t>& timings, int repeat) {
    if (!Allowed()) return;
    Cancel();
    // Checked after Cancel, so an empty or overlong pattern still stops the one that was running.
    if (timings.empty() || timings.size() > MAX_PATTERN_LENGTH) return;
    pattern = timings;
    for (auto& t : pattern) t = std::clamp<std::int64_t>(t, 0, engine::Vibrator::MAX_MILLISECONDS);
    repeatIndex = repeat >= 0 && repeat < static_cast<int>(pattern.size()) ? repeat : -1;
    // A repeating pattern of zero times would spin forever within one frame.
    if (repeatIndex >= 0 && std::all_of(pattern.begin() + repeatIndex, pattern.end(), [](auto t) { return t == 0; }))
        repeatIndex = -1;
    step = 0;
    StartStep();
    Update();  // a leading pause of 0 ms starts the motor at once
}

void Vibration::StartStep() {
    // The deadline counts from now, not from the previous deadline, so a step noticed 16 ms late
    // shifts the rest by 16 ms.
    stepEnds = engine::Time::realtimeSinceStartup() + static_cast<double>(pattern[step]) / 1000.0;
    const bool on = step % 2 == 1;
    if (on && pattern[step] > 0) engine::Vibrator::Vibrate(pattern[step]);
}

void Vibration::Update() {
    // A loop rather than an if, so zero-length steps are passed within one call.
    while (!pattern.empty() && engine::Time::realtimeSinceStartup() >= stepEnds) {
        if (++step >= pattern.size()) {
            if (repeatIndex < 0) {
                pattern.clear();
                return;
            }
            step = static_cast<std::size_t>(repeatIndex);
        }
        StartStep();
    }
}

bool Vibration::HasVibrator() {
    return engine::Vibrator::HasVibrator();
}

void Vibration::Cancel() {
    pattern.clear();
    engine::Vibrator::Cancel();
}

}  // namespace curbside
