// The real executable on a content folder whose page layouts are gone or broken: the headless
// autoplay still plays from level to level (it used to wait for ever on a complete page that had
// no button to leave it by).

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

struct Result {
    int exitCode;
    std::string standardOutput;
};

// The game's standard output; a run that outlasts the limit is stopped (a hang fails, never blocks).
Result RunAutoplay(const fs::path& content, const fs::path& data) {
    const std::string command = "CURBSIDE_CONTENT_DIR='" + content.string() +
                                "' SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen timeout 60 " + CURBSIDE_EXE +
                                " --headless --autoplay --levels 1-3 --data-dir '" + data.string() + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buffer{};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    const int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class LayoutFallbackExecutable : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        std::random_device rd;
        folder = fs::temp_directory_path() / ("curbside-layouts-exe-" + std::to_string(rd()));
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
        fs::copy(CURBSIDE_CONTENT_DIR, folder / "content", fs::copy_options::recursive);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
};

TEST_P(LayoutFallbackExecutable, AutoplayStillWinsLevelAfterLevel) {
    const std::string damage = GetParam();
    const fs::path ui = folder / "content" / "ui";
    if (damage == "NoLayoutsAtAll") {
        fs::remove_all(ui);
    } else {
        // Every page's own file cut short: none of them can be read.
        for (const auto& entry : fs::directory_iterator(ui)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            in.close();
            std::ofstream(entry.path(), std::ios::binary | std::ios::trunc)
                << text.str().substr(0, text.str().size() / 2);
        }
    }
    Result r = RunAutoplay(folder / "content", folder / "data");
    EXPECT_EQ(r.exitCode, 0) << r.standardOutput;
    for (int level = 1; level <= 3; ++level)
        EXPECT_NE(r.standardOutput.find("level " + std::to_string(level) + ": won in "), std::string::npos)
            << r.standardOutput;
}

INSTANTIATE_TEST_SUITE_P(Content, LayoutFallbackExecutable, ::testing::Values("NoLayoutsAtAll", "EveryLayoutCutShort"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
