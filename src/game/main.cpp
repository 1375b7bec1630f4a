/*
 * Parses the arguments after the program name, answers errors, help and version itself, and
 * otherwise hands the options to the game, whose result becomes the exit code.
 */
#include "game/CommandLine.h"
#include "game/GameApp.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    game::ParseResult parsed = game::ParseCommandLine(args);
    // Tested before help and version, so a parse error wins and exits with 2.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "curbside: %s\n%s", parsed.error.c_str(), game::Usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(game::Usage().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("curbside %s\n", game::GameApp::VERSION);
        return 0;
    }
    return game::GameApp::Run(parsed.options);
}
