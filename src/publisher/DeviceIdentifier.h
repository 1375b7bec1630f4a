#pragma once
// A stable identifier of this installation, standing in for the phone's device id where the ad
// network needs a user id and the player has no reward-app id. Made once from the system's
// random source and kept in the preferences; a stored value that is not one of ours is replaced.

#include <string>

namespace curbside {

class DeviceIdentifier {
public:
    static constexpr const char* PREFS_KEY = "device_unique_identifier";
    static constexpr std::size_t LENGTH = 32;  // hexadecimal digits

    static std::string Get();
    static bool IsWellFormed(const std::string& id);
};

}  // namespace curbside
