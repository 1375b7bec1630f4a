#pragma once
// The authored audio record: the music and the sounds, made by the synthesiser from the
// descriptions in content/audio.json (no sound files ship with the game).
//
//   {"music": {"gameMusic": <clip>}, "sounds": {"buttonSound": <clip>, ...}}
// with each <clip> as engine::SynthClipRecipe reads it.

#include "core/audio/Music.h"
#include "core/audio/Sounds.h"

#include "engine/audio/SynthClipRecipe.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace curbside {

struct AudioSettings {
    static constexpr const char* FILE_NAME = "audio.json";

    Music music;
    Sounds sounds;
    // With LoadMusicLater, the music's recipes wait here and the audio controller renders them a
    // little each frame; music.gameMusic stays null until then.
    std::vector<std::pair<std::string, engine::SynthClipRecipe>> pendingMusic;

    enum class MusicRendering { Now, Later };

    // audio.json from the content folder. Null (logged with the path and the reason) when the
    // file is missing or unreadable; a bad clip is logged and left null, the others are made.
    static std::shared_ptr<AudioSettings> Load(MusicRendering music = MusicRendering::Now);
    static std::shared_ptr<AudioSettings> LoadFromFile(const std::filesystem::path& path,
                                                       MusicRendering music = MusicRendering::Now);
    // Renders every clip it can (the music only with Now); each problem is added to errors as
    // "field: reason".
    static std::shared_ptr<AudioSettings> FromJson(const nlohmann::json& json, std::vector<std::string>& errors,
                                                   MusicRendering music = MusicRendering::Now);
};

}  // namespace curbside
