#include "game/CommandLine.h"

#include <charconv>

namespace game {

namespace {
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}
}  // namespace

const char* Usage() {
    return "usage: curbside [--help] [--version] [--data-dir DIR] [--headless] [--frames N] [--seed N] [--save]\n"
           "  --data-dir DIR  keep the save and preferences in DIR (default: $CURBSIDE_DATA_DIR,\n"
           "                  else $XDG_DATA_HOME/curbside, else ~/.local/share/curbside)\n"
           "  --headless      run without a window\n"
           "  --frames N      run N frames of 1/60 s, then quit cleanly\n"
           "  --seed N        seed the game's random source\n"
           "  --save          save the game when quitting, even if nothing changed\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    auto& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* flag) -> const std::string* {
            if (i + 1 >= args.size()) {
                r.error = std::string("missing value after ") + flag;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--save") {
            o.forceSave = true;
        } else if (a == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v) return r;
            if (v->empty()) {
                r.error = "--data-dir needs a folder";
                return r;
            }
            o.dataDir = *v;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            if (!v) return r;
            long long n = 0;
            if (!ParseNumber(*v, n) || n < 0) {
                r.error = "--frames needs a whole number of frames, not '" + *v + "'";
                return r;
            }
            o.frames = n;
        } else if (a == "--seed") {
            const std::string* v = value("--seed");
            if (!v) return r;
            std::uint64_t n = 0;
            if (!ParseNumber(*v, n)) {
                r.error = "--seed needs a whole number, not '" + *v + "'";
                return r;
            }
            o.seed = n;
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    return r;
}

}  // namespace game
