// curbside-solve on files: the shipped levels, a level made unwinnable, a database among them.

#include "SolveTool.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace curbside {
namespace {

const std::filesystem::path LEVELS = std::filesystem::path(CURBSIDE_TEST_CONTENT_DIR) / "levels";

// Joins both streams, normal output first, so a test can search the text without knowing which
// stream carried it.
int RunTool(const std::vector<std::string>& args, std::string& out) {
    std::ostringstream o, e;
    int code = solve::SolveTool::Run(args, o, e);
    out = o.str() + e.str();
    return code;
}

TEST(SolveTool, ProvesTheShippedLevelsAndSkipsTheDatabase) {
    std::vector<std::string> args{(LEVELS / "database.json").string(), (LEVELS / "level_01.json").string(),
                                  (LEVELS / "level_02.json").string(), "--mode", "both"};
    std::string out;
    EXPECT_EQ(RunTool(args, out), 0) << out;
    EXPECT_NE(out.find("level_01.json bus: wins with"), std::string::npos) << out;
    EXPECT_NE(out.find("level_02.json bus: wins with"), std::string::npos) << out;
    // The database was passed like a level, so exit code 0 without its name in the output means it
    // was passed over and not judged.
    EXPECT_EQ(out.find("database.json"), std::string::npos) << out;
}

TEST(SolveTool, ALevelWithOnePassengerTooManyIsReportedUnwinnable) {
    std::ifstream shipped(LEVELS / "level_01.json");
    nlohmann::json level = nlohmann::json::parse(shipped);
    // The first free cell of the grid gets one more passenger of the first bus's colour.
    std::string letter = level["busSpawnQueue"][0] == "Block_Red" ? "R" : "B";
    // row is a reference, so the assignment below changes the level itself. Without the break,
    // each row with a free cell would gain a passenger.
    for (auto& row : level["grid"]) {
        std::string text = row.get<std::string>();
        if (auto free = text.find('.'); free != std::string::npos) {
            text[free] = letter[0];
            row = text;
            break;
        }
    }
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "curbside-solve-extra.json";
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // tool opens it.
    std::ofstream(file) << level.dump();
    std::string out;
    // Exit code 1 reports a level that cannot be won, as opposed to the 2 of a usage error.
    EXPECT_EQ(RunTool({file.string()}, out), 1);
    EXPECT_NE(out.find("curbside-solve-extra.json bus: cannot be won: colour counts do not match the bus queue"),
              std::string::npos)
        << out;
    std::filesystem::remove(file);
}

TEST(SolveTool, ABadCommandLineIsAUsageError) {
    std::string out;
    // The level file is a shipped one, so only the unknown mode can cause the error.
    EXPECT_EQ(RunTool({"--mode", "train", (LEVELS / "level_01.json").string()}, out), 2);
    EXPECT_EQ(RunTool({}, out), 2);
}

}  // namespace
}  // namespace curbside
