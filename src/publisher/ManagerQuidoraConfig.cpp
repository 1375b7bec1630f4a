/*
 * Turns the services object of a JSON file into a checked configuration and keeps it in memory.
 * Get reads the file on first use through FromText, which passes each field through ReadText or
 * ReadAddress; a refused field comes back empty while the others are kept. Get and Set both hand
 * the certificate file to HttpClient, so a request whose address comes from Get is sent with that
 * setting already in place.
 */
#include "publisher/ManagerQuidoraConfig.h"

#include "engine/Files.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/net/HttpClient.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>

namespace curbside {

ENGINE_REGISTER_STATICS(ManagerQuidoraConfig);

namespace {
// Empty until Get or Set fills it. A reference returned by Get shows the new values after Set and
// is invalid after ResetStatics.
std::optional<ManagerQuidoraConfig> current;

std::string ReadText(const nlohmann::json& object, const char* key, std::size_t maxLength) {
    auto it = object.find(key);
    // A missing or null field is normal and gives an empty text without a log line.
    if (it == object.end() || it->is_null()) return {};
    if (!it->is_string() || it->get_ref<const std::string&>().size() > maxLength) {
        engine::Log::Error(
            "[Services]: publisher.json: services.{0} is not a text of at most {1} characters; "
            "it is left empty",
            key, maxLength);
        return {};
    }
    return it->get<std::string>();
}

std::string ReadAddress(const nlohmann::json& object, const char* key, bool hostOnly) {
    std::string value = ReadText(object, key, engine::Links::MAX_URL_LENGTH);
    if (value.empty()) return value;
    bool ok = engine::Links::IsAcceptedUrl(value);
    if (ok && hostOnly) {
        while (!value.empty() && value.back() == '/') value.pop_back();
        ok = value.rfind("https://", 0) == 0 && value.find('/', 8) == std::string::npos &&
             value.find_first_of("?#@", 8) == std::string::npos;
    }
    if (!ok) {
        engine::Log::Error("[Services]: publisher.json: services.{0} is not an address we use{1}; it is left empty",
                           key, hostOnly ? " (an https host without a path)" : "");
        return {};
    }
    return value;
}
}  // namespace

ManagerQuidoraConfig ManagerQuidoraConfig::FromText(const std::string& text, const std::string& contentFolder) {
    ManagerQuidoraConfig config;
    // With exceptions off, unreadable text gives a discarded value, which is not an object and so
    // leaves at the next test.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) return config;  // Settings logs an unreadable publisher.json
    auto it = root.find(OBJECT_KEY);
    if (it == root.end()) return config;
    if (!it->is_object()) {
        engine::Log::Error("[Services]: publisher.json: services is not an object; every service is off");
        return config;
    }
    const nlohmann::json& services = *it;
    config.host = ReadAddress(services, "quidoraHost", true);
    config.publicKey = ReadText(services, "quidoraPublicKey", MAX_KEY_LENGTH);
    config.partnerUrl = ReadAddress(services, "quidoraPartnerUrl", false);
    config.storeUrl = ReadAddress(services, "storeUrl", false);
    config.caFile = ReadText(services, "caFile", 4096);
    if (!config.caFile.empty()) {
        std::filesystem::path path(config.caFile);
        if (path.is_relative()) path = std::filesystem::path(contentFolder) / path;
        config.caFile = path.string();
    }
    return config;
}

const ManagerQuidoraConfig& ManagerQuidoraConfig::Get() {
    if (!current) {
        const std::filesystem::path folder = engine::ContentFolder::Path();
        std::string text, error;
        // A failed read is remembered as an empty configuration, so the file is not tried again
        // before ResetStatics.
        if (engine::Files::ReadAll(folder / FILE_NAME, text, error, 64u << 10))
            current = FromText(text, folder.string());
        else
            current = ManagerQuidoraConfig{};
        engine::HttpClient::SetCaFile(current->caFile);
    }
    return *current;
}

void ManagerQuidoraConfig::Set(ManagerQuidoraConfig config) {
    current = std::move(config);
    engine::HttpClient::SetCaFile(current->caFile);
}

void ManagerQuidoraConfig::ResetStatics() {
    current.reset();
}

}  // namespace curbside
