// The installed game: `cmake --install` into a temporary prefix, the install moved elsewhere, and
// the moved game played headless from another folder with a clean environment. It must find the
// content next to itself, whatever the source tree holds.

#include <stb_image.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Result {
    int exitCode;
    std::string output;
};

Result Shell(const std::string& command) {
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    while (p && fgets(buf.data(), buf.size(), p)) out += buf.data();
    int status = p ? pclose(p) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Quoted(const fs::path& p) {
    std::string quoted(1, '\'');
    quoted += p.string();
    quoted += '\'';
    return quoted;
}

// The README's worked example, with the level's state written out.
const std::string LEVEL_ONE = "--headless --level 1 --tap 0,0 --tap 2,0 --tap 1,1 --frames 3000";

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        root = fs::temp_directory_path() / ("curbside-install-" + std::to_string(rd()) + std::to_string(rd()));
        fs::remove_all(root);
        fs::create_directories(root / "elsewhere");
        Result install = Shell(Quoted(CURBSIDE_CMAKE) + " --install " + Quoted(CURBSIDE_BUILD_DIR) + " --prefix " +
                               Quoted(root / "prefix"));
        ASSERT_EQ(install.exitCode, 0) << install.output;
        // Moved as a whole: nothing of the install may lean on where it was put.
        fs::copy(root / "prefix", root / "moved", fs::copy_options::recursive);
        moved = root / "moved";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // The moved game, started from another folder with nothing of the build's environment.
    // (A sanitizer build's options go along: they say nothing of where the content is.)
    std::string Command(const std::string& args, const std::string& environment = "") const {
        std::string sanitizers;
        for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
            if (const char* value = std::getenv(name)) sanitizers += std::string(name) + "=" + Quoted(value) + " ";
        return "cd " + Quoted(root / "elsewhere") + " && env -i HOME=" + Quoted(root / "home") +
               " PATH=/usr/bin:/bin SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + sanitizers + environment + " " +
               Quoted(moved / "bin" / "curbside") + " " + args;
    }
    // The level's result after the worked example's taps, or the run's output when there is none.
    std::string PlayLevelOne(const std::string& environment, std::string& output, const std::string& wrap = "") {
        const fs::path state = root / "elsewhere" / "state.json";
        fs::remove(state);
        fs::remove_all(root / "home");
        fs::create_directories(root / "home");
        std::string command = Command(LEVEL_ONE + " --state-out " + Quoted(state), environment);
        Result r = Shell(wrap.empty() ? command : wrap + " \"" + command + "\"");
        output = r.output;
        auto j = nlohmann::json::parse(ReadText(state), nullptr, false);
        if (r.exitCode != 0 || !j.is_object()) return "exit " + std::to_string(r.exitCode);
        return j.value("result", "none");
    }

    fs::path root;
    fs::path moved;
};

bool IsExecutable(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IXUSR);
}

}  // namespace

TEST_F(InstallTest, TheInstallHoldsTheProgramsTheContentTheDesktopEntryAndTheIcon) {
    const fs::path prefix = root / "prefix";
    for (const char* program : {"curbside", "curbside-level", "curbside-solve", "curbside-save"})
        EXPECT_TRUE(IsExecutable(prefix / "bin" / program)) << program;
    EXPECT_TRUE(fs::is_regular_file(prefix / "share" / "curbside" / "levels" / "database.json"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share" / "curbside" / "publisher.json"));

    const std::string entry = ReadText(prefix / "share" / "applications" / "curbside.desktop");
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u) << entry;
    EXPECT_NE(entry.find("\nType=Application\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nExec=\"" + (prefix / "bin" / "curbside").string() + "\"\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=curbside\n"), std::string::npos) << entry;

    const fs::path icon = prefix / "share" / "icons" / "hicolor" / "256x256" / "apps" / "curbside.png";
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(icon.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << icon;
    EXPECT_EQ(width, 256);
    EXPECT_EQ(height, 256);
    // A tile with rounded corners (its corner pixel clear) in the game's blue, with the bus's
    // yellow on it.
    auto near = [&](int i, int r, int g, int b) {
        return std::abs(pixels[i] - r) < 8 && std::abs(pixels[i + 1] - g) < 8 && std::abs(pixels[i + 2] - b) < 8 &&
               pixels[i + 3] > 247;
    };
    int blue = 0, yellow = 0;
    for (int i = 0; i < width * height * 4; i += 4) {
        blue += near(i, 0x2F, 0x6F, 0xE4);
        yellow += near(i, 0xFF, 0xD9, 0x3D);
    }
    EXPECT_EQ(pixels[3], 0) << "the corner outside the rounded tile is clear";
    EXPECT_GT(blue, width * height / 8);
    EXPECT_GT(yellow, width * height / 8);
    stbi_image_free(pixels);
}

TEST_F(InstallTest, TheMovedGameReadsTheContentInstalledBesideIt) {
    // The installed level 1 changed so that the worked example's last tap finds no passenger: a
    // game reading the source tree's content would still win.
    const fs::path level = moved / "share" / "curbside" / "levels" / "level_01.json";
    nlohmann::json changed = nlohmann::json::parse(ReadText(level));
    ASSERT_EQ(changed["grid"][1], ".R.");
    changed["grid"][1] = "...";
    changed["grid"][2] = ".R.";
    changed.erase("tutorialSteps");
    struct Case {
        const char* name;
        bool changeInstalledLevel;
        std::string environment;
        std::string result;
        std::string contentFrom;
    };
    const Case cases[] = {
        {"as installed", false, "", "won", (moved / "share" / "curbside").string()},
        {"its installed level changed", true, "", "playing", (moved / "share" / "curbside").string()},
        {"CURBSIDE_CONTENT_DIR comes first", true, "CURBSIDE_CONTENT_DIR=" + Quoted(CURBSIDE_CONTENT_DIR), "won",
         CURBSIDE_CONTENT_DIR},
    };
    const std::string original = ReadText(level);
    for (const Case& c : cases) {
        std::ofstream(level, std::ios::trunc) << (c.changeInstalledLevel ? changed.dump(2) : original);
        std::string output;
        EXPECT_EQ(PlayLevelOne(c.environment, output), c.result) << c.name << "\n" << output;
        EXPECT_NE(output.find("content from " + c.contentFrom + "\n"), std::string::npos) << c.name << "\n" << output;
    }
}

TEST_F(InstallTest, TheMovedGamePlaysWithTheSourceTreesContentOutOfReach) {
    // A private mount namespace puts an empty folder over the source tree's content for this run
    // only, so the path compiled into the game leads nowhere.
    if (Shell("unshare -rm true").exitCode != 0) GTEST_SKIP() << "no user and mount namespaces here (unshare -rm)";
    fs::create_directories(root / "empty");
    const std::string hide = "unshare -rm sh -c 'mount --bind " + (root / "empty").string() + " " +
                             CURBSIDE_CONTENT_DIR + " && test ! -e " + CURBSIDE_CONTENT_DIR +
                             "/levels/database.json && exec sh -c \"$0\"'";
    std::string output;
    EXPECT_EQ(PlayLevelOne("", output, hide), "won") << output;
    EXPECT_NE(output.find("content from " + (moved / "share" / "curbside").string()), std::string::npos) << output;
}
