#include "publisher/ManagerAnalytics.h"

#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "publisher/ManagerAnalyticsBackend.h"
#include "publisher/ManagerQuidora.h"

namespace curbside {

ENGINE_REGISTER_STATICS(ManagerAnalytics);

namespace {
std::unique_ptr<ManagerAnalyticsBackend> backend;
}  // namespace

ManagerAnalyticsBackend& ManagerAnalytics::Backend() {
    if (!backend) backend = std::make_unique<ManagerAnalyticsJsonLines>(engine::DataFolder::Path());
    return *backend;
}

void ManagerAnalytics::SetBackend(std::unique_ptr<ManagerAnalyticsBackend> value) {
    backend = std::move(value);
}

void ManagerAnalytics::Init() {
    if (instance) engine::Destroy(instance->gameObject());
    engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME);
    engine::DontDestroyOnLoad(object);
    instance = object->AddComponent<ManagerAnalytics>();
}

void ManagerAnalytics::Start() {
    // The desktop back-end has no dependencies to fetch: it is usable when a data folder exists.
    if (engine::DataFolder::Path().empty() && !backend) {
        engine::Log::Error(
            "[Analytics]: could not resolve all dependencies: Unavailable (no data folder); "
            "the analytics back-end is not safe to use");
        return;
    }
    app = &Backend();
    defaults[strShouldDisplay] = valueShouldDisplay;
    FetchRemoteConfig();
}

void ManagerAnalytics::CallFetchRemote() {
    if (!instance) {
        engine::Log::Info("RemoteConfigManager, instance not created, creating one");
        Init();
    }
    instance->FetchRemoteConfig();
}

void ManagerAnalytics::FetchRemoteConfig() {
    if (!app) {
        engine::Log::Error("[Analytics]: remote values were asked for before the analytics start-up");
        return;
    }
    engine::Log::Info("Fetching data...");
    std::string text, error;
    const auto path = engine::ContentFolder::Path() / REMOTE_FILE;
    if (!engine::Files::ReadAll(path, text, error, MAX_REMOTE_BYTES)) {
        engine::Log::Error("{0} incomplete: Status '{1}' ({2})", "FetchAsync", "Faulted", error);
        return;
    }
    nlohmann::json fetched = nlohmann::json::parse(text, nullptr, false);
    if (!fetched.is_object()) {
        engine::Log::Error("{0} incomplete: Status '{1}' ({2} is not a JSON object)", "FetchAsync", "Faulted",
                           path.string());
        return;
    }
    lastFetchTime = ManagerQuidora::Now();
    Activate(std::move(fetched));
}

void ManagerAnalytics::Activate(nlohmann::json fetchedValues) {
    active = std::move(fetchedValues);
    engine::Log::Info("Remote data loaded and ready (last fetch time {0}).", lastFetchTime);
    engine::Log::Info("Remote config, fetch success");
    engine::Log::Info(std::string("PopUp value : ") + (ShouldDisplayPopUp() ? "True" : "False"));
}

nlohmann::json ManagerAnalytics::GetValue(const std::string& key) {
    if (auto it = active.find(key); it != active.end()) return *it;
    if (auto it = defaults.find(key); it != defaults.end()) return *it;
    return nullptr;
}

bool ManagerAnalytics::ShouldDisplayPopUp() {
    return ManagerQuidora::IsQuidora();
}

void ManagerAnalytics::RegisterPopup20() {
    LogEvent("popup_20_show");
}

void ManagerAnalytics::RegisterPopup20Clicked() {
    LogEvent("popup_20_clicked");
}

void ManagerAnalytics::LogEvent(std::string_view name) {
    Backend().LogEvent(name, ManagerQuidora::Now());
}

void ManagerAnalytics::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ManagerAnalytics::ResetStatics() {
    instance = nullptr;
    backend.reset();
    defaults = nlohmann::json::object();
    active = nlohmann::json::object();
    lastFetchTime = 0;
}

}  // namespace curbside
