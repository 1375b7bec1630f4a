#pragma once
// The publisher's authored configuration: ad unit ids, the scene boot hands over to, the game's
// slug for the reward app and the interstitial pacing. It lives on the scene object "SETTINGS";
// its values come from content/publisher.json. A file that cannot be read, or any field of it
// that is missing or wrong, is logged (file and field) and leaves the record invalid: the ad
// manager then keeps ads off for the run and the game plays on. The one exception is the privacy
// policy's address, which feeds only the settings' privacy button: one the link rules refuse
// (engine::Links) is logged and left empty, which turns that button off and nothing else.

#include "engine/Behaviour.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace curbside {

class PublisherJsonReader;

class Settings : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "SETTINGS";
    static constexpr const char* FILE_NAME = "publisher.json";
    static constexpr int DEFAULT_ADS_TIMER = 45;
    static constexpr int MAX_ADS_TIMER = 24 * 60 * 60;

    std::string urlPrivacy;  // empty: no privacy address that the link rules accept
    std::string sceneName;
    std::string adsSdkKey;
    std::string adsBANNER_ID, adsINTER_ID, adsRW_ID;
    std::string adsBANNER_LIMIT_ID, adsINTER_LIMIT_ID, adsRW_LIMIT_ID;
    std::string gameName;
    int adsTimer = DEFAULT_ADS_TIMER;

    // The component on "SETTINGS", found on first use. A scene without that object gets one
    // (kept across scene loads) filled from the content folder's publisher.json.
    static Settings* Instance();

    // Fills this record from a file or a text; false (every problem logged) when anything is
    // missing or wrong, in which case the record stays invalid.
    bool LoadFile(const std::filesystem::path& path);
    bool LoadText(const std::string& text, const std::string& fileName);
    bool IsValid() const { return valid; }

    const std::string& UrlPrivacy() const { return urlPrivacy; }
    const std::string& SceneName() const { return sceneName; }
    const std::string& AdsSdkKey() const { return adsSdkKey; }
    const std::string& AdsBANNER_ID() const { return adsBANNER_ID; }
    const std::string& AdsINTER_ID() const { return adsINTER_ID; }
    const std::string& AdsRW_ID() const { return adsRW_ID; }
    // The restricted ids fall back to the unrestricted ones when not authored.
    const std::string& AdsBANNER_LIMIT_ID() const { return OrFallback(adsBANNER_LIMIT_ID, adsBANNER_ID); }
    const std::string& AdsINTER_LIMIT_ID() const { return OrFallback(adsINTER_LIMIT_ID, adsINTER_ID); }
    const std::string& AdsRW_LIMIT_ID() const { return OrFallback(adsRW_LIMIT_ID, adsRW_ID); }
    const std::string& GameName() const { return gameName; }
    int AdsTimer() const { return adsTimer; }

    void OnDestroy() override;
    static void ResetStatics();

private:
    static const std::string& OrFallback(const std::string& value, const std::string& fallback) {
        return value.empty() ? fallback : value;
    }
    static Settings* CreateFromContent();
    bool Apply(PublisherJsonReader& reader, const std::optional<nlohmann::json>& root);

    bool valid = false;
    static inline Settings* instance = nullptr;
};

}  // namespace curbside
