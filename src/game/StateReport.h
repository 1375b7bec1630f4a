#pragma once
// What a play-test leaves behind: the level's state as one JSON object, written at quit when the
// command line asks for it.
//
//   {"result": "playing" | "won" | "lost",
//    "grid": ["R.#", ...],          rows from the exit side back, in the level files' legend;
//                                   a passenger under a closed crate in lower case
//    "dock": ["Block_Red", null, ...],   one entry per slot, in slot order
//    "busesLeft": 2,                buses of the queue that have not yet taken three passengers
//    "powerUps": {"hint": 2, "shuffle": 2, "undo": 3}}   the counts the player holds

#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

class StateReport {
public:
    static nlohmann::json Capture();
    // False, with the reason, when the file cannot be written.
    static bool Write(const std::filesystem::path& file, std::string& error);
};

}  // namespace game
