/*
 * Reads the screen settings and works out the frame rate to aim for. FromJson checks each field by
 * itself, keeping the default and adding an error when one is bad. Apply passes the sleep timeout
 * to the platform hooks, asks them for the refresh rate and stores the result in a static shared
 * by all instances.
 */
#include "core/init/ScreenSettings.h"

#include "engine/Log.h"
#include "engine/Statics.h"

#include <nlohmann/json.hpp>

namespace curbside {

ENGINE_REGISTER_STATICS(ScreenSettings);

namespace {
bool ReadRate(const nlohmann::json& json, const char* field, ScreenSettings::AllowedFrameRates& out,
              std::vector<std::string>& errors) {
    auto it = json.find(field);
    if (it == json.end()) return false;
    // A rate written as 60.0 is a floating-point number in JSON and is refused; 60 is accepted.
    if (it->is_number_integer()) {
        int value = it->get<int>();
        if (value == 30 || value == 60 || value == 90 || value == 120) {
            out = static_cast<ScreenSettings::AllowedFrameRates>(value);
            return true;
        }
    }
    errors.push_back(std::string(field) + ": not one of 30, 60, 90, 120");
    return false;
}
}  // namespace

// The division drops the fraction: 60000/1001 gives 59. A zero in either part means the rate is
// unknown, and testing it first also avoids dividing by zero.
int ScreenSettings::TargetFrameRate(RefreshRate refresh) const {
    if (setFrameRateAutomatically && refresh.numerator != 0 && refresh.denominator != 0)
        return static_cast<int>(refresh.numerator / refresh.denominator);
    return static_cast<int>(defaultFrameRate);
}

void ScreenSettings::Apply() const {
    if (platformCalls.setSleepTimeout) platformCalls.setSleepTimeout(sleepTimeout);
    // Without a refreshRate hook this stays 0/0, which makes TargetFrameRate choose the default.
    RefreshRate refresh;
    if (platformCalls.refreshRate) refresh = platformCalls.refreshRate();
    targetFrameRate = TargetFrameRate(refresh);
}

ScreenSettings ScreenSettings::FromJson(const nlohmann::json& json, std::vector<std::string>& errors) {
    ScreenSettings settings;
    if (!json.is_object()) {
        errors.push_back("screenSettings: not an object");
        return settings;
    }
    if (auto it = json.find("setFrameRateAutomatically"); it != json.end()) {
        if (it->is_boolean())
            settings.setFrameRateAutomatically = it->get<bool>();
        else
            errors.push_back("setFrameRateAutomatically: not a boolean");
    }
    ReadRate(json, "defaultFrameRate", settings.defaultFrameRate, errors);
    ReadRate(json, "batterySaveFrameRate", settings.batterySaveFrameRate, errors);
    if (auto it = json.find("sleepTimeout"); it != json.end()) {
        // Compared as long long before narrowing to int; the accepted range is -2 to 86400.
        if (it->is_number_integer() && it->get<long long>() >= SYSTEM_SETTING && it->get<long long>() <= 24 * 3600)
            settings.sleepTimeout = it->get<int>();
        else
            errors.push_back("sleepTimeout: not -2, -1 or a number of seconds up to a day");
    }
    return settings;
}

void ScreenSettings::ResetStatics() {
    platformCalls = {};
    targetFrameRate = 60;
}

}  // namespace curbside
