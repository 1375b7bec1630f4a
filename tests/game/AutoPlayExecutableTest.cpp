// Headless autoplay runs that cannot go on: each ends by itself with exit 1 and a line saying
// why, instead of pressing the same button at full speed for ever. A run the mend did not reach
// would hang; the guard below turns that into a failure.

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Far beyond what any of these runs needs; only a run that never ends meets it.
constexpr const char* HANG_GUARD = "timeout -s KILL 300 ";
// A stuck run used to write tens of megabytes a minute.
constexpr std::uintmax_t MAX_LOG_BYTES = 256 * 1024;

struct GameRun {
    int exitCode;  // -1 when killed
    std::string out;
    std::uintmax_t logBytes;
    std::string log;  // standard error
    std::string LogTail() const { return log.substr(log.size() > 2000 ? log.size() - 2000 : 0); }
};

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

GameRun Game(const std::string& args, const fs::path& dir, const std::string& environment = "") {
    const fs::path log = dir / "stderr.txt";
    std::string command = std::string(HANG_GUARD) + "env SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen " +
                          environment + " " + CURBSIDE_EXE + " --headless " + args + " 2>" + log.string();
    FILE* p = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    while (p && fgets(buf.data(), buf.size(), p)) out += buf.data();
    int status = p ? pclose(p) : -1;
    std::error_code ec;
    std::uintmax_t bytes = fs::file_size(log, ec);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, ec ? 0 : bytes, ReadText(log)};
}

fs::path FreshDir() {
    std::random_device rd;
    auto p = fs::temp_directory_path() / ("curbside-autoplay-" + std::to_string(rd()) + std::to_string(rd()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// The stored "Lives" record's count, or -1.
int StoredLives(const fs::path& save) {
    FILE* p = popen((std::string(CURBSIDE_SAVE_TOOL) + " dump " + save.string() + " 2>/dev/null").c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    while (p && fgets(buf.data(), buf.size(), p)) out += buf.data();
    if (p) pclose(p);
    auto j = nlohmann::json::parse(out, nullptr, false);
    if (!j.is_object()) return -1;
    for (const auto& c : j["containers"])
        if (c["hash"] == -649854631 && c["json"].is_string())  // "Lives"
            return nlohmann::json::parse(c["json"].get<std::string>(), nullptr, false).value("livesCount", -1);
    return -1;
}

// Level 1 won (so that later starts open on the menu), then every life spent on level 2 by runs
// that quit after the life is taken and before the level ends.
bool SpendEveryLife(const fs::path& dir) {
    const std::string data = " --data-dir " + (dir / "data").string();
    if (Game("--autoplay --levels 1-1" + data, dir).exitCode != 0) return false;
    for (int i = 0; i < 8 && StoredLives(dir / "data" / "save") != 0; ++i)
        Game("--autoplay --levels 2-2 --frames 200" + data, dir);
    return StoredLives(dir / "data" / "save") == 0;
}

// The shipped content with level 1 replaced by a board whose passengers can never leave: the
// exit row is walled off.
bool ContentWithAnUnwinnableFirstLevel(const fs::path& dir) {
    std::error_code ec;
    fs::copy(CURBSIDE_CONTENT_DIR, dir / "content", fs::copy_options::recursive, ec);
    if (ec) return false;
    std::ofstream(dir / "content" / "levels" / "level_01.json") << R"({
  "width": 3, "height": 2, "coinsReward": 20, "useInRandomizer": false,
  "grid": ["###", "RRR"],
  "busSpawnQueue": ["Block_Red"]
})";
    return true;
}

// The shipped content with a picture spread over the whole game page under its buttons: every
// tap on the board lands on it instead, so the winning line is spent and the level goes on (the
// page's own buttons stay on top and pressable, so the page is kept as written).
bool ContentWithTheBoardCovered(const fs::path& dir) {
    std::error_code ec;
    fs::copy(CURBSIDE_CONTENT_DIR, dir / "content", fs::copy_options::recursive, ec);
    if (ec) return false;
    const fs::path page = dir / "content" / "ui" / "game.json";
    auto layout = nlohmann::json::parse(ReadText(page), nullptr, false);
    if (!layout.is_object() || !layout["children"].is_array() || layout["children"].empty()) return false;
    nlohmann::json& children = layout["children"][0]["children"];
    if (!children.is_array()) return false;
    nlohmann::json cover = {{"name", "Cover"},     {"anchorMin", {0, 0}},
                            {"anchorMax", {1, 1}}, {"position", {0, 0}},
                            {"size", {0, 0}},      {"image", {{"sprite", "White"}, {"color", "#FFFFFF01"}}}};
    children.insert(children.begin(), cover);
    std::ofstream(page) << layout.dump(2);
    return true;
}

}  // namespace

TEST(AutoPlayExecutable, ARunThatCannotGoOnEndsWithOneLineSayingWhy) {
    struct Case {
        const char* name;
        std::function<bool(const fs::path&)> prepare;
        std::string args;
        std::string environment;
        std::string says;
    };
    const Case cases[] = {
        {"no lives left", SpendEveryLife, "--autoplay --data-dir {root}/data", "", "level 2: stopped: no lives left"},
        {"no winning line", ContentWithAnUnwinnableFirstLevel, "--autoplay --levels 1-3 --data-dir {root}/data",
         "CURBSIDE_CONTENT_DIR={root}/content", "level 1: stopped: it has no winning line"},
        {"a spent winning line", ContentWithTheBoardCovered, "--autoplay --levels 1-3 --data-dir {root}/data",
         "CURBSIDE_CONTENT_DIR={root}/content", "level 1: stopped: its winning line is spent (3 taps)"},
    };
    for (const Case& c : cases) {
        fs::path dir = FreshDir();
        auto fill = [&dir](std::string text) {
            for (auto at = text.find("{root}"); at != std::string::npos; at = text.find("{root}"))
                text.replace(at, 6, dir.string());
            return text;
        };
        ASSERT_TRUE(c.prepare(dir)) << c.name << ": the case could not be set up";
        GameRun r = Game(fill(c.args), dir, fill(c.environment));
        EXPECT_EQ(r.exitCode, 1) << c.name << "\n" << r.out << r.LogTail();
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.name << "\n" << r.out << r.LogTail();
        EXPECT_LT(r.logBytes, MAX_LOG_BYTES) << c.name << "\n" << r.LogTail();
        fs::remove_all(dir);
    }
}

TEST(AutoPlayExecutable, AutoplayOverAForcedPageIsABadCommandLine) {
    fs::path dir = FreshDir();
    GameRun r = Game("--autoplay --page complete --data-dir " + (dir / "data").string(), dir);
    EXPECT_EQ(r.exitCode, 2) << r.out << r.LogTail();
    EXPECT_NE(r.log.find("--autoplay excludes --page"), std::string::npos) << r.LogTail();
    EXPECT_FALSE(fs::exists(dir / "data" / "save"));  // refused before anything ran
    fs::remove_all(dir);
}
