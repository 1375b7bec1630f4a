/*
 * Names an event type by using its enum value as an index into a table, so both must keep the same
 * order; a value past the end gives "Unknown".
 */
#include "publisher/LocalAdEvent.h"

#include <array>

namespace curbside {

const char* AdEventTypeName(AdEventType type) {
    // A new type needs its name at the same position: with one too few the array still compiles
    // and ends in a null pointer.
    static constexpr std::array<const char*, AD_EVENT_TYPE_COUNT> NAMES = {
        "SdkInitialized",
        "BannerLoaded",
        "BannerLoadFailed",
        "BannerClicked",
        "BannerRevenuePaid",
        "BannerExpanded",
        "BannerCollapsed",
        "InterstitialLoaded",
        "InterstitialLoadFailed",
        "InterstitialDisplayed",
        "InterstitialClicked",
        "InterstitialHidden",
        "InterstitialDisplayFailed",
        "RewardedLoaded",
        "RewardedLoadFailed",
        "RewardedDisplayed",
        "RewardedClicked",
        "RewardedRevenuePaid",
        "RewardedHidden",
        "RewardedDisplayFailed",
        "RewardedReceivedReward",
    };
    auto index = static_cast<std::size_t>(type);
    return index < NAMES.size() ? NAMES[index] : "Unknown";
}

}  // namespace curbside
