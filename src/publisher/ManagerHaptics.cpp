#include "publisher/ManagerHaptics.h"

#include "core/audio/Vibration.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "publisher/ManagerSave.h"

namespace curbside {

ENGINE_REGISTER_STATICS(ManagerHaptics);

void ManagerHaptics::Init() {
    isInit = true;
    if (!IsMobilePlatform()) engine::Log::Debug("[Haptics]: no phone vibrator here; the patterns do nothing");
}

bool ManagerHaptics::HasVibrator() {
    return IsMobilePlatform() && Vibration::HasVibrator();
}

bool ManagerHaptics::Allowed() {
    return ManagerSave::GetBool(HAPTICS_VAR, false) && HasVibrator();
}

void ManagerHaptics::OneShot(std::int64_t milliseconds) {
    if (!Allowed()) return;
    ++patternsPlayed;
    Vibration::Vibrate(milliseconds);
}

void ManagerHaptics::Waveform(const std::vector<std::int64_t>& timings, int repeat) {
    if (!Allowed()) return;
    ++patternsPlayed;
    Vibration::Vibrate(timings, repeat);
}

void ManagerHaptics::VibratePop() {
    OneShot(50);
}

void ManagerHaptics::VibratePeek() {
    OneShot(100);
}

void ManagerHaptics::VibrateNope() {
    Waveform({0, 50, 50, 50}, -1);
}

void ManagerHaptics::Vibrate() {
    if (!Allowed()) return;
    ++patternsPlayed;
    Vibration::Vibrate(Vibration::VibrationIntensity::Medium);
}

void ManagerHaptics::ResetStatics() {
    isInit = false;
    patternsPlayed = 0;
}

}  // namespace curbside
