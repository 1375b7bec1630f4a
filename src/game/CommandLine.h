#pragma once
// The curbside command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool forceSave = false;
    std::string dataDir;
    std::optional<long long> frames;
    std::optional<std::uint64_t> seed;
};

struct ParseResult {
    CommandLine options;
    std::string error;  // empty when the line parsed
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* Usage();

}  // namespace game
