#pragma once
// How the local ad network behaves, authored in content/ads.json: for every ad unit the load
// latency (unscaled seconds), the chance that a load fails outright and the chance that a load
// which does not fail is filled; units not listed take the defaults. The interstitial caps are
// the network's own frequency rules, applied to every interstitial unit whatever the game asks:
// none while the player is on the first graceLevels levels, none sooner than minSecondsBetween
// (unscaled seconds) after the last one shown, and none for the next skipAfterRewarded requests
// after a rewarded video was shown; without the field nothing is capped. A file that cannot be read,
// or any wrong field, is logged (file and field) and gives no configuration at all, so that the
// network never starts and the run goes without ads.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace curbside {

struct LocalAdUnitConfig {
    float latencySeconds = 0.5f;
    float fillRate = 1.0f;
    float failureRate = 0.0f;
};

struct LocalAdInterstitialCaps {
    static constexpr int MAX_GRACE_LEVELS = 1000;
    static constexpr float MAX_SECONDS_BETWEEN = 3600.0f;
    static constexpr int MAX_SKIP_AFTER_REWARDED = 100;

    int graceLevels = 0;
    float minSecondsBetween = 0;
    int skipAfterRewarded = 0;
};

struct LocalAdConfig {
    static constexpr const char* FILE_NAME = "ads.json";
    static constexpr std::size_t MAX_UNITS = 64;
    static constexpr float MAX_LATENCY_SECONDS = 120.0f;
    static constexpr float MAX_BANNER_RETRY_SECONDS = 3600.0f;

    std::uint32_t seed = 1;
    float bannerRetrySeconds = 30.0f;  // a failed banner tries again on its own, as banners do
    LocalAdUnitConfig defaults;
    LocalAdInterstitialCaps interstitialCaps;
    std::map<std::string, LocalAdUnitConfig> units;

    const LocalAdUnitConfig& ForUnit(const std::string& unitId) const;

    static std::optional<LocalAdConfig> LoadFile(const std::filesystem::path& path);
    static std::optional<LocalAdConfig> Parse(const std::string& text, const std::string& fileName);
    static std::filesystem::path DefaultPath();
};

}  // namespace curbside
