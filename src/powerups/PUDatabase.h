#pragma once
// The authored list of power-ups (content/powerups.json), in the order their buttons stand.
// Reading is checked field by field: a bad field is logged with the file and the field and keeps
// its default; an entry whose behaviour or kind cannot be told, or that repeats a kind or a
// behaviour of an earlier entry, is logged and left out, so the others still play.
//
//   {"powerUps": [{"behavior": "Undo", "type": "Type_03", "name": "Undo", "icon": "Undo",
//                  "defaultAmount": 3, "requiredLevel": 1, "price": 60, "purchaseAmount": 3, ...}]}

#include "powerups/PUSettings.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace curbside {

class PUDatabase {
public:
    static constexpr const char* FILE_NAME = "powerups.json";
    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;
    static constexpr std::size_t MAX_POWER_UPS = 16;
    static constexpr std::size_t MAX_TEXT_LENGTH = 256;

    std::vector<std::unique_ptr<PUSettings>> powerUps;
    const std::vector<std::unique_ptr<PUSettings>>& PowerUps() const { return powerUps; }

    // content/powerups.json; an empty list (logged) when it cannot be read.
    static PUDatabase Load();
    static PUDatabase Load(const std::filesystem::path& path);
    static PUDatabase Parse(const std::string& text, const std::string& fileName);

    // A record of the behaviour named kind ("Hint", "Shuffle", "Undo") with its template set and
    // the kind's own icon and name; null for another name.
    static std::unique_ptr<PUSettings> MakeSettings(std::string_view kind);
};

}  // namespace curbside
