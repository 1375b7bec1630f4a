#pragma once
// Analytics and remote values. Events go to a small back-end (ManagerAnalyticsBackend: on the
// desktop, JSON lines in the data folder). Remote values have registered defaults; a fetch reads
// content/remote.json (a JSON object of keys and values) and activation makes the fetched values
// the ones read. The one registered key is "displayPopup"; whether the 20-minute popup shows does
// not depend on it but on the player having a reward-app id.

#include "engine/Behaviour.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace curbside {

class ManagerAnalyticsBackend;

class ManagerAnalytics : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "ManagerAnalytics";
    static constexpr const char* REMOTE_FILE = "remote.json";
    static constexpr std::size_t MAX_REMOTE_BYTES = 64u << 10;

    std::string strShouldDisplay = "displayPopup";
    nlohmann::json valueShouldDisplay = false;

    // (Re)creates the manager; it starts the back-end and fetches remote values on its first frame.
    static void Init();
    static ManagerAnalytics* Instance() { return instance; }
    static void CallFetchRemote();
    void FetchRemoteConfig();

    static bool ShouldDisplayPopUp();
    static void RegisterPopup20();
    static void RegisterPopup20Clicked();
    // Hands an event to the back-end (the shipped one when none was set).
    static void LogEvent(std::string_view name);

    // The active value of a key: fetched and activated, else the registered default, else null.
    static nlohmann::json GetValue(const std::string& key);
    static bool IsAvailable() { return instance && instance->app; }
    static std::int64_t LastFetchTime() { return lastFetchTime; }

    // A back-end of one's own (a test's); null goes back to the shipped one.
    static void SetBackend(std::unique_ptr<ManagerAnalyticsBackend> backend);

    void Start() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    static ManagerAnalyticsBackend& Backend();
    void Activate(nlohmann::json fetchedValues);

    ManagerAnalyticsBackend* app = nullptr;  // set once the back-end is confirmed usable

    static inline ManagerAnalytics* instance = nullptr;
    static inline nlohmann::json defaults = nlohmann::json::object();
    static inline nlohmann::json active = nlohmann::json::object();
    static inline std::int64_t lastFetchTime = 0;
};

}  // namespace curbside
