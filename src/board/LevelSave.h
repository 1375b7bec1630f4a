#pragma once
// The level progress kept in the save file under "level".

#include "core/save/ISaveObject.h"

#include <nlohmann/json.hpp>

namespace curbside {

class LevelSave : public ISaveObject {
public:
    static constexpr const char* SAVE_NAME = "level";

    int RealLevelNumber = 0;           // index of the level record loaded last
    int DisplayLevelNumber = 0;        // zero-based number of the level the player is on
    bool ReplayingLevelAgain = false;  // the next load repeats the level loaded last

    void Flush() override {}

    // The record held by the save system; when the save cannot give one (logged), an unsaved
    // record of this run, so that play goes on instead of failing on a missing record.
    static LevelSave& Acquire();
    static void ResetStatics();

    // Written out for any nlohmann JSON type (the save container encodes with ordered_json);
    // a member missing from a stored text keeps its default.
    template <typename Json>
    friend void to_json(Json& j, const LevelSave& s) {
        j = Json{{"RealLevelNumber", s.RealLevelNumber},
                 {"DisplayLevelNumber", s.DisplayLevelNumber},
                 {"ReplayingLevelAgain", s.ReplayingLevelAgain}};
    }
    template <typename Json>
    friend void from_json(const Json& j, LevelSave& s) {
        const LevelSave defaults;
        s.RealLevelNumber = j.value("RealLevelNumber", defaults.RealLevelNumber);
        s.DisplayLevelNumber = j.value("DisplayLevelNumber", defaults.DisplayLevelNumber);
        s.ReplayingLevelAgain = j.value("ReplayingLevelAgain", defaults.ReplayingLevelAgain);
    }
};

}  // namespace curbside
