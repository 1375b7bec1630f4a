/*
 * Turns the JSON of the ad network's settings into a LocalAdConfig, from a file or from a text.
 * LoadFile and Parse differ only in how they get the root object; both hand it to Finish, which
 * runs ReadRoot and its helpers. These share one PublisherJsonReader, which gathers errors instead
 * of stopping at the first, so one run can log several problems. Finish then decides: a single
 * error is enough to throw the whole configuration away.
 */
#include "publisher/LocalAdConfig.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "publisher/PublisherJsonReader.h"

namespace curbside {

namespace {
void ReadUnit(PublisherJsonReader& reader, const nlohmann::json& object, LocalAdUnitConfig& out) {
    reader.WarnUnknownFields(object, {"latencySeconds", "fillRate", "failureRate"});
    reader.Number(object, "latencySeconds", out.latencySeconds, 0.0f, LocalAdConfig::MAX_LATENCY_SECONDS);
    reader.Number(object, "fillRate", out.fillRate, 0.0f, 1.0f);
    reader.Number(object, "failureRate", out.failureRate, 0.0f, 1.0f);
}

void ReadUnits(PublisherJsonReader& reader, const nlohmann::json& root, LocalAdConfig& out) {
    const nlohmann::json* units = reader.OptionalObject(root, "units");
    if (!units) {
        // A null result alone is not taken to mean that the field is absent; this error is added
        // only when the key really is missing.
        if (!root.contains("units")) reader.ScopedError("units", "missing field");
        return;
    }
    if (units->size() > LocalAdConfig::MAX_UNITS) {
        reader.ScopedError("units", "more than " + std::to_string(LocalAdConfig::MAX_UNITS) + " units");
        return;
    }
    for (auto it = units->begin(); it != units->end(); ++it) {
        // Set before the checks so that their errors name the unit: the key "rewarded_a" gives the
        // scope "units.rewarded_a".
        reader.SetScope("units." + it.key());
        if (it.key().empty() || it.key().size() > PublisherJsonReader::MAX_TEXT_LENGTH) {
            reader.ScopedError("", "a unit id must have 1 to 256 characters");
            continue;
        }
        if (!it->is_object()) {
            reader.ScopedError("", "expected an object");
            continue;
        }
        // Creates the entry with the struct's initial values (0.5 s, fill rate 1, failure rate 0)
        // before reading; the file's "default" object is not its starting point.
        ReadUnit(reader, *it, out.units[it.key()]);
    }
    // Without this, errors reported after the loop would carry the last unit's scope.
    reader.SetScope("");
}

void ReadCaps(PublisherJsonReader& reader, const nlohmann::json& root, LocalAdInterstitialCaps& out) {
    const nlohmann::json* caps = reader.OptionalObject(root, "interstitialCaps");
    if (!caps) return;
    reader.SetScope("interstitialCaps");
    reader.WarnUnknownFields(*caps, {"graceLevels", "minSecondsBetween", "skipAfterRewarded"});
    reader.Int(*caps, "graceLevels", out.graceLevels, 0, LocalAdInterstitialCaps::MAX_GRACE_LEVELS);
    reader.Number(*caps, "minSecondsBetween", out.minSecondsBetween, 0.0f,
                  LocalAdInterstitialCaps::MAX_SECONDS_BETWEEN);
    reader.Int(*caps, "skipAfterRewarded", out.skipAfterRewarded, 0, LocalAdInterstitialCaps::MAX_SKIP_AFTER_REWARDED);
    reader.SetScope("");
}

void ReadRoot(PublisherJsonReader& reader, const nlohmann::json& root, LocalAdConfig& out) {
    reader.WarnUnknownFields(root, {"seed", "bannerRetrySeconds", "default", "units", "interstitialCaps"});
    int seed = 1;
    // The upper bound is the largest 32-bit int, so the cast keeps the value; out.seed stays at
    // its initial 1 unless the read succeeds.
    if (reader.Int(root, "seed", seed, 0, 0x7fffffff)) out.seed = static_cast<std::uint32_t>(seed);
    reader.Number(root, "bannerRetrySeconds", out.bannerRetrySeconds, 1.0f, LocalAdConfig::MAX_BANNER_RETRY_SECONDS);
    const nlohmann::json* defaults = reader.OptionalObject(root, "default");
    if (defaults) {
        reader.SetScope("default");
        ReadUnit(reader, *defaults, out.defaults);
        reader.SetScope("");
    } else if (!root.contains("default")) {
        reader.ScopedError("default", "missing field");
    }
    ReadUnits(reader, root, out);
    ReadCaps(reader, root, out.interstitialCaps);
}

std::optional<LocalAdConfig> Finish(PublisherJsonReader& reader, const std::optional<nlohmann::json>& root) {
    LocalAdConfig config;
    if (root) ReadRoot(reader, *root, config);
    for (const std::string& error : reader.Errors())
        engine::Log::Error("[Local Ad Network]: {0}; ads are off for this run.", error);
    if (reader.HasErrors()) return std::nullopt;
    return config;
}
}  // namespace

// The id must match exactly. The reference points into this configuration, so it must not be kept
// past the configuration's life or the removal of the unit's entry.
const LocalAdUnitConfig& LocalAdConfig::ForUnit(const std::string& unitId) const {
    auto found = units.find(unitId);
    return found != units.end() ? found->second : defaults;
}

std::optional<LocalAdConfig> LocalAdConfig::LoadFile(const std::filesystem::path& path) {
    PublisherJsonReader reader(path.string());
    return Finish(reader, reader.ReadObject(path));
}

std::optional<LocalAdConfig> LocalAdConfig::Parse(const std::string& text, const std::string& fileName) {
    PublisherJsonReader reader(fileName);
    return Finish(reader, reader.ParseObject(text));
}

std::filesystem::path LocalAdConfig::DefaultPath() {
    return engine::ContentFolder::Path() / FILE_NAME;
}

}  // namespace curbside
