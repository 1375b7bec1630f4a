#pragma once
// How the local ad network behaves, authored in content/ads.json: for every ad unit the load
// latency (unscaled seconds), the chance that a load fails outright and the chance that a load
// which does not fail is filled; units not listed take the defaults. A file that cannot be read,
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

struct LocalAdConfig {
    static constexpr const char* FILE_NAME = "ads.json";
    static constexpr std::size_t MAX_UNITS = 64;
    static constexpr float MAX_LATENCY_SECONDS = 120.0f;
    static constexpr float MAX_BANNER_RETRY_SECONDS = 3600.0f;

    std::uint32_t seed = 1;
    float bannerRetrySeconds = 30.0f;  // a failed banner tries again on its own, as banners do
    LocalAdUnitConfig defaults;
    std::map<std::string, LocalAdUnitConfig> units;

    const LocalAdUnitConfig& ForUnit(const std::string& unitId) const;

    static std::optional<LocalAdConfig> LoadFile(const std::filesystem::path& path);
    static std::optional<LocalAdConfig> Parse(const std::string& text, const std::string& fileName);
    static std::filesystem::path DefaultPath();
};

}  // namespace curbside
