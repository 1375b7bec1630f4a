/*
 * Loads the publisher's configuration from JSON into one shared component and decides whether it
 * is valid. Instance returns the cached component, then one found in the scene, then a new one
 * filled from the content file. Both loaders feed a reader into Apply, which reads the fields,
 * logs the collected errors and sets the valid flag from them. The privacy address is checked
 * apart from the rest, so a bad one costs only a warning.
 */
#include "publisher/Settings.h"

#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Statics.h"
#include "publisher/PublisherJsonReader.h"

namespace curbside {

ENGINE_REGISTER_STATICS(Settings);

namespace {
void ReportErrors(const PublisherJsonReader& reader) {
    for (const std::string& error : reader.Errors())
        engine::Log::Error("[Settings]: {0}; ads are off for this run.", error);
}

// The privacy policy's address only feeds one button: a bad one turns that button off, not the ads.
void ReadPrivacyAddress(const PublisherJsonReader& reader, const nlohmann::json& root, Settings& out) {
    const auto field = root.find("urlPrivacy");
    std::string problem;
    if (field == root.end())
        problem = "is missing";
    else if (!field->is_string())
        problem = "is not a string";
    else if (!engine::Links::IsAcceptedUrl(field->get<std::string>()))
        problem = fmt::format("({0} characters) is not an http or https address with a host",
                              field->get<std::string>().size());
    if (problem.empty()) {
        out.urlPrivacy = field->get<std::string>();
        return;
    }
    // Clearing matters when a record is loaded again: an address from an earlier load must not
    // outlive a refused one.
    out.urlPrivacy.clear();
    engine::Log::Warning("[Settings]: {0}: urlPrivacy {1}; the privacy policy button is off.", reader.File(), problem);
}

// No read stops the ones after it, so one pass collects the problems of all fields. A failed read
// leaves its target as it was: a missing adsTimer keeps 45 on a fresh record, but the record still
// ends up invalid.
void ReadFields(PublisherJsonReader& reader, const nlohmann::json& root, Settings& out) {
    reader.WarnUnknownFields(
        root, {"urlPrivacy", "sceneName", "adsSdkKey", "adsBANNER_ID", "adsINTER_ID", "adsRW_ID", "adsBANNER_LIMIT_ID",
               "adsINTER_LIMIT_ID", "adsRW_LIMIT_ID", "gameName", "adsTimer"});
    reader.String(root, "sceneName", out.sceneName, false);
    reader.String(root, "adsSdkKey", out.adsSdkKey, false);
    reader.String(root, "adsBANNER_ID", out.adsBANNER_ID, false);
    reader.String(root, "adsINTER_ID", out.adsINTER_ID, false);
    reader.String(root, "adsRW_ID", out.adsRW_ID, false);
    // Empty restricted ids are allowed: the restricted set then uses the unrestricted unit.
    reader.String(root, "adsBANNER_LIMIT_ID", out.adsBANNER_LIMIT_ID, true);
    reader.String(root, "adsINTER_LIMIT_ID", out.adsINTER_LIMIT_ID, true);
    reader.String(root, "adsRW_LIMIT_ID", out.adsRW_LIMIT_ID, true);
    reader.String(root, "gameName", out.gameName, false);
    reader.Int(root, "adsTimer", out.adsTimer, 0, Settings::MAX_ADS_TIMER);
    ReadPrivacyAddress(reader, root, out);
}
}  // namespace

// Can return null when no object in the scene carries the component and no engine runtime is
// current, so callers check the result.
Settings* Settings::Instance() {
    if (instance) return instance;
    if (engine::GameObject* object = engine::GameObject::Find(OBJECT_NAME)) instance = object->GetComponent<Settings>();
    if (!instance) instance = CreateFromContent();
    return instance;
}

Settings* Settings::CreateFromContent() {
    if (!engine::Runtime::Current()) return nullptr;
    engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME);
    engine::DontDestroyOnLoad(object);
    // The component is returned even when loading fails. Callers tell the difference through
    // IsValid, and the file is not read again on each call to Instance.
    auto* settings = object->AddComponent<Settings>();
    settings->LoadFile(engine::ContentFolder::Path() / FILE_NAME);
    return settings;
}

bool Settings::LoadFile(const std::filesystem::path& path) {
    PublisherJsonReader reader(path.string());
    return Apply(reader, reader.ReadObject(path));
}

bool Settings::LoadText(const std::string& text, const std::string& fileName) {
    PublisherJsonReader reader(fileName);
    return Apply(reader, reader.ParseObject(text));
}

// An empty root means the file or text could not be read as an object. The reader already holds
// that error, so skipping the fields still leaves valid false. Each load works the flag out
// afresh.
bool Settings::Apply(PublisherJsonReader& reader, const std::optional<nlohmann::json>& root) {
    if (root) ReadFields(reader, *root, *this);
    ReportErrors(reader);
    valid = !reader.HasErrors();
    return valid;
}

void Settings::OnDestroy() {
    // Only the cached component clears the pointer, so destroying another Settings leaves the
    // shared one in place.
    if (instance == this) instance = nullptr;
}

void Settings::ResetStatics() {
    instance = nullptr;
}

}  // namespace curbside
