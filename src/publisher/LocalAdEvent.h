#pragma once
// What the local ad network reports to its user, one kind per event of a mediation SDK. Events
// are queued and delivered from the network's update on the main thread, never from inside the
// call that caused them.

#include <cstdint>
#include <string>

namespace curbside {

enum class AdFormat : std::uint8_t { Banner, Interstitial, Rewarded };

enum class AdEventType : std::uint8_t {
    SdkInitialized,
    BannerLoaded,
    BannerLoadFailed,
    BannerClicked,
    BannerRevenuePaid,
    BannerExpanded,
    BannerCollapsed,
    InterstitialLoaded,
    InterstitialLoadFailed,
    InterstitialDisplayed,
    InterstitialClicked,
    InterstitialHidden,
    InterstitialDisplayFailed,
    RewardedLoaded,
    RewardedLoadFailed,
    RewardedDisplayed,
    RewardedClicked,
    RewardedRevenuePaid,
    RewardedHidden,
    RewardedDisplayFailed,
    RewardedReceivedReward,
};
inline constexpr int AD_EVENT_TYPE_COUNT = static_cast<int>(AdEventType::RewardedReceivedReward) + 1;

// Error codes carried by failed loads and displays.
enum class AdError : int {
    None = 0,
    NoFill = 204,
    NetworkFailure = -1009,
    NotReady = -24,
    FullScreenBusy = -23,
    FrequencyCapped = -26,  // the network's frequency caps decline the display; the ad stays loaded
};

struct AdEvent {
    AdEventType type = AdEventType::SdkInitialized;
    std::string unitId;
    AdError error = AdError::None;
};

const char* AdEventTypeName(AdEventType type);

}  // namespace curbside
