// The shipped game, run as a player would start it headless, reaches no network: it says once
// that the reward-app service is off, and its last lines report no connection (the client names
// how many it opened whenever it opened any).

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

int Count(const std::string& text, const std::string& needle) {
    int n = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

TEST(ShippedGameNetwork, ThreeAutoplayedLevelsOpenNoConnection) {
    std::random_device rd;
    const fs::path dir =
        fs::temp_directory_path() / ("curbside-network-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir);
    const fs::path log = dir / "stderr.txt";
    const std::string command = std::string(
                                    "timeout -s KILL 300 env SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen "
                                    "CURBSIDE_CONTENT_DIR=") +
                                CURBSIDE_TEST_CONTENT_DIR + " " + CURBSIDE_EXE +
                                " --headless --autoplay --levels 1-3 --data-dir " + (dir / "data").string() + " >" +
                                (dir / "stdout.txt").string() + " 2>" + log.string();
    const int status = std::system(command.c_str());
    std::ifstream in(log, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string output = text.str();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output.substr(0, 2000);
    EXPECT_EQ(Count(output, "the reward-app service is off"), 1);
    EXPECT_EQ(Count(output, "[Http]:"), 0) << "a connection was opened";
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
