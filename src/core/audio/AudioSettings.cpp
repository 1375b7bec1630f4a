/*
 * Turns the JSON audio record into synthesised clips. Load picks the path in the content folder,
 * and LoadFromFile reads and parses it, giving null if either step fails. FromJson then reads one
 * recipe per named clip and renders it, gathering problems in a shared error list instead of
 * stopping, so a caller can receive settings in which some clips are null. Music may stop at the
 * recipe stage and wait in pendingMusic.
 */
#include "core/audio/AudioSettings.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSynth.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace curbside {

namespace {

constexpr std::size_t MAX_FILE_BYTES = 1u << 20;

bool ReadRecipe(const nlohmann::json& group, const std::string& groupName, const char* name,
                engine::SynthClipRecipe& recipe, std::vector<std::string>& errors) {
    const std::string field = groupName + "." + name;
    // A group that is not an object counts as lacking the clip: with "sounds" set to 5, matchSound
    // is reported as "sounds.matchSound: missing".
    if (!group.is_object() || !group.contains(name)) {
        errors.push_back(field + ": missing");
        return false;
    }
    std::string error;
    if (!engine::SynthClipRecipe::FromJson(group[name], recipe, error)) {
        errors.push_back(field + "." + error);
        return false;
    }
    return true;
}

engine::AudioClipPtr MakeClip(const nlohmann::json& group, const std::string& groupName, const char* name,
                              std::vector<std::string>& errors) {
    engine::SynthClipRecipe recipe;
    if (!ReadRecipe(group, groupName, name, recipe, errors)) return nullptr;
    return engine::AudioSynth::Render(name, recipe, engine::Audio::FREQUENCY);
}

}  // namespace

std::shared_ptr<AudioSettings> AudioSettings::FromJson(const nlohmann::json& json, std::vector<std::string>& errors,
                                                       MusicRendering musicRendering) {
    auto settings = std::make_shared<AudioSettings>();
    const nlohmann::json empty = nlohmann::json::object();
    // The contains test has to come first, because operator[] on a const json with an absent key
    // is undefined behaviour. An absent group becomes the empty object, so {} yields seven
    // "missing" errors, one per clip.
    const nlohmann::json& music = json.is_object() && json.contains("music") ? json["music"] : empty;
    const nlohmann::json& sounds = json.is_object() && json.contains("sounds") ? json["sounds"] : empty;
    if (musicRendering == MusicRendering::Now) {
        settings->music.gameMusic = MakeClip(music, "music", "gameMusic", errors);
    } else {
        // The recipe is parsed now although rendering waits, so a bad one is reported at load and
        // never enters pendingMusic.
        engine::SynthClipRecipe recipe;
        if (ReadRecipe(music, "music", "gameMusic", recipe, errors))
            settings->pendingMusic.emplace_back("gameMusic", std::move(recipe));
    }
    // A clip field added to Sounds needs a row here too; without one it stays null and no error is
    // recorded.
    const std::pair<const char*, engine::AudioClipPtr Sounds::*> fields[] = {
        {"buttonSound", &Sounds::buttonSound},     {"matchSound", &Sounds::matchSound},
        {"completeSound", &Sounds::completeSound}, {"failSound", &Sounds::failSound},
        {"clickSound", &Sounds::clickSound},       {"clickBlockedSound", &Sounds::clickBlockedSound},
    };
    for (auto& [name, member] : fields) settings->sounds.*member = MakeClip(sounds, "sounds", name, errors);
    return settings;
}

std::shared_ptr<AudioSettings> AudioSettings::LoadFromFile(const std::filesystem::path& path,
                                                           MusicRendering musicRendering) {
    std::string bytes, error;
    if (!engine::Files::ReadAll(path, bytes, error, MAX_FILE_BYTES)) {
        engine::Log::Error("[AudioController]: {0}", error);
        return nullptr;
    }
    // The false turns exceptions off, so malformed text comes back as a discarded value for the
    // check below.
    nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Error("[AudioController]: {0}: not a JSON object", path.string());
        return nullptr;
    }
    std::vector<std::string> errors;
    auto settings = FromJson(json, errors, musicRendering);
    for (const std::string& e : errors) engine::Log::Error("[AudioController]: {0}: {1}", path.string(), e);
    return settings;
}

std::shared_ptr<AudioSettings> AudioSettings::Load(MusicRendering musicRendering) {
    return LoadFromFile(engine::ContentFolder::Path() / FILE_NAME, musicRendering);
}

}  // namespace curbside
