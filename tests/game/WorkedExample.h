#pragma once
// The README's worked example: its first line that starts the game headless on level 1 with
// taps. Tests run it as it stands, so that it stays true when the levels change.

#include <fstream>
#include <sstream>
#include <string>

namespace worked_example {

inline std::string Line() {
    std::ifstream readme(CURBSIDE_README);
    for (std::string line; std::getline(readme, line);)
        if (line.rfind("curbside --headless --level 1", 0) == 0 && line.find("--tap") != std::string::npos) return line;
    return {};
}

// Its arguments without the program, --headless and --frames N: the level and the taps.
inline std::string LevelAndTaps() {
    std::istringstream words(Line());
    std::string word, out;
    words >> word;  // curbside
    while (words >> word) {
        if (word == "--headless") continue;
        if (word == "--frames") {
            words >> word;
            continue;
        }
        out += (out.empty() ? "" : " ") + word;
    }
    return out;
}

}  // namespace worked_example
