#pragma once
// How the screen runs: the target frame rate (the display's refresh rate when it says one, else
// the default) and how long the screen may stay lit without input. The platform layer supplies
// the display's rate and applies the sleep setting; without it the defaults stand.

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <vector>

namespace curbside {

class ScreenSettings {
public:
    enum class AllowedFrameRates { Rate30 = 30, Rate60 = 60, Rate90 = 90, Rate120 = 120 };
    static constexpr int NEVER_SLEEP = -1;  // the screen stays lit
    static constexpr int SYSTEM_SETTING = -2;

    struct RefreshRate {
        unsigned numerator = 0;
        unsigned denominator = 0;
    };
    struct Platform {
        std::function<RefreshRate()> refreshRate;          // null: unknown
        std::function<void(int timeout)> setSleepTimeout;  // null: left to the system
    };

    bool setFrameRateAutomatically = true;
    AllowedFrameRates defaultFrameRate = AllowedFrameRates::Rate60;
    AllowedFrameRates batterySaveFrameRate = AllowedFrameRates::Rate30;
    int sleepTimeout = NEVER_SLEEP;

    static void SetPlatform(Platform platform) { platformCalls = std::move(platform); }
    // The rate a display of that refresh rate gets: numerator ÷ denominator in whole numbers
    // when both are non-zero and automatic rates are on, else the default.
    int TargetFrameRate(RefreshRate refresh) const;
    // Sets the target frame rate and the screen's sleep timeout.
    void Apply() const;
    static int CurrentTargetFrameRate() { return targetFrameRate; }

    static ScreenSettings FromJson(const nlohmann::json& json, std::vector<std::string>& errors);
    static void ResetStatics();

private:
    static inline Platform platformCalls;
    static inline int targetFrameRate = 60;
};

}  // namespace curbside
